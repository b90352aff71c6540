// Textures from picture files, surface flipping, screenshots, axis cross, full screen and XPM cursors.
#include "sdlglutils.h"

#include "entetes_gl.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "image.h"

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
// Keeps the GL textures in one registry, keyed by filtering and file, and bridges SDL surfaces to
// GL for screenshots and cursors. loadTexture and ChargerTextureBilineaire build a key and a fill
// function; TextureUnique returns the live texture under that key, or makes one and runs the
// function on it. The function stays in the registry beside the name, so RefaireTextures can run
// it again in a new context. Whatever calls GL here needs a current context.
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

namespace {

// Renderers that rasterise on the processor, as their names read in lower case.
const char* const MOTEURS_LOGICIELS[] = {"llvmpipe", "softpipe", "swiftshader", "basic render driver", "software"};

// A live texture and how to fill it again, into the same name, in a new GL context.
struct TextureGardee {
  GLuint nom;
  // Runs with the texture already bound to GL_TEXTURE_2D. It outlives the call that registered it,
  // so it must own what it captures.
  std::function<bool()> envoyer;
};

// Built on the first call, so it exists whichever function needs it first.
std::map<std::string, TextureGardee>& TexturesChargees() {
  static std::map<std::string, TextureGardee> textures;
  return textures;
}

// The pixels are read as 4-byte RGBA, so the surface must have that layout. gluBuild2DMipmaps
// rescales sizes that are not powers of two.
void EnvoyerMipmaps(SDL_Surface* image) {
  gluBuild2DMipmaps(GL_TEXTURE_2D, 4, image->w, image->h, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels);
}

// How a texture is filtered where the screen shrinks it.
enum class Filtrage {
  Trilineaire,  // mipmaps, blended between the two nearest
  Anisotrope,   // the same, plus 8x anisotropic filtering where AnisotropieFiable allows it
  Bilineaire,   // the picture alone, no mipmaps
};

void EnvoyerSelonFiltrage(SDL_Surface* image, Filtrage filtrage) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (filtrage == Filtrage::Bilineaire) {
    // GL's default shrinking filter reads mipmaps; with level 0 alone the texture would be
    // incomplete and not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->w, image->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels);
    return;
  }
  // glGetString gives null without a context, which AnisotropieFiable answers with false.
  if (filtrage == Filtrage::Anisotrope && AnisotropieFiable(reinterpret_cast<const char*>(glGetString(GL_RENDERER))))
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 8.0f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  EnvoyerMipmaps(image);
}

bool EnvoyerFichier(const std::string& chemin, Filtrage filtrage) {
  SDL_Surface* chargee = ChargerImage(chemin.c_str());
  if (chargee == nullptr) return false;
  SDL_Surface* retournee = flipSurface(chargee);
  SDL_FreeSurface(chargee);
  if (retournee == nullptr) return false;
  EnvoyerSelonFiltrage(retournee, filtrage);
  SDL_FreeSurface(retournee);
  return true;
}

}  // namespace

