// The game engine: owns the level being played, probes the grid, applies the rules and runs each frame.
#ifndef VIRELUNE_MOTEURDEJEU_H
#define VIRELUNE_MOTEURDEJEU_H

#include <SDL.h>

#include <string>

#include "manette.h"
#include "reglesdujeu.h"
#include "skydome.h"

class MoteurSonore;
class Ballon;
class Niveau;
class Camera;
class Hud;
class Chrono;
class Clavier;
class Texte;
class Etincelles;
class Piege;
class Cle;
class Diamant;
class Sortie;
class Menu;

// Levels of the game, numbered from 1.
const Uint32 NOMBRE_NIVEAUX = 6;

// Why a level ended in failure (m_causeFin).
const int FIN_AUCUNE = 0;
const int FIN_CREVE = 1;
const int FIN_TEMPS = 2;
const int FIN_CHUTE = 3;

// The message in the middle of the picture: the confirm key during the opening fly-over, then why the
// level ended, or nothing. An apostrophe accents the letter that follows it.
const char* MessageCentral(bool enSurvol, bool gagne, int causeFin);

// The ten probe members m_caseBallon .. m_caseDevant3Dessous come from Sondes, the form the rules read:
// TateTerrain refreshes them.
class MoteurDeJeu : public Sondes {
 public:
  bool m_actif;          // the main loop goes on while true
  bool m_chuteEnCours;   // a survivable fall is running
  Uint32 m_debutMesure;  // frame-rate meter: tick count that opened the window, 0 = no window open
  Uint32 m_nbImages;     // frame-rate meter: frames counted in the window
  Uint32 m_fps;          // last measured frames per second, 0 until the first window closes
  int m_nbClesPrises;    // keys collected since the level was set up
  MoteurSonore* m_son;
  Ballon* m_ballon;
  Niveau* m_niveau;
  Camera* m_camera;
  SkyDome* m_skyDome;
  Hud* m_hud;
  Chrono* m_chrono;
  Clavier* m_clavier;
  Texte* m_texte;
  Etincelles* m_etincelles;
  Piege** m_pieges;      // one per trap of the level, in the level's order
  Cle** m_cles;          // one per key
  Diamant** m_diamants;  // one per diamond
  Sortie** m_sorties;    // one per exit
  Menu* m_menu;
  Uint32 m_niveauCourant;  // 1 to 6
  bool m_gagne;            // the current level has been won
  int m_causeFin;          // FIN_AUCUNE, FIN_CREVE, FIN_TEMPS or FIN_CHUTE
  // When not empty, every level set-up reads this file instead of the numbered one (replay tools).
  std::string m_fichierImpose;
  // A level tried on its own (a designer's trial, a shared level): a win keeps the level number, so return
  // or escape plays the same file again as the same level instead of counting on to the next one.
  bool m_niveauTenu;
  Manette m_manette;  // the pads, open for the whole run

  // Opens the window and starts level 1.
  MoteurDeJeu();
  // Opens the window and starts the given level number, read from fichierImpose when that is not empty.
  MoteurDeJeu(Uint32 niveau, const std::string& fichierImpose);
  // The same with the window's opening and the level's set-up left to PoursuivreInitialisation when
  // initialiser is false.
  MoteurDeJeu(Uint32 niveau, const std::string& fichierImpose, bool initialiser);
  ~MoteurDeJeu();
  MoteurDeJeu(const MoteurDeJeu&) = delete;
  MoteurDeJeu& operator=(const MoteurDeJeu&) = delete;

  void InitialisationSDLGL();
  // Frames per second over windows of a little more than 250 ms, given the frame's tick count.
  Uint32 GetFPS(Uint32 ticks);

  // Sets the level up in one go: every step of PoursuivreInitialisation.
  void InitialiseMoteur();
  // Runs the level set-up's next step (a few pictures or objects each); true once every step is done, and
  // the engine ready to play. The browser runs one step per task, so that the page stays responsive while
  // the game starts.
  bool PoursuivreInitialisation();
  // The number of steps in a level's set-up, and how many of them are done.
  static int NombreEtapesInitialisation();
  int EtapesInitialisationFaites() const { return m_etapesFaites; }
  void LibereMoteur();
  // Sets the level up again from its first step, or leaves it as it is when s_rechargeRetenue says so.
  void Recharge();
  // The level torn down for a set-up in steps (PoursuivreInitialisation) from the first: the window stays.
  void RepartirEnEtapes();
  // Asked by Recharge, given the engine with the number and file of the level about to be set up: true holds
  // the reload back, the asker then sets the level up itself with RepartirEnEtapes when it can (the browser,
  // while that level's files are still downloading). Null, the default: every reload runs at once.
  static bool (*s_rechargeRetenue)(MoteurDeJeu& moteur);
  void InitialisationSon();

