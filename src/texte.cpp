// The game's bitmap font: glyph table, string placement with centring and wrapping, glyph quads.
#include "texte.h"

#include <algorithm>

#include "glyphes.h"
#include "overlay.h"
#include "sdlglutils.h"

namespace {

const char* const CHEMIN_POLICE = "data/textures/texte/gothic.png";
const float TAILLE_POLICE_EN_TEXELS = TAILLE_IMAGE_POLICE;  // as a float, for texture coordinates

// Pen start and line layout, overlay units.
const float X_SANS_CENTRAGE = 320.0f;
const float Y_LIGNE_ZERO = 470.0f;  // top of line 0
const float PAS_DE_LIGNE = 40.0f;   // before scaling

bool EstMajuscule(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool EstMinuscule(unsigned char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

Caractere::Caractere(char caractere, unsigned int x, unsigned int y, unsigned int largeur, unsigned int hauteur)
    : m_caractere(caractere), m_largeur(largeur), m_hauteur(hauteur), m_xTexture(x), m_yTexture(y) {}

void Caractere::Affiche(float x, float y, float echelle, int alpha) const {
  // The divisor is a float, so the fraction survives; dividing two integers would give 0 for a
  // glyph anywhere left of the picture's right edge.
  const float gauche = m_xTexture / TAILLE_POLICE_EN_TEXELS;
  const float droite = (m_xTexture + m_largeur) / TAILLE_POLICE_EN_TEXELS;
  // The picture is loaded flipped: its top row lies at t = 1.
  const float haut = 1.0f - m_yTexture / TAILLE_POLICE_EN_TEXELS;
  const float bas = 1.0f - (m_yTexture + m_hauteur) / TAILLE_POLICE_EN_TEXELS;
  const float largeur = m_largeur * echelle;
  const float hauteur = m_hauteur * echelle;

  glEnable(GL_BLEND);
  // Clamping comes before the cast because a byte wraps: 300 would turn into 44, and -1 into fully
  // opaque 255.
  glColor4ub(255, 255, 255, static_cast<GLubyte>(std::clamp(alpha, 0, 255)));
  glBegin(GL_QUADS);
  glTexCoord2f(gauche, bas);
  glVertex2f(x, y - hauteur);
  glTexCoord2f(droite, bas);
  glVertex2f(x + largeur, y - hauteur);
  glTexCoord2f(droite, haut);
  glVertex2f(x + largeur, y);
  glTexCoord2f(gauche, haut);
  glVertex2f(x, y);
  glEnd();
  glDisable(GL_BLEND);
}

// The empty initialiser of m_caracteres sets every entry to null, which Glyphe reports as "no
// glyph" and the destructor can delete harmlessly.
Texte::Texte()
    : m_x(320.0f), m_y(240.0f), m_espacement(2), m_interligne(12), m_caracteres(),
      m_texture(loadTexture(CHEMIN_POLICE, false)) {
  CreerGlyphes();
}

Texte::~Texte() {
  for (Caractere*& glyphe : m_caracteres) {
    delete glyphe;
    glyphe = nullptr;
  }
}

void Texte::CreerGlyphes() {
  for (const PlaceGlyphe& place : PLACES_GLYPHES) {
    // Each character may appear only once in the table: a second entry would overwrite the pointer
    // to the first glyph, which would then never be freed.
    m_caracteres[static_cast<unsigned char>(place.caractere)] =
        new Caractere(place.caractere, place.x, place.y, place.largeur, HAUTEUR_GLYPHE);
  }
}

const Caractere* Texte::Glyphe(int caractere) const {
  if (caractere < 0 || caractere >= NOMBRE_CODES_TEXTE) return nullptr;
  return m_caracteres[caractere];
}

float Texte::LargeurEspace(float echelle) const {
  const Caractere* a = Glyphe('A');
  // The halving is done in whole pixels before scaling: a width of 15 at scale 2 gives 7 x 2 = 14,
  // not 15.
  return a != nullptr ? (a->m_largeur / 2) * echelle : 0.0f;
}

float Texte::LargeurCentrage(const std::string& texte, float echelle) const {
  float largeur = 0.0f;
  for (const char c : texte) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (EstMajuscule(code) || EstMinuscule(code)) {
      // Capitals are measured with their lower-case glyph, which keeps words looking centred.
      const Caractere* minuscule = Glyphe(EstMajuscule(code) ? code - 'A' + 'a' : code);
      const Caractere* majuscule = Glyphe(EstMajuscule(code) ? code : code - 'a' + 'A');
      // The gap after the last letter counts too. With widths 10 and 12, gap 2 and scale 1, "ab"
      // measures 12 + 14 = 26.
      if (minuscule != nullptr && majuscule != nullptr) largeur += echelle * (m_espacement + minuscule->m_largeur);
    }
    if (code == ' ') largeur += LargeurEspace(echelle);
  }
  return largeur;
}

void Texte::Ecrire(const std::string& texte, bool centre, int ligne, float echelle, int alpha) {
  m_x = centre ? (LARGEUR_OVERLAY - LargeurCentrage(texte, echelle)) / 2.0f : X_SANS_CENTRAGE;
  m_y = Y_LIGNE_ZERO - (ligne * PAS_DE_LIGNE) * echelle;
  // Bytes above 127 (negative chars) stay above 127, outside the table, instead of becoming negative codes.
  for (const char c : texte) EcrireCaractere(static_cast<unsigned char>(c), m_x, m_y, echelle, alpha);
}

void Texte::EcrireCaractere(int caractere, float /*x*/, float /*y*/, float echelle, int alpha) {
  DebutOverlay();
  glBindTexture(GL_TEXTURE_2D, m_texture);
  if (caractere == ' ') m_x += LargeurEspace(echelle);
  const Caractere* glyphe = Glyphe(caractere);
  if (glyphe != nullptr) {
    // A glyph 20 wide at scale 1 still fits with the pen at 620; beyond that it wraps to the left
    // edge, even when the text began centred.
    if (m_x > LARGEUR_OVERLAY - echelle * glyphe->m_largeur) {
      m_x = 0.0f;
      m_y -= echelle * (m_interligne + glyphe->m_hauteur);
    }
    glyphe->Affiche(m_x, m_y, echelle, alpha);
    // After an apostrophe or grave accent the pen stays put, so the next glyph is drawn from the
    // same x and shares its space with the mark.
    if (caractere != APOSTROPHE && caractere != ACCENT_GRAVE) m_x += echelle * (m_espacement + glyphe->m_largeur);
  }
  FinOverlay();
  // The glyph's colour stays current in GL, so without this reset a faded text would also fade
  // what is drawn next.
  glColor4ub(255, 255, 255, 255);
}
