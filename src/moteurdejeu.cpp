// The game engine: the frame-rate meter, level set-up and the frame.
#include "moteurdejeu.h"

#include "entetes_gl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "ballon.h"
#include "camera.h"
#include "chrono.h"
#include "clavier.h"
#include "cle.h"
#include "etincelles.h"
#include "horloge.h"
#include "hud.h"
#include "jeton.h"
#include "menu.h"
#include "moteursonore.h"
#include "niveau.h"
#include "ouverturefenetre.h"
#include "piege.h"
#include "sdlglutils.h"
#include "skydome.h"
#include "sortie.h"
#include "texte.h"

namespace {
const Uint32 FENETRE_MESURE_FPS = 250;       // milliseconds
const SDLKey TOUCHE_PLEIN_ECRAN = SDLK_F11;  // window or full screen, in play as in the menu

// The pointer is taken by reference and set to null, so a second call on the same array does
// nothing. nombre must be the count the array was created with, since the array does not record
// its own length.
template <typename T>
void DetruireTableau(T**& objets, unsigned int nombre) {
  if (objets == nullptr) return;
  for (unsigned int i = 0; i < nombre; ++i) delete objets[i];
  delete[] objets;
  objets = nullptr;
}

// One object per entry of a level list, placed with the entry's position and gravity.
template <typename T>
T** CreerTableau(unsigned int nombre, Vecteur3D* (Niveau::*position)(unsigned int) const,
                 Vecteur3D* (Niveau::*pesenteur)(unsigned int) const, const Niveau* niveau) {
  // The slots hold no valid pointer until the loop fills them. With nombre at 0 this is still a
  // real, empty array rather than null, and DetruireTableau frees it as well.
  T** objets = new T*[nombre];
  for (unsigned int i = 0; i < nombre; ++i) {
    objets[i] = new T();
    objets[i]->SetPosition((niveau->*position)(i));
    objets[i]->SetPesenteur((niveau->*pesenteur)(i));
  }
  return objets;
}

// A level's teardown frees megabytes in pieces lying between longer-lived blocks; handing the free
// pages back keeps the resident memory flat however many times the player restarts.
void RendreMemoireLibre() {
#ifdef __GLIBC__
  // This is a glibc extension, hence the guard here and around the include; with other C libraries
  // the function does nothing.
  malloc_trim(0);
#endif
}

// true is the menu's state, with the pointer free to leave the window and visible; false is the
// state of play, with the pointer confined and hidden.
void LibererPointeur(bool libre) {
  SDL_WM_GrabInput(libre ? SDL_GRAB_OFF : SDL_GRAB_ON);
  SDL_ShowCursor(libre ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

MoteurDeJeu::MoteurDeJeu() : MoteurDeJeu(1, "") {}

MoteurDeJeu::MoteurDeJeu(Uint32 niveau, const std::string& fichierImpose) : MoteurDeJeu(niveau, fichierImpose, true) {}

// With initialiser at false nothing is opened or loaded. Each pointer is null and the step counter
// is 0, so the caller can run the set-up piecemeal through PoursuivreInitialisation.
MoteurDeJeu::MoteurDeJeu(Uint32 niveau, const std::string& fichierImpose, bool initialiser)
    : m_actif(false), m_chuteEnCours(false), m_debutMesure(0), m_nbImages(0), m_fps(0), m_nbClesPrises(0),
      m_son(nullptr), m_ballon(nullptr), m_niveau(nullptr), m_camera(nullptr), m_skyDome(nullptr), m_hud(nullptr),
      m_chrono(nullptr), m_clavier(nullptr), m_texte(nullptr), m_etincelles(nullptr), m_pieges(nullptr),
      m_cles(nullptr), m_diamants(nullptr), m_sorties(nullptr), m_menu(nullptr), m_niveauCourant(niveau),
      m_gagne(false), m_causeFin(FIN_AUCUNE), m_fichierImpose(fichierImpose), m_niveauTenu(false),
      m_fenetreOuverte(false), m_etapesFaites(0) {
  if (initialiser) InitialiseMoteur();
}

// Works at whatever step the set-up stopped, because what was not created yet is still null and
// deleting null does nothing.
MoteurDeJeu::~MoteurDeJeu() { LibereMoteur(); }

void MoteurDeJeu::InitialisationSDLGL() { OuvrirFenetreDeJeu(); }

// Counts calls, so it must be called once per frame. Zero in m_debutMesure means that no measure
// is running. Example with a call every 20 ms: the measure opens at tick 1000, 13 calls are
// counted up to 1240, and at 1260 the 260 ms elapsed exceed 250, giving 13 x 1000 / 260 = 50.
// Until a measure closes, the previous result is returned.
Uint32 MoteurDeJeu::GetFPS(Uint32 ticks) {
  if (m_debutMesure == 0) {
    m_debutMesure = ticks;
    m_nbImages = 0;
  } else if (ticks - m_debutMesure > FENETRE_MESURE_FPS) {
    // The divisor is above 250 here, so never zero, and the unsigned subtraction stays right when
    // the tick counter wraps round.
    m_fps = static_cast<Uint32>(m_nbImages * 1000.0 / (ticks - m_debutMesure));
    m_debutMesure = 0;
  }
  // Comes after the division, so the call that opens a measure counts as its first image and the
  // one that closes it is left out.
  ++m_nbImages;
  return m_fps;
}

// ---- Level set-up and teardown ----

std::string MoteurDeJeu::ChoisirFichierNiveau() {
  // Winning the last level leaves the number at NOMBRE_NIVEAUX + 1, which comes back to 1 here.
  // The correction is made even when a file is imposed, because TerminerInitialisation also reads
  // the number.
  if (m_niveauCourant < 1 || m_niveauCourant > NOMBRE_NIVEAUX) m_niveauCourant = 1;
  if (!m_fichierImpose.empty()) return m_fichierImpose;
  return "data/niveaux/niveau" + std::to_string(m_niveauCourant) + ".lvl";
}

void MoteurDeJeu::InitialisationSon() { m_son = new MoteurSonore(); }

void MoteurDeJeu::InitialiseMoteur() {
  m_etapesFaites = 0;
  // The body is empty because the condition itself runs one step per turn.
  while (!PoursuivreInitialisation()) {
  }
}

// Steps are numbered from 0 to ETAPE_FIN inclusive, hence the + 1.
int MoteurDeJeu::NombreEtapesInitialisation() { return ETAPE_FIN + 1; }

// Runs at most one step and returns true once none remain; further calls then do nothing and still
// return true. The counter moves on before the step runs, so a step is not repeated unless the
// counter is reset.
bool MoteurDeJeu::PoursuivreInitialisation() {
  if (m_etapesFaites < NombreEtapesInitialisation()) InitialiserEtape(m_etapesFaites++);
  return m_etapesFaites >= NombreEtapesInitialisation();
}

void MoteurDeJeu::OuvrirLaFenetre() {
  // Every restart replays the steps from 0, this one included. LibereMoteur leaves the flag alone,
  // so the window and the joypad stay open from one level to the next.
  if (m_fenetreOuverte) return;
  InitialisationSDLGL();
  m_manette.Ouvrir();
  m_fenetreOuverte = true;
}

void MoteurDeJeu::InitialiserEtape(int etape) {
  // The sky pictures take up NOMBRE_IMAGES consecutive steps from ETAPE_CIEL, one picture each, so
  // they are handled as a range before the switch. Any step number added inside that range would
  // never reach its case.
  const int imageDuCiel = etape - ETAPE_CIEL;
  if (imageDuCiel >= 0 && imageDuCiel < SkyDome::NOMBRE_IMAGES) {
    SkyDome::ChargerImage(imageDuCiel);
    return;
  }
  switch (etape) {
    case ETAPE_FENETRE: OuvrirLaFenetre(); break;
    case ETAPE_SON:
      InitialisationSon();
      // LibereMoteur does not clear the outcome of the previous game, so it is reset here;
      // otherwise a restarted level would already count as finished.
      m_gagne = false;
      m_causeFin = FIN_AUCUNE;
      m_nbClesPrises = 0;
      break;
    // The trap, exit, key and diamond steps read their counts and places from m_niveau, and the
    // last step reads the ball's start from it, so this step must come before them.
    case ETAPE_NIVEAU: m_niveau = new Niveau(ChoisirFichierNiveau()); break;
    case ETAPE_BALLON:
      m_ballon = new Ballon();
      m_camera = new Camera();
      break;
    case ETAPE_DOME:
      m_skyDome = new SkyDome();
      m_chrono = new Chrono();
      break;
    case ETAPE_HUD:
      m_hud = new Hud();
      m_texte = new Texte();
      // The menu borrows the text writer, which is why the writer is created first and outlives
      // the menu in LibereMoteur.
      m_menu = new Menu(m_texte);
      break;
    case ETAPE_PIEGES:
      m_pieges =
          CreerTableau<Piege>(m_niveau->GetNombrePieges(), &Niveau::GetPiege, &Niveau::GetPesenteurPiege, m_niveau);
      break;
    case ETAPE_SORTIES:
      m_sorties =
          CreerTableau<Sortie>(m_niveau->GetNombreSorties(), &Niveau::GetSortie, &Niveau::GetPesenteurSortie, m_niveau);
      break;
    case ETAPE_CLES:
      m_cles = CreerTableau<Cle>(m_niveau->GetNombreCles(), &Niveau::GetCle, &Niveau::GetPesenteurCle, m_niveau);
      break;
    case ETAPE_DIAMANTS:
      m_diamants =
          CreerTableau<Diamant>(m_niveau->GetNombreJetons(), &Niveau::GetJeton, &Niveau::GetPesenteurJeton, m_niveau);
      break;
    case ETAPE_FIN: TerminerInitialisation(); break;
    default: break;
  }
}

// Uses the HUD, level, ball, camera and menu without null tests, so it can only run after the
// steps that create them.
void MoteurDeJeu::TerminerInitialisation() {
  m_clavier = new Clavier();
  m_etincelles = new Etincelles();
  m_hud->SetCles(0, static_cast<int>(m_niveau->GetNombreCles()));
  m_ballon->SetPosition(m_niveau->GetposBallon());
  m_ballon->SetPesenteur(m_niveau->GetPesenteur());
  m_ballon->SetDirection(m_niveau->GetDirection());
  m_nbImages = 0;
  m_debutMesure = 0;
  m_fps = 0;
  m_chuteEnCours = false;
  m_actif = true;
  m_camera->Survoler(false);
  LibererPointeur(false);
  // Level 1 opens on the menu with the pointer released, also when it is restarted; the other
  // levels go straight into play with the pointer held.
  if (m_niveauCourant == 1) {
    m_menu->m_visible = true;
    LibererPointeur(true);
  }
}

// The order matters: the object arrays go before m_niveau, which supplies their lengths, and the
// menu goes before the text writer it borrows.
void MoteurDeJeu::LibereMoteur() {
  delete m_ballon;
  delete m_camera;
  delete m_skyDome;
  delete m_chrono;
  delete m_hud;
  // When set-up stopped before the level step there is no level to ask for counts, but the arrays
  // are then null too and the 0 passed is never used.
  const bool niveauPresent = m_niveau != nullptr;
  DetruireTableau(m_pieges, niveauPresent ? m_niveau->GetNombrePieges() : 0);
  DetruireTableau(m_cles, niveauPresent ? m_niveau->GetNombreCles() : 0);
  DetruireTableau(m_diamants, niveauPresent ? m_niveau->GetNombreJetons() : 0);
  DetruireTableau(m_sorties, niveauPresent ? m_niveau->GetNombreSorties() : 0);
  if (m_son != nullptr) m_son->StopMusique();
  delete m_clavier;
  delete m_menu;
  delete m_texte;
  delete m_niveau;
  delete m_son;
  delete m_etincelles;
  // Without these resets, the destructor or a second release would delete the same objects again.
  m_ballon = nullptr;
  m_camera = nullptr;
  m_skyDome = nullptr;
  m_chrono = nullptr;
  m_hud = nullptr;
  m_clavier = nullptr;
  m_menu = nullptr;
  m_texte = nullptr;
  m_niveau = nullptr;
  m_son = nullptr;
  m_etincelles = nullptr;
}

// Optional hook consulted by Recharge. When it returns true it has taken charge of the restart,
// and Recharge does nothing more.
bool (*MoteurDeJeu::s_rechargeRetenue)(MoteurDeJeu&) = nullptr;

// Leaves the engine empty with its set-up still to do. PoursuivreInitialisation must be called
// until it returns true before Maj or an event handler is used, since these dereference the
// released objects.
void MoteurDeJeu::RepartirEnEtapes() {
  LibereMoteur();
  RendreMemoireLibre();
  m_etapesFaites = 0;
}

void MoteurDeJeu::Recharge() {
  if (s_rechargeRetenue != nullptr && s_rechargeRetenue(*this)) return;
  RepartirEnEtapes();
  // Runs every step before returning, so the caller finds a complete level again.
  InitialiseMoteur();
}

// ---- Terrain probing and movement rules ----

Repos<Vecteur3D> MoteurDeJeu::ReposDuBallon() const {
  return {*m_ballon->GetPosition(), *m_ballon->GetPesenteur(), *m_ballon->GetDirection()};
}

// Each coordinate is turned into a cell index separately, then the level's grid gives the code of
// that cell.
int MoteurDeJeu::CodeDuPoint(const Vecteur3D& point) const {
  return m_niveau->GetGrille(IndiceDeCase(point.x), IndiceDeCase(point.y), IndiceDeCase(point.z));
}

// Overwrites only the Sondes base part of the engine, which the movement rules then read through
// *this. The results describe the ball at the time of the call, so Maj and EventVersClavier both
// probe before applying their rules.
void MoteurDeJeu::TateTerrain() {
  static_cast<Sondes&>(*this) =
      SonderAutour(ReposDuBallon(), [this](const Vecteur3D& point) { return CodeDuPoint(point); });
}

bool MoteurDeJeu::CameraLibre() const {
  return !m_camera->m_penchement && !m_camera->EstEnRotation() && m_camera->EstEnSurvol() == 0;
}

// maintenu tells the two callers apart: a key event passes false and needs a fresh press, while
// Maj passes true after checking for itself that the key is held.
void MoteurDeJeu::VerifAvance(bool maintenu) {
  const bool appui = m_clavier->AppuiTouche(TOUCHE_AVANCER);
  if (!appui && !maintenu) return;
  const bool retenu =
      !CameraLibre() || m_gagne || m_ballon->m_creve || m_ballon->m_chuteMortelle != 0 || m_ballon->m_enDescente;
  // A ball jumping with a box below it passes in spite of the reasons above, for instance while
  // the camera is still turning.
  if (retenu && !(m_ballon->m_enSaut && m_caseDessous == CASE_BOITE)) return;

  switch (ChoisirAvancee(*this, m_ballon->m_enSaut, m_ballon->m_enDescente, m_ballon->m_enChute)) {
    case Avancee::Pas: m_ballon->Avance(); break;
    case Avancee::Descente: m_ballon->Descends(); break;
    case Avancee::Montee: m_ballon->Monte(); break;
    case Avancee::Refusee: break;
  }
}

// Jumps and ordinary falls are not tested, so they do not prevent a turn; a step, a descent, a
// climb or a fatal fall does.
bool MoteurDeJeu::PeutTourner() const {
  return CameraLibre() && m_ballon->m_chuteMortelle == 0 && !m_ballon->m_enAvance && !m_ballon->m_enDescente &&
         !m_ballon->m_enMontee;
}

void MoteurDeJeu::VerifTourne(bool maintenu) {
  struct Cote {
    int touche;
    int sens;  // ball's turn: -1 left, +1 right
    int codeCamera;
  };
  const Cote cotes[] = {{TOUCHE_GAUCHE, -1, TOURNE_GAUCHE}, {TOUCHE_DROITE, +1, TOURNE_DROITE}};
  for (const Cote& cote : cotes) {
    const bool demande = m_clavier->AppuiTouche(cote.touche) || (maintenu && m_clavier->EtatTouche(cote.touche));
    // PeutTourner is asked again for each side, because a left turn accepted first can change the
    // answer for the right one.
    if (demande && PeutTourner()) {
      m_ballon->Tourne(cote.sens);
      // The camera gets the matching quarter turn in the same call, which keeps its heading in
      // step with the ball's.
      m_camera->Tourne(cote.codeCamera, QUART_DE_TOUR_DEGRES);
    }
  }
}

void MoteurDeJeu::VerifSaute() {
  if (!m_clavier->AppuiTouche(TOUCHE_SAUTER)) return;
  // A reference, not a copy: the long jump test below sees the ball as the first Saute left it.
  const Ballon& b = *m_ballon;
  const bool intact = !b.m_creve && b.m_chuteMortelle == 0;
  // This amounts to an intact ball that is either advancing, or neither descending nor climbing.
  if ((b.m_enAvance && intact) || (!b.m_enAvance && !b.m_enDescente && !b.m_enMontee && intact)) m_ballon->Saute();
  if (EstSautLong(*this, b.m_enDescente)) {
    // Set before Saute so that the jump starts with the flag already up; VerifChute also passes it
    // to the fall rule.
    m_ballon->m_sautLong = true;
    m_ballon->Saute();
  }
}

void MoteurDeJeu::VerifAterrissage() {
  if (m_ballon->m_atterri && m_ballon->m_chuteMortelle == 0) {
    // Lowering the flag makes each landing sound once, though this runs on every frame outside a
    // fall.
    m_ballon->m_atterri = false;
    m_son->JouerSon(SON_REBOND);
  }
}

int MoteurDeJeu::CaseSousLeBallon(int profondeur) const {
  // The offset is taken in the ball's own frame, built from its gravity and direction, so what
  // lies below follows the ball when its gravity changes.
  return CodeDuPoint(PointDuRepere(ReposDuBallon(), 0, profondeur, 0));
}

void MoteurDeJeu::VerifChute() {
  const Ballon& b = *m_ballon;
  // 0 means no fall, CHUTE_MORTELLE a fatal one, and any other value is the height handed to
  // Chute. The lambda lets the rule probe as many depths as it needs.
  const int hauteur = ChuteDuBallon(b.m_enDescente, b.m_chuteMortelle != 0, b.m_sautLong,
                                    [this](int profondeur) { return CaseSousLeBallon(profondeur); });
  if (hauteur == 0) return;
  // A fall starts from rest: a step over void rolls on to its end first, and a running fall carries on.
  if (!b.m_enChute && !b.m_enAvance) {
    if (hauteur == CHUTE_MORTELLE) {
      // Setting the cause finishes the level: NiveauTermine becomes true, and the next
      // confirmation reloads it.
      m_causeFin = FIN_CHUTE;
      m_ballon->MortParChute();
      m_son->JouerSon(SON_MORT_PAR_CHUTE);
    } else {
      m_ballon->Chute(hauteur);
      // Stays up until Maj sees that the ball no longer falls; meanwhile Maj holds back the
      // landing sound and the camera's return.
      m_chuteEnCours = true;
    }
  }
  // m_penchee is raised at once so that the camera is tilted once per fall and not on each frame.
  if (!m_camera->m_penchee && !m_ballon->m_enAvance) {
    m_camera->Pencher(true);
    m_camera->m_penchee = true;
  }
}

// Works in three stages over several calls: a press starts the tilt, the end of the rotation turns
// m_penchement into m_penchee, and a key no longer held sends the camera back. After a fall, which
// sets m_penchee directly, the last stage alone straightens the view if the key is up.
void MoteurDeJeu::VerifPenche() {
  if (m_clavier->AppuiTouche(TOUCHE_PENCHER) && !m_camera->EstEnRotation()) m_camera->Pencher(true);
  if (!m_camera->EstEnRotation() && m_camera->m_penchement && m_ballon->m_chuteMortelle == 0) {
    m_camera->m_penchement = false;
    m_camera->m_penchee = true;
  }
  if (!m_clavier->EtatTouche(TOUCHE_PENCHER) && m_camera->m_penchee && m_ballon->m_chuteMortelle == 0) {
    m_camera->Pencher(false);
    m_camera->m_penchee = false;
  }
}

void MoteurDeJeu::VerifSurvole() {
  if (!m_clavier->AppuiTouche(TOUCHE_SURVOL)) return;
  // Tested before Survoler, which can change the state, so the sound goes only with a press made
  // during the overflight.
  if (m_camera->EstEnSurvol() != 0) m_son->JouerSon(SON_DEPART_NIVEAU);
  m_camera->Survoler(false);
}

// ---- Pickup, trap, exit and time rules ----

void MoteurDeJeu::VerifPiege() {
  const auto piege = [this](unsigned int i) {
    return Emplacement<Vecteur3D>{*m_pieges[i]->GetPosition(), *m_pieges[i]->GetPesenteur()};
  };
  // Both conditions must hold: a trap matching the ball's place and gravity, and a ball whose jump
  // or fatal fall does not spare it.
  if (!PiegeSousLeBallon(m_caseBallon, *m_ballon->GetPosition(), *m_ballon->GetPesenteur(), m_niveau->GetNombrePieges(),
                         piege) ||
      !PiegeCreve(m_ballon->m_enSaut, m_ballon->m_chuteMortelle != 0)) {
    return;
  }
  // The rule can hold on many successive frames; checking the flags before Creve keeps the sound
  // from starting again on each of them.
  if (!m_ballon->m_enCrevaison && !m_ballon->m_creve) m_son->JouerSon(SON_CREVE);
  m_ballon->Creve(false);
  m_causeFin = FIN_CREVE;
}

// Returns a bit mask in which bit i stands for key i of the level.
unsigned int MoteurDeJeu::ClesSousLeBallon(int code) const {
  return ClesDeLaCase(code, *m_ballon->GetPosition(), m_niveau->GetNombreCles(),
                      [this](unsigned int i) { return *m_cles[i]->GetPosition(); });
}

void MoteurDeJeu::VerifCle() {
  const unsigned int cles = ClesSousLeBallon(m_caseBallon);
  const int nombreCles = static_cast<int>(m_niveau->GetNombreCles());
  for (int i = 0; i < nombreCles; ++i) {
    Cle* cle = m_cles[i];
    // A mask of 5, binary 101, selects keys 0 and 2. The activity test keeps a key already taken
    // from being counted again while the ball stays on its cell.
    if ((cles & (1u << i)) == 0 || !cle->EstActive()) continue;
    cle->Inactive();
    ++m_nbClesPrises;
    m_hud->SetCles(m_nbClesPrises, nombreCles);
    m_son->JouerSon(SON_CLE);
    m_etincelles->Allume(m_ballon->GetPosition(), m_ballon->GetPesenteur(), LireTicks());
    // Tested after each pickup, once the count includes the new key, so the key that meets the
    // rule opens the exits at once.
    if (SortiesOuvertes(m_nbClesPrises, nombreCles)) OuvrirLesSorties();
  }
}

void MoteurDeJeu::OuvrirLesSorties() {
  for (unsigned int i = 0; i < m_niveau->GetNombreSorties(); ++i) {
    m_sorties[i]->Ouvrir();
    m_son->JouerSon(SON_OUVERTURE_SORTIE);
  }
}

// Called by both Maj and the key handler; the m_gagne test stops the second call from advancing
// the level number again.
void MoteurDeJeu::VerifSortie() {
  if (RegleDeLaCase(m_caseBallon) != RegleDeCase::Sortie || m_gagne) return;
  // The exits open together: one open exit is enough, and the level is won only once.
  for (unsigned int i = 0; i < m_niveau->GetNombreSorties(); ++i) {
    if (!m_sorties[i]->EstOuverte()) continue;
    m_son->JouerSon(SON_FIN_NIVEAU);
    m_ballon->Disparait();
    // Only the number changes here. The next level is loaded when Recharge runs, and with
    // m_niveauTenu set the same number is played again.
    if (!m_niveauTenu) m_niveauCourant += 1;
    m_gagne = true;
    m_chrono->Stop();
    return;
  }
}

void MoteurDeJeu::VerifChrono() {
  if (m_chrono->TempsRestant() <= 0.0f) m_causeFin = FIN_TEMPS;
}

void MoteurDeJeu::VerifQuitte() {
  if (m_clavier->AppuiTouche(TOUCHE_QUITTER)) m_actif = false;
}

void MoteurDeJeu::VerifMusique() {
  if (!m_clavier->AppuiTouche(TOUCHE_MUSIQUE)) return;
  // A second press takes back a music still waited for, as it stops one playing.
  if (m_son->m_musiqueJouee || m_son->m_musiqueAttendue) {
    m_son->StopMusique();
  } else {
    m_son->JouerMusique();
  }
}

// ---- The frame ----

bool MoteurDeJeu::NiveauTermine() const { return m_gagne || m_causeFin != FIN_AUCUNE; }

// Jumping and falling are not considered here; only steps, descents and climbs count as movement.
bool MoteurDeJeu::BallonAuRepos() const {
  return !m_ballon->m_enAvance && !m_ballon->m_enDescente && !m_ballon->m_enMontee;
}

// Pitches the camera a quarter turn when the ball's gravity changes. The first branch clears the
// flag, so one change cannot turn the camera twice.
void MoteurDeJeu::SuivreLaPesenteur() {
  if (m_ballon->m_pesenteurChangee && m_ballon->m_enDescente) {
    m_camera->Tourne(TANGAGE_DESCENTE, QUART_DE_TOUR_DEGRES);
    m_ballon->m_pesenteurChangee = false;
  }
  if (m_ballon->m_pesenteurChangee && m_ballon->m_enMontee) {
    m_camera->Tourne(TANGAGE_MONTEE, QUART_DE_TOUR_DEGRES);
    m_ballon->m_pesenteurChangee = false;
  }
}

void MoteurDeJeu::MajObjets(Uint32 ticks) {
  for (unsigned int i = 0; i < m_niveau->GetNombreCles(); ++i) {
    if (m_cles[i]->EstActive()) m_cles[i]->Maj(ticks);
  }
  for (unsigned int i = 0; i < m_niveau->GetNombreJetons(); ++i) {
    if (m_diamants[i]->EstActive()) m_diamants[i]->Maj(ticks);
  }
  for (unsigned int i = 0; i < m_niveau->GetNombrePieges(); ++i) m_pieges[i]->Maj(ticks);
  m_etincelles->SetPosition(m_ballon->GetPosition());
  m_etincelles->Maj(ticks, m_ballon->GetPesenteur());
}

// The order carries the frame: probe, apply the rules, move the ball, then aim the camera at its
// new position, update the objects and draw. Probing later would make the rules judge the previous
// cell.
void MoteurDeJeu::Maj(Uint32 ticks) {
  TateTerrain();
  VerifSortie();
  VerifChute();
  VerifPiege();
  VerifCle();
  VerifChrono();
  // The test on EstEnSurvol avoids calling Survoler again on each frame while the finished level
  // is being flown over.
  if (NiveauTermine() && m_camera->EstEnSurvol() == 0) m_camera->Survoler(false);
  SuivreLaPesenteur();
  const bool menuCache = !m_menu->m_visible;
  if (BallonAuRepos() && m_clavier->EtatTouche(TOUCHE_AVANCER) && !m_gagne && menuCache) VerifAvance(true);
  // Rest is checked again because VerifAvance may just have started a step; a held turn key then
  // waits until that step is over.
  if (menuCache && BallonAuRepos()) {
    if (m_clavier->EtatTouche(TOUCHE_GAUCHE) || m_clavier->EtatTouche(TOUCHE_DROITE)) VerifTourne(true);
  }
  // Cleared before the tilt and landing checks below, so that both can act on the very frame that
  // notices the end of the fall.
  if (!m_ballon->m_enChute && m_chuteEnCours) m_chuteEnCours = false;
  if (m_camera->m_penchee && !m_camera->EstEnRotation() && !m_chuteEnCours) VerifPenche();
  // The shadow needs a box directly below to fall on, so it disappears over void.
  m_ballon->m_ombreVisible = m_caseDessous == CASE_BOITE;
  if (!m_chuteEnCours) VerifAterrissage();
  m_ballon->Maj(ticks);
  const Vecteur3D* cible = m_ballon->GetHotspot();
  m_camera->Regarde(cible->x, cible->y, cible->z);
  m_camera->Maj(ticks);
  MajObjets(ticks);
  // The HUD's score field shows the frame rate.
  m_hud->SetScore(static_cast<int>(GetFPS(ticks)));
  m_hud->Maj(m_chrono->TempsRestant());
  Affiche();
}

// The order of the tests sets the priority. The prompt appears only while nothing is decided, and
// a cause of defeat comes before the congratulations: with gagne true and causeFin at FIN_TEMPS,
// the time message is returned.
const char* MessageCentral(bool enSurvol, bool gagne, int causeFin) {
  if (enSurvol && !gagne && causeFin == FIN_AUCUNE) return "Appuyez sur la touche Entr'ee";
  if (causeFin == FIN_TEMPS) return "Temps 'ecoul'e !";
  if (causeFin == FIN_CHUTE) return "Vous avez chut'e !";
  if (causeFin == FIN_CREVE) return "Vous avez crev'e !";
  if (gagne) return "F'elicitations !";
  return "";
}

void MoteurDeJeu::Affiche() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Pieces are drawn in increasing number, and later ones rely on what MORCEAU_DECOR sets up.
  for (int morceau = 0; morceau < NOMBRE_MORCEAUX_IMAGE; ++morceau) AfficheMorceau(morceau);
  glFlush();
  SDL_GL_SwapBuffers();
}

void MoteurDeJeu::AfficheMorceau(int morceau) {
  switch (morceau) {
    case MORCEAU_DECOR:
      // The camera's transform is loaded here and left on the modelview matrix, so the pieces that
      // follow are placed by it; drawing one without this piece first would use a stale view.
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      m_camera->Affiche();
      m_niveau->Affiche();
      break;
    case MORCEAU_CIEL: m_skyDome->Affiche(); break;
    case MORCEAU_PIEGES:
      for (unsigned int i = 0; i < m_niveau->GetNombrePieges(); ++i) m_pieges[i]->Affiche();
      break;
    case MORCEAU_CLES:
      for (unsigned int i = 0; i < m_niveau->GetNombreCles(); ++i) {
        if (m_cles[i]->EstActive()) m_cles[i]->Affiche();
      }
      break;
    case MORCEAU_DIAMANTS:
      for (unsigned int i = 0; i < m_niveau->GetNombreJetons(); ++i) {
        if (m_diamants[i]->EstActive()) m_diamants[i]->Affiche();
      }
      break;
    case MORCEAU_BALLON: m_ballon->Affiche(); break;
    case MORCEAU_SORTIES: AfficheSorties(); break;
    case MORCEAU_HUD:
      m_hud->Affiche();
      // The central message gives way to the menu while it is open, so the two texts do not
      // overlap.
      if (!m_menu->m_visible)
        m_texte->Ecrire(MessageCentral(m_camera->EstEnSurvol() != 0, m_gagne, m_causeFin), true, 0, 1.0f, 255);
      break;
    case MORCEAU_ETINCELLES:
      // The sparks receive the camera's current orientation just before drawing, so they follow
      // its latest turn.
      m_etincelles->SetQuaternion(m_camera->GetQuatCamera());
      m_etincelles->Affiche();
      break;
    case MORCEAU_MENU:
      if (m_menu->m_visible) m_menu->Affiche();
      break;
    default: break;
  }
}

void MoteurDeJeu::AfficheSorties() {
  for (unsigned int i = 0; i < m_niveau->GetNombreSorties(); ++i) {
    if (!m_sorties[i]->EstActive()) continue;
    m_sorties[i]->SetQuaternion(m_camera->GetQuatCamera());
    // Saving the matrix keeps one exit's transform from shifting the next exit or the pieces drawn
    // later.
    glPushMatrix();
    m_sorties[i]->Affiche();
    glPopMatrix();
  }
}

// ---- Keyboard routing ----

void MoteurDeJeu::ChoisirDansLeMenu() {
  // Acts on the id of the selected entry, not on its line on screen. ChangeMenu also moves the
  // selection, so the next press applies to the new page.
  switch (m_menu->m_selection) {
    case ID_JOUER:
      m_menu->m_visible = false;
      LibererPointeur(false);
      break;
    case ID_OPTIONS: m_menu->ChangeMenu(MENU_OPTIONS); break;
    case ID_QUITTER: m_actif = false; break;
    case ID_RETOUR: m_menu->ChangeMenu(MENU_PRINCIPAL); break;
    default:  // "Charger" and "Sauvegarder" do nothing
      break;
  }
}

void MoteurDeJeu::RouterDansLeMenu() {
  // Handled before the arrows, so the entry confirmed is the one that was highlighted when the
  // event arrived.
  if (m_clavier->AppuiTouche(TOUCHE_ENTREE)) ChoisirDansLeMenu();
  if (m_clavier->AppuiTouche(TOUCHE_MENU_HAUT)) m_menu->PrevItem();
  if (m_clavier->AppuiTouche(TOUCHE_MENU_BAS)) m_menu->NextItem();
}

void MoteurDeJeu::Confirmer() {
  // Must come first: Maj starts an overflight on a finished level, and the next branch would then
  // resume play instead of reloading.
  if (NiveauTermine()) {
    Recharge();
  } else if (m_camera->EstEnSurvol() != 0) {
    m_camera->Survoler(false);
    m_son->JouerSon(SON_DEPART_NIVEAU);
    // The clock starts when the first overflight is left this way; later overflights find it
    // running and do not start it again.
    if (!m_chrono->estParti()) m_chrono->Depart();
  } else {
    m_menu->m_visible = true;
    LibererPointeur(true);
  }
}

void MoteurDeJeu::EventVersClavier(SDL_Event evenement, bool appui) {
  // Reads the event itself and comes before the menu branch, so the key works on both sides of it.
  if (appui && evenement.key.keysym.sym == TOUCHE_PLEIN_ECRAN) BasculerPleinEcran();
  // The key table must be updated before anything below asks AppuiTouche or EtatTouche about this
  // event.
  m_clavier->ModifierTouche(evenement, appui);
  if (m_menu->m_visible) {
    RouterDansLeMenu();
    // Returning here keeps the Enter press that closes the menu from reaching Confirmer, which
    // would open it again.
    return;
  }
  if (m_clavier->AppuiTouche(TOUCHE_ENTREE)) Confirmer();
  // Events arrive between frames, after the ball may have moved, so the rules below need fresh
  // probes.
  TateTerrain();
  VerifSaute();
  VerifMusique();
  VerifSurvole();
  if (!NiveauTermine()) VerifAvance(false);
  VerifTourne(false);
  VerifQuitte();
  VerifSortie();
  // Covers the start of a tilt, while Maj calls VerifPenche for a camera already tilted.
  if (!m_camera->EstEnRotation() && !m_camera->m_penchee) VerifPenche();
  // Kept last because the reload destroys the objects that the calls above use.
  if (m_clavier->AppuiTouche(TOUCHE_RECOMMENCER)) Recharge();
}

// Mouse events have no effect on the game.
void MoteurDeJeu::EventVersSouris(SDL_Event, bool) {}

void MoteurDeJeu::EventVersManette(const SDL_Event& evenement) {
  // One joypad event may give several key events or none; each takes the keyboard's route, so the
  // same rules apply to both devices.
  for (const SDL_Event& touche : m_manette.Traduire(evenement)) EventVersClavier(touche, touche.type == SDL_KEYDOWN);
}
