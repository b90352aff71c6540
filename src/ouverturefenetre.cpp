// Opening the game's window and its OpenGL context, or saying why they cannot be opened; F11's full screen.
#include "ouverturefenetre.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "affichagesysteme.h"
#include "entetes_gl.h"
#include "fenetre.h"
#include "icone.h"
#include "messagejoueur.h"
#include "sdlglutils.h"

namespace {

const char* const TITRE_FENETRE = "virelune project - alpha release";

const char* const MESSAGE_SANS_AFFICHAGE =
    "Pas d'affichage : le jeu ne peut ouvrir aucune fenêtre (DISPLAY absent ou injoignable) ; sans écran, "
    "lancez-le dans xvfb-run (README, « When something is missing »)";
const char* const MESSAGE_SANS_OPENGL =
    "Pas d'OpenGL : l'affichage n'offre pas de fenêtre OpenGL (GLX absent ?) ; essayez LIBGL_ALWAYS_SOFTWARE=1 "
    "avec le paquet libgl1-mesa-dri (README, « When something is missing »)";

// SDL drivers that open no window: text-mode pictures in the terminal, or nothing at all. The classic
// SDL 1.2 falls back on them when no display answers, and they have no OpenGL.
const char* const PILOTES_SANS_FENETRE[] = {"aalib", "caca", "dummy", "offscreen"};

// The game's window: an OpenGL one; SDL_FULLSCREEN is added for the full screen.
const Uint32 OPTIONS_VIDEO = SDL_OPENGL | SDL_HWSURFACE | SDL_ASYNCBLIT | SDL_HWPALETTE;
const int BITS_PAR_PIXEL = 32;

// The screen's resolution before the game set a video mode, in pixels; 0 when SDL could not say.
int largeurEcran = 0;
int hauteurEcran = 0;

void NoterTailleEcran() {
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (info == nullptr) return;
  largeurEcran = info->current_w;
  hauteurEcran = info->current_h;
}

// One line on standard output, SDL's own reason after it when it gave one, then exit code 1: the game never
// runs without its window.
[[noreturn]] void AbandonnerOuverture(const char* message) {
  const char* raison = SDL_GetError();
  if (raison != nullptr && raison[0] != '\0') {
    AfficherMessageJoueur((std::string(message) + " (SDL : " + raison + ")").c_str());
  } else {
    AfficherMessageJoueur(message);
  }
  SDL_Quit();
  std::exit(1);
}

bool PiloteSansFenetre() {
  char nom[32] = "";
  if (SDL_VideoDriverName(nom, sizeof nom) == nullptr) return true;
  for (const char* pilote : PILOTES_SANS_FENETRE) {
    if (std::strcmp(nom, pilote) == 0) return true;
  }
  return false;
}

void OuvrirVideo() {
  if (!AffichageAnnonce()) AbandonnerOuverture(MESSAGE_SANS_AFFICHAGE);
  ChoisirPiloteVideo();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) AbandonnerOuverture(MESSAGE_SANS_AFFICHAGE);
  atexit(SDL_Quit);
  if (PiloteSansFenetre()) {
    SDL_SetError("pilote vidéo sans fenêtre");
    AbandonnerOuverture(MESSAGE_SANS_AFFICHAGE);
  }
  NoterTailleEcran();
}

// The window and its OpenGL context; an X server without GLX refuses the mode, or gives a context that
// answers no GL query.
void OuvrirContexteGL() {
  const SDL_Surface* ecran = SDL_SetVideoMode(LARGEUR_FENETRE, HAUTEUR_FENETRE, BITS_PAR_PIXEL, OPTIONS_VIDEO);
  if (ecran == nullptr || (ecran->flags & SDL_OPENGL) == 0) AbandonnerOuverture(MESSAGE_SANS_OPENGL);
  if (glGetString(GL_VERSION) == nullptr) {
    SDL_SetError("aucun contexte OpenGL");
    AbandonnerOuverture(MESSAGE_SANS_OPENGL);
  }
}

// The GL state every frame relies on, given to each new context.
void PreparerEtatGL() {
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

#ifndef __EMSCRIPTEN__
// The picture keeps its 4:3 shape in the middle of a screen of another shape; the bars stay black (the
// colour every frame clears to).
void CadrerImage(int largeur, int hauteur) {
  int largeurImage = largeur;
  int hauteurImage = hauteur;
  if (largeur * 3 > hauteur * 4) {
    largeurImage = hauteur * 4 / 3;
  } else {
    hauteurImage = largeur * 3 / 4;
  }
  glViewport((largeur - largeurImage) / 2, (hauteur - hauteurImage) / 2, largeurImage, hauteurImage);
}

// Where SDL cannot switch the window itself (its Windows drivers), the video mode is set again: full screen
// at the screen's resolution, or the window at its size. The new GL context gets the game's state and
// textures back, and the pointer stays held or free as it was.
bool RemettreModeVideo(bool pleinEcran) {
  const bool plein = pleinEcran && largeurEcran > 0 && hauteurEcran > 0;
  const SDL_GrabMode tenu = SDL_WM_GrabInput(SDL_GRAB_QUERY);
  const SDL_Surface* ecran =
      SDL_SetVideoMode(plein ? largeurEcran : LARGEUR_FENETRE, plein ? hauteurEcran : HAUTEUR_FENETRE, BITS_PAR_PIXEL,
                       OPTIONS_VIDEO | (pleinEcran ? SDL_FULLSCREEN : 0));
  if (ecran == nullptr) return false;
  PreparerEtatGL();
  CadrerImage(ecran->w, ecran->h);
  RefaireTextures();
  SDL_WM_GrabInput(tenu);
  return true;
}
#endif

}  // namespace

void OuvrirFenetreDeJeu() {
  DessinLogicielSansFils();
  OuvrirVideo();
  SDL_WM_SetCaption(TITRE_FENETRE, nullptr);
  PoserIconeFenetre();
  OuvrirContexteGL();
  SurveillerPerteAffichage();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  PreparerEtatGL();
}

// The window manager fills the screen, where SDL can ask it to: the picture keeps its 4:3 shape, with black
// bars, and the GL context. Elsewhere the video mode is set again; the web page has its own full screen.
void BasculerPleinEcran() {
  const SDL_Surface* ecran = SDL_GetVideoSurface();
  if (ecran == nullptr || SDL_WM_ToggleFullScreen(SDL_GetVideoSurface()) != 0) return;
#ifndef __EMSCRIPTEN__
  const bool pleinEcran = (ecran->flags & SDL_FULLSCREEN) == 0;
  if (RemettreModeVideo(pleinEcran)) return;
  if (!pleinEcran || !RemettreModeVideo(false)) AbandonnerOuverture(MESSAGE_SANS_OPENGL);
#endif
}
