// The SDL calls the browser's SDL emulation lacks or fails: surface conversion and the mixer's query.
#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <cstddef>
#include <cstring>

namespace {

// The emulation fills a format's masks but not always its shifts and losses: both are taken from the mask.
int Decalage(Uint32 masque) {
  int decalage = 0;
  while (masque != 0 && (masque & 1u) == 0) {
    masque >>= 1;
    ++decalage;
  }
  return decalage;
}

int Largeur(Uint32 masque) {
  masque >>= Decalage(masque);
  int bits = 0;
  while ((masque & 1u) != 0) {
    masque >>= 1;
    ++bits;
  }
  return bits;
}

// Where one channel lies in a pixel: its mask, shift and width in bits, read once per conversion.
struct Canal {
  Uint32 masque;
  int decalage;
  int bits;
  explicit Canal(Uint32 m) : masque(m), decalage(Decalage(m)), bits(Largeur(m)) {}

  // The channel's value in a pixel, scaled to 8 bits (absent when the format has no such channel).
  Uint8 Lire(Uint32 pixel, Uint8 absent) const {
    if (masque == 0) return absent;
    const Uint32 valeur = (pixel & masque) >> decalage;
    return static_cast<Uint8>(bits >= 8 ? valeur >> (bits - 8) : valeur << (8 - bits));
  }

  // An 8-bit value placed under the mask.
  Uint32 Placer(Uint8 valeur) const {
    if (masque == 0) return 0;
    const Uint32 reduite = bits >= 8 ? static_cast<Uint32>(valeur) << (bits - 8) : valeur >> (8 - bits);
    return (reduite << decalage) & masque;
  }
};

Uint32 LirePixel(const Uint8* p, int octets) {
  Uint32 valeur = 0;
  for (int i = 0; i < octets; ++i) valeur |= static_cast<Uint32>(p[i]) << (8 * i);
  return valeur;
}

void EcrirePixel(Uint8* p, int octets, Uint32 valeur) {
  for (int i = 0; i < octets; ++i) p[i] = static_cast<Uint8>(valeur >> (8 * i));
}

// The same bytes for the same pixel: a copy of the memory is the conversion.
bool MemeDisposition(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
  return a.BytesPerPixel == b.BytesPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask && a.Bmask == b.Bmask &&
         a.Amask == b.Amask;
}

// Row by row: the two pitches may differ.
void CopierLignes(const SDL_Surface* source, SDL_Surface* cible) {
  const size_t octets = static_cast<size_t>(source->w) * source->format->BytesPerPixel;
  for (int y = 0; y < source->h; ++y)
    std::memcpy(static_cast<Uint8*>(cible->pixels) + y * cible->pitch,
                static_cast<const Uint8*>(source->pixels) + y * source->pitch, octets);
}

// Pixel by pixel, each channel moved and scaled from the source's layout to the target's.
void ConvertirPixels(const SDL_Surface* source, SDL_Surface* cible) {
  const SDL_PixelFormat* fs = source->format;
  const int octetsSource = fs->BytesPerPixel;
  const int octetsCible = cible->format->BytesPerPixel;
  const SDL_PixelFormat* fc = cible->format;
  const Canal de[4] = {Canal(fs->Rmask), Canal(fs->Gmask), Canal(fs->Bmask), Canal(fs->Amask)};
  const Canal vers[4] = {Canal(fc->Rmask), Canal(fc->Gmask), Canal(fc->Bmask), Canal(fc->Amask)};
  for (int y = 0; y < source->h; ++y) {
    const Uint8* ligne = static_cast<const Uint8*>(source->pixels) + y * source->pitch;
    Uint8* ligneCible = static_cast<Uint8*>(cible->pixels) + y * cible->pitch;
    for (int x = 0; x < source->w; ++x) {
      const Uint32 pixel = LirePixel(ligne + x * octetsSource, octetsSource);
      EcrirePixel(ligneCible + x * octetsCible, octetsCible,
                  vers[0].Placer(de[0].Lire(pixel, 0)) | vers[1].Placer(de[1].Lire(pixel, 0)) |
                      vers[2].Placer(de[2].Lire(pixel, 0)) | vers[3].Placer(de[3].Lire(pixel, 255)));
    }
  }
}

}  // namespace

