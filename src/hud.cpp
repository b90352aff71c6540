// Head-up display: key icons at the bottom left, counter in the middle, time bar at the bottom right.
#include "hud.h"

#include "overlay.h"
#include "sdlglutils.h"

namespace {

// Key icons, overlay units: 32 x 64, side by side from x = 16.
const int X_PREMIERE_CLE = 16;
const int LARGEUR_CLE = 32;
const int BAS_CLE = 16;
const int HAUT_CLE = 80;
const GLfloat SEUIL_ALPHA_CLE = 0.2f;  // transparent parts of a lit icon are not drawn

// Counter, overlay units: six digits 22 x 32, one unit apart, from x = 265.
const int NOMBRE_CHIFFRES = 6;
const int MODULO_COMPTEUR = 1000000;
const int X_PREMIER_CHIFFRE = 265;
const int PAS_CHIFFRE = 23;
const int LARGEUR_CHIFFRE = 22;
const int BAS_CHIFFRE = 16;
const int HAUT_CHIFFRE = 48;
const float LARGEUR_TEXTURE_CHIFFRE = 0.1f;  // each digit takes a tenth of the picture
const GLfloat OPACITE_CHIFFRES = 0.7f;

// Time bar, overlay units: 128 long when full, ending at x = 624, over a slightly larger backing.
const float DROITE_BARRE = 624.0f;
const float LONGUEUR_BARRE = 128.0f;
const float BAS_BARRE = 16.0f;
const float HAUT_BARRE = 32.0f;
const float GAUCHE_FOND = 495.0f;
const float DROITE_FOND = 625.0f;
const float BAS_FOND = 15.0f;
const float HAUT_FOND = 33.0f;

void ActiverMelange() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// One quad from (gauche, bas) to (droite, haut) showing the picture's columns s0 ... s1, full height;
// wound counter-clockwise so that it faces the viewer.
void QuadImage(float gauche, float bas, float droite, float haut, float s0, float s1) {
  glBegin(GL_QUADS);
  glTexCoord2f(s0, 1.0f);
  glVertex2f(gauche, haut);
  glTexCoord2f(s0, 0.0f);
  glVertex2f(gauche, bas);
  glTexCoord2f(s1, 0.0f);
  glVertex2f(droite, bas);
  glTexCoord2f(s1, 1.0f);
  glVertex2f(droite, haut);
  glEnd();
}

}  // namespace

Hud::Hud()
    : m_textureCle(loadTexture("data/textures/hud/cle.png", true)),
      m_textureCleVide(loadTexture("data/textures/hud/cle_out.png", true)),
      m_textureChiffres(loadTexture("data/textures/texte/chiffres.png", true)),
      m_textureBarre(loadTexture("data/textures/hud/progress_bar.png", true)), m_score(0), m_tempsRestant(0.0f),
      m_nombreCles(0), m_clesPrises(0) {}

void Hud::SetCles(int prises, int total) {
  m_clesPrises = prises;
  m_nombreCles = total;
}

void Hud::SetScore(int score) { m_score = score; }

void Hud::Maj(float tempsRestant) { m_tempsRestant = tempsRestant; }

void Hud::Affiche() const {
  DebutOverlay();
  for (int rang = 0; rang < m_nombreCles; ++rang) AfficheCle(rang, rang < m_clesPrises);
  AfficheNombre(m_score);
  AfficheTemps(m_tempsRestant);
  FinOverlay();
}

void Hud::AfficheCle(int rang, bool prise) const {
  if (prise) {
    glBindTexture(GL_TEXTURE_2D, m_textureCle);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, SEUIL_ALPHA_CLE);
    glColor3f(1.0f, 1.0f, 1.0f);
  } else {
    glBindTexture(GL_TEXTURE_2D, m_textureCleVide);
    ActiverMelange();
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
  }
  const int gauche = LARGEUR_CLE * rang + X_PREMIERE_CLE;
  QuadImage(gauche, BAS_CLE, gauche + LARGEUR_CLE, HAUT_CLE, 0.0f, 1.0f);
  glDisable(prise ? GL_ALPHA_TEST : GL_BLEND);
}

void Hud::AfficheNombre(int n) const {
  // The engine never passes a negative value; show zeros rather than digits outside the strip.
  int reste = n < 0 ? 0 : n % MODULO_COMPTEUR;
  int chiffres[NOMBRE_CHIFFRES];
  for (int position = NOMBRE_CHIFFRES - 1; position >= 0; --position) {
    chiffres[position] = reste % 10;
    reste /= 10;
  }
  for (int position = 0; position < NOMBRE_CHIFFRES; ++position) AfficheChiffre(position, chiffres[position]);
}

void Hud::AfficheChiffre(int position, int chiffre) const {
  glBindTexture(GL_TEXTURE_2D, m_textureChiffres);
  ActiverMelange();
  glColor4f(1.0f, 1.0f, 1.0f, OPACITE_CHIFFRES);
  const int gauche = PAS_CHIFFRE * position + X_PREMIER_CHIFFRE;
  const float s0 = chiffre / 10.0f;
  QuadImage(gauche, BAS_CHIFFRE, gauche + LARGEUR_CHIFFRE, HAUT_CHIFFRE, s0, s0 + LARGEUR_TEXTURE_CHIFFRE);
  glDisable(GL_BLEND);
}

void Hud::AfficheTemps(float f) const {
  if (f < 0.0f) f = 0.0f;
  glDisable(GL_TEXTURE_2D);
  ActiverMelange();
  glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
  QuadImage(GAUCHE_FOND, BAS_FOND, DROITE_FOND, HAUT_FOND, 0.0f, 1.0f);  // untextured
  glDisable(GL_BLEND);

  // The bar shrinks toward its right end and always shows the right-hand part of its picture.
  glColor3f(1.0f, 1.0f, 1.0f);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, m_textureBarre);
  QuadImage(DROITE_BARRE - LONGUEUR_BARRE * f, BAS_BARRE, DROITE_BARRE, HAUT_BARRE, 1.0f - f, 1.0f);
}