  void TateTerrain();
  void VerifAvance(bool maintenu);
  void VerifTourne(bool maintenu);
  void VerifSaute();
  void VerifAterrissage();
  void VerifChute();
  void VerifPenche();
  void VerifSurvole();

  void VerifPiege();
  void VerifCle();
  void VerifSortie();
  void VerifChrono();
  void VerifQuitte();
  void VerifMusique();

  void Maj(Uint32 ticks);
  // Draws the frame and shows it: each of its pieces in order, from a cleared picture.
  void Affiche();
  // The frame's pieces, in the order Affiche draws them; each starts from the GL state the one before left.
  enum MorceauImage {
    MORCEAU_DECOR,  // the camera placed and the level's boxes
    MORCEAU_CIEL,
    MORCEAU_PIEGES,
    MORCEAU_CLES,
    MORCEAU_DIAMANTS,
    MORCEAU_BALLON,
    MORCEAU_SORTIES,
    MORCEAU_HUD,  // the keys and countdown, and the message in the middle while no menu is shown
    MORCEAU_ETINCELLES,
    MORCEAU_MENU,
    NOMBRE_MORCEAUX_IMAGE,
  };
  // Draws one piece of the frame, neither cleared nor shown: the browser draws the first frame once
  // piece by piece, unseen, so that its drawing states are met ahead (see boucle_web.cpp).
  void AfficheMorceau(int morceau);

  void EventVersClavier(SDL_Event evenement, bool appui);
  void EventVersSouris(SDL_Event evenement, bool appui);
  // Routes a pad event as the keyboard events it stands for; any other event does nothing.
  void EventVersManette(const SDL_Event& evenement);

  // Path of the level file for m_niveauCourant; an unknown number falls back to level 1.
  std::string ChoisirFichierNiveau();

  // No tilt started, no turn and no fly-over running: the forward and turn keys may act.
  bool CameraLibre() const;
  // Not stepping, climbing or descending (a jump or a fall may be running).
  bool BallonAuRepos() const;
  int CaseSousLeBallon(int profondeur) const;  // cell code profondeur cells along gravity
  // The code of the cell holding the point (world coordinates).
  int CodeDuPoint(const Vecteur3D& point) const;
  // The keys lying in the ball's cell, bit i for key i, when the cell holds code (taken or not).
  unsigned int ClesSousLeBallon(int code) const;

 private:
  bool PeutTourner() const;
  bool NiveauTermine() const;  // won or lost
  Repos<Vecteur3D> ReposDuBallon() const;
  void OuvrirLesSorties();
  void AfficheSorties();
  void SuivreLaPesenteur();  // camera quarter turn after a climb or a descent
  void MajObjets(Uint32 ticks);
  void RouterDansLeMenu();
  void ChoisirDansLeMenu();
  void Confirmer();

  // The level set-up's steps in order; the sky's pictures take one step each, from ETAPE_CIEL on.
  enum EtapeInitialisation {
    ETAPE_FENETRE,  // the window and the pads, opened once for the whole run
    ETAPE_SON,
    ETAPE_NIVEAU,
    ETAPE_BALLON,
    ETAPE_CIEL,
    ETAPE_DOME = ETAPE_CIEL + SkyDome::NOMBRE_IMAGES,
    ETAPE_HUD,
    ETAPE_PIEGES,
    ETAPE_SORTIES,
    ETAPE_CLES,
    ETAPE_DIAMANTS,
    ETAPE_FIN,
  };
  void InitialiserEtape(int etape);
  void OuvrirLaFenetre();  // once: a level reloaded keeps the window
  bool m_fenetreOuverte;
  void TerminerInitialisation();  // the keyboard, the sparks and the ball placed: ready to play
  int m_etapesFaites;             // steps of the level set-up done, 0 to NombreEtapesInitialisation()
};

extern MoteurDeJeu* leMoteur;

// Destroys the engine and ends the program with exit code 0.
void Quit();

#endif