GLuint TextureUnique(const std::string& cle, const std::function<bool()>& envoyer) {
  std::map<std::string, TextureGardee>& textures = TexturesChargees();
  const auto trouvee = textures.find(cle);
  // A texture of a context that has since gone away is no longer a texture: make it again.
  if (trouvee != textures.end() && glIsTexture(trouvee->second.nom)) {
    glBindTexture(GL_TEXTURE_2D, trouvee->second.nom);
    return trouvee->second.nom;
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (envoyer()) {
    // Registered only once filled; for a key whose texture had gone, this replaces the old name.
    textures[cle] = TextureGardee{texture, envoyer};
    return texture;
  }
  glDeleteTextures(1, &texture);
  // Here trouvee can only be a dead entry: dropping it keeps it out of the count and out of
  // RefaireTextures.
  if (trouvee != textures.end()) textures.erase(trouvee);
  return 0;
}

void RefaireTextures() {
  for (const auto& entree : TexturesChargees()) {
    // Binding a name the new context does not know makes it a texture of that context.
    glBindTexture(GL_TEXTURE_2D, entree.second.nom);
    entree.second.envoyer();
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

bool AnisotropieFiable(const char* moteurDeRendu) {
  if (moteurDeRendu == nullptr) return false;
  std::string nom(moteurDeRendu);
  // The cast to unsigned char matters: std::tolower is undefined for negative char values.
  // "Software Rasterizer" becomes "software rasterizer" and matches "software" below.
  std::transform(nom.begin(), nom.end(), nom.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* logiciel : MOTEURS_LOGICIELS) {
    if (nom.find(logiciel) != std::string::npos) return false;
  }
  return true;
}

GLuint loadTexture(const char* chemin, bool mipmapsSeules) {
  // Filter settings belong to the texture object, so one file asked for with both flags needs two
  // keys and two textures.
  const std::string cle = std::string(mipmapsSeules ? "mipmaps:" : "anisotrope:") + chemin;
  const Filtrage filtrage = mipmapsSeules ? Filtrage::Trilineaire : Filtrage::Anisotrope;
  const std::string fichier(chemin);
  // The lambda copies fichier, not the chemin pointer, which may be gone when RefaireTextures runs
  // it.
  return TextureUnique(cle, [=] { return EnvoyerFichier(fichier, filtrage); });
}

GLuint ChargerTextureBilineaire(const char* chemin) {
  const std::string fichier(chemin);
  return TextureUnique("bilineaire:" + fichier, [=] { return EnvoyerFichier(fichier, Filtrage::Bilineaire); });
}

unsigned int NombreTexturesChargees() { return static_cast<unsigned int>(TexturesChargees().size()); }

void LibererTextures() {
  for (const auto& entree : TexturesChargees()) {
    glDeleteTextures(1, &entree.second.nom);
  }
  // The names are dead now; keeping them would make RefaireTextures fill textures that were
  // deleted.
  TexturesChargees().clear();
}

SDL_Surface* flipSurface(SDL_Surface* surface) {
  SDL_Surface* retournee =
      SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, surface->h, surface->format->BitsPerPixel, surface->format->Rmask,
                           surface->format->Gmask, surface->format->Bmask, surface->format->Amask);
  if (retournee == nullptr) return nullptr;
  SDL_LockSurface(surface);
  SDL_LockSurface(retournee);
  const int pas = surface->pitch;
  const Uint8* source = static_cast<const Uint8*>(surface->pixels);
  Uint8* cible = static_cast<Uint8*>(retournee->pixels);
  // The two surfaces may pad their rows differently; the shorter pitch keeps the copy inside both.
  const int octetsParLigne = pas < retournee->pitch ? pas : retournee->pitch;
  for (int i = 0; i < surface->h; ++i) {
    // With h = 3, target rows 0, 1 and 2 take source rows 2, 1 and 0.
    std::memcpy(cible + i * retournee->pitch, source + (surface->h - 1 - i) * pas, octetsParLigne);
  }
  SDL_UnlockSurface(retournee);
  SDL_UnlockSurface(surface);
  return retournee;
}

int takeScreenshot(const char* chemin) {
  GLint vue[4];
  glGetIntegerv(GL_VIEWPORT, vue);
  SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, vue[2], vue[3], 32, MASQUE_RGBA_R, MASQUE_RGBA_G,
                                            MASQUE_RGBA_B, MASQUE_RGBA_A);
  if (image == nullptr) return -1;
  SDL_LockSurface(image);
  // Rows of 4-byte pixels are already multiples of 4, so GL adds no padding between them.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(vue[0], vue[1], vue[2], vue[3], GL_RGBA, GL_UNSIGNED_BYTE, image->pixels);
  SDL_UnlockSurface(image);
  // glReadPixels delivers the bottom row first, while a surface starts at the top.
  SDL_Surface* retournee = flipSurface(image);
  int resultat = -1;
  if (retournee != nullptr) {
    SDL_RWops* fichier = SDL_RWFromFile(chemin, "wb");
    // The final 1 makes SDL_SaveBMP_RW close fichier itself, so it must not be closed again here.
    if (fichier != nullptr && SDL_SaveBMP_RW(retournee, fichier, 1) == 0) resultat = 0;
    SDL_FreeSurface(retournee);
  }
  SDL_FreeSurface(image);
  return resultat;
}

void drawAxis(double echelle) {
  // Saves the lighting, texture, blending, line and colour state changed below, so the caller gets
  // it back unchanged at glPopAttrib.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushMatrix();
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  glLineWidth(2);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glScaled(echelle, echelle, echelle);
  glBegin(GL_LINES);
  glColor3ub(255, 0, 0);
  glVertex3i(0, 0, 0);
  glVertex3i(1, 0, 0);
  glColor3ub(0, 255, 0);
  glVertex3i(0, 0, 0);
  glVertex3i(0, 1, 0);
  glColor3ub(0, 0, 255);
  glVertex3i(0, 0, 0);
  glVertex3i(0, 0, 1);
  glEnd();
  glPopMatrix();
  glPopAttrib();
}

int initFullScreen(unsigned int* largeur, unsigned int* hauteur) {
  SDL_Rect** modes = SDL_ListModes(nullptr, SDL_OPENGL | SDL_FULLSCREEN);
  if (modes == nullptr || modes == reinterpret_cast<SDL_Rect**>(-1)) return 0;
  // SDL lists modes from largest to smallest, so the first is the largest. The size is written
  // before the switch, hence even when -1 is returned.
  if (largeur != nullptr) *largeur = modes[0]->w;
  if (hauteur != nullptr) *hauteur = modes[0]->h;
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  const int bits = info != nullptr ? info->vfmt->BitsPerPixel : 0;
  if (SDL_SetVideoMode(modes[0]->w, modes[0]->h, bits, SDL_OPENGL | SDL_FULLSCREEN) == nullptr) return -1;
  return 0;
}

SDL_Cursor* cursorFromXPM(const char* image[]) {
  int largeur = 0;
  int hauteur = 0;
  sscanf(image[0], "%d %d", &largeur, &hauteur);
  // One bit per pixel: 32 x 32 takes 4 * 32 = 128 bytes. The width must be a multiple of 8, as SDL
  // cursors require, or the loop would start more bytes than counted here.
  const int taille = (largeur / 8) * hauteur;
  Uint8* donnees = new Uint8[taille]();
  Uint8* masque = new Uint8[taille]();
  int i = -1;
  for (int ligne = 0; ligne < hauteur; ++ligne) {
    // Expects the size line, then exactly three colour lines, so the picture starts at index 4.
    // The colour lines are not read: only the characters 'X' and '.' count.
    const char* pixels = image[4 + ligne];
    for (int colonne = 0; colonne < largeur; ++colonne) {
      // A new byte starts every 8 columns, and the shifts carry the leftmost pixel to the high
      // bit: "X......." gives data 0x80 and mask 0xFF.
      if (colonne % 8 == 0) {
        ++i;
        donnees[i] = masque[i] = 0;
      } else {
        donnees[i] <<= 1;
        masque[i] <<= 1;
      }
      if (pixels[colonne] == 'X') {
        donnees[i] |= 0x01;
        masque[i] |= 0x01;
      } else if (pixels[colonne] == '.') {
        masque[i] |= 0x01;
      }
    }
  }
  int pointX = 0;
  int pointY = 0;
  // The hot spot line follows the last picture row, at index 36 for a height of 32.
  sscanf(image[4 + hauteur], "%d,%d", &pointX, &pointY);
  SDL_Cursor* curseur = SDL_CreateCursor(donnees, masque, largeur, hauteur, pointX, pointY);
  // SDL_CreateCursor copies the bits, so both arrays can go while the cursor lives on.
  delete[] donnees;
  delete[] masque;
  return curseur;
}
