// The game engine: window and GL set-up, the frame-rate meter, level set-up and the frame.
#include "moteurdejeu.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "fenetre.h"
#include "horloge.h"

namespace {
const char* const TITRE_FENETRE = "virelune project - alpha release";
const Uint32 FENETRE_MESURE_FPS = 250;  // milliseconds
}  // namespace

MoteurDeJeu::MoteurDeJeu() : MoteurDeJeu(1, "") {}

MoteurDeJeu::MoteurDeJeu(Uint32 niveau, const std::string& fichierImpose)
    : m_actif(false), m_chuteEnCours(false), m_debutMesure(0), m_nbImages(0), m_fps(0), m_nbClesPrises(0),
      m_son(nullptr), m_ballon(nullptr), m_niveau(nullptr), m_camera(nullptr), m_skyDome(nullptr),
      m_hud(nullptr), m_chrono(nullptr), m_clavier(nullptr), m_texte(nullptr), m_etincelles(nullptr),
      m_pieges(nullptr), m_cles(nullptr), m_diamants(nullptr), m_sorties(nullptr), m_menu(nullptr),
      m_caseBallon(0), m_caseDessous(0), m_caseDevant(0), m_caseDevantDessousGauche(0),
      m_caseDevantDessousDroite(0), m_caseDevantDessous(0), m_caseDessousGauche(0), m_caseDessousDroite(0),
      m_caseDevant2Dessous(0), m_caseDevant3Dessous(0), m_niveauCourant(niveau), m_gagne(false),
      m_causeFin(FIN_AUCUNE), m_fichierImpose(fichierImpose) {
  InitialisationSDLGL();
  InitialiseMoteur();
}

MoteurDeJeu::~MoteurDeJeu() { LibereMoteur(); }

void MoteurDeJeu::InitialisationSDLGL() {
  SDL_Init(SDL_INIT_VIDEO);
  atexit(SDL_Quit);
  SDL_WM_SetCaption(TITRE_FENETRE, nullptr);
  SDL_SetVideoMode(LARGEUR_FENETRE, HAUTEUR_FENETRE, 32, SDL_OPENGL | SDL_HWSURFACE | SDL_ASYNCBLIT | SDL_HWPALETTE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(30.0, 1.3333333333333333, 1.0, 10000.0);

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_NORMALIZE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  // Given while the model-view matrix is the identity: the light stays at the viewer's (1, 50, 20).
  glEnable(GL_LIGHTING);
  const GLint positionLumiere[4] = {1, 50, 20, 1};
  glLightiv(GL_LIGHT0, GL_POSITION, positionLumiere);
  glShadeModel(GL_SMOOTH);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_LIGHT0);
  const GLfloat blanc[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, blanc);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, blanc);
  glLightfv(GL_LIGHT0, GL_SPECULAR, blanc);
}

Uint32 MoteurDeJeu::GetFPS(Uint32 ticks) {
  if (m_debutMesure == 0) {
    m_debutMesure = ticks;
    m_nbImages = 0;
  } else if (ticks - m_debutMesure > FENETRE_MESURE_FPS) {
    m_fps = static_cast<Uint32>(m_nbImages * 1000.0 / (ticks - m_debutMesure));
    m_debutMesure = 0;
  }
  ++m_nbImages;
  return m_fps;
}

// The level and its rules arrive with the world's classes; until then the engine shows an empty frame.
void MoteurDeJeu::InitialiseMoteur() { m_actif = true; }
void MoteurDeJeu::LibereMoteur() {}
void MoteurDeJeu::Recharge() {
  LibereMoteur();
  InitialiseMoteur();
}
void MoteurDeJeu::Maj(Uint32 ticks) {
  GetFPS(ticks);
  Affiche();
}
void MoteurDeJeu::Affiche() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFlush();
  SDL_GL_SwapBuffers();
}
void MoteurDeJeu::EventVersClavier(SDL_Event evenement, bool appui) {
  if (appui && evenement.key.keysym.sym == SDLK_x) m_actif = false;
}
void MoteurDeJeu::EventVersSouris(SDL_Event, bool) {}