extern "C" {

// The emulation's own conversion fails in an OpenGL program: done here instead, rows copied when both formats
// lay pixels out alike and pixel by pixel otherwise, for the true-colour formats the game makes (palettes are
// not used). The source is read as it is in memory: its canvas is gone in an OpenGL program, so locking it
// would fail. The new surface is locked so its canvas receives the pixels.
SDL_Surface* SDL_ConvertSurface(SDL_Surface* source, SDL_PixelFormat* format, Uint32 options) {
  if (source == nullptr || format == nullptr || source->format->BytesPerPixel < 2 || format->BytesPerPixel < 2)
    return nullptr;
  SDL_Surface* cible = SDL_CreateRGBSurface(options, source->w, source->h, format->BitsPerPixel, format->Rmask,
                                            format->Gmask, format->Bmask, format->Amask);
  if (cible == nullptr) return nullptr;
  SDL_LockSurface(cible);
  if (MemeDisposition(*source->format, *cible->format)) {
    CopierLignes(source, cible);
  } else {
    ConvertirPixels(source, cible);
  }
  SDL_UnlockSurface(cible);
  return cible;
}

// The emulation makes every surface 4 bytes a pixel: a 24-bit one is given its true layout, rows of 3-byte
// pixels padded to 4 bytes as SDL does, in the same (larger) memory.
SDL_Surface* SDL_CreateRGBSurface(Uint32 options, int largeur, int hauteur, int profondeur, Uint32 masqueR,
                                  Uint32 masqueG, Uint32 masqueB, Uint32 masqueA) {
  // The braces hold JavaScript, which the formatter would break.
  // clang-format off
  SDL_Surface* surface = reinterpret_cast<SDL_Surface*>(
      EM_ASM_INT({ return SDL.makeSurface($0, $1, $2, false, 'CreateRGBSurface', $3, $4, $5, $6); }, largeur,
                 hauteur, options, masqueR, masqueG, masqueB, masqueA));
  // clang-format on
  if (surface != nullptr && profondeur == 24) {
    surface->format->BitsPerPixel = 24;
    surface->format->BytesPerPixel = 3;
    surface->pitch = static_cast<Uint16>((largeur * 3 + 3) & ~3);
  }
  return surface;
}

// An OpenGL program keeps no 2D canvas on screen, so a surface's pixels live in memory only, as in a desktop
// software surface: the first lock gives a new surface zeros (SDL's blank, without reading back a blank
// canvas); later locks and unlocks leave the memory alone. The emulation's own unlock refuses to run in an
// OpenGL program, and its lock would overwrite the memory each time.
int SDL_LockSurface(SDL_Surface* surface) {
  if (surface == nullptr) return -1;
  // The braces hold JavaScript, which the formatter would break.
  // clang-format off
  EM_ASM({
    var donnees = SDL.surfaces[$0];
    if (!donnees) return;
    donnees.locked++;
    if (donnees.verrouilleeUneFois) return;
    donnees.verrouilleeUneFois = true;
    if (!donnees.buffer) {
      donnees.buffer = _malloc(donnees.width * donnees.height * 4);
      HEAPU32[($0 + $1) >> 2] = donnees.buffer;
    }
    HEAPU8.fill(0, donnees.buffer, donnees.buffer + donnees.width * donnees.height * 4);
  }, surface, static_cast<int>(offsetof(SDL_Surface, pixels)));
  // clang-format on
  return 0;
}

void SDL_UnlockSurface(SDL_Surface* surface) {
  if (surface == nullptr) return;
  // The braces hold JavaScript, which the formatter would break.
  // clang-format off
  EM_ASM({
    var donnees = SDL.surfaces[$0];
    if (donnees && donnees.locked > 0) donnees.locked--;
  }, surface);
  // clang-format on
}

// Open once Mix_OpenAudio has made its audio context (it never fails in the browser); the values are
// those it recorded.
int Mix_QuerySpec(int* frequence, Uint16* format, int* canaux) {
  // The braces hold JavaScript, which the formatter would break.
  // clang-format off
  const int ouvert = EM_ASM_INT({ return typeof SDL !== 'undefined' && SDL.mixerFrequency ? 1 : 0; });
  if (ouvert == 0) return 0;
  if (frequence != nullptr) *frequence = EM_ASM_INT({ return SDL.mixerFrequency; });
  if (format != nullptr) *format = static_cast<Uint16>(EM_ASM_INT({ return SDL.mixerFormat; }));
  if (canaux != nullptr) *canaux = EM_ASM_INT({ return SDL.mixerNumChannels; });
  // clang-format on
  return 1;
}

}  // extern "C"
