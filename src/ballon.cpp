// The ball's timed moves (step, climb, descent, jump, turn, falls, burst, fade-out) and its drawing.
#include "ballon.h"

#include "entetes_gl.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "dessinobjets.h"
#include "horloge.h"
#include "reglesdujeu.h"
#include "sdlglutils.h"

namespace {

// The burst ends at this radius (cells) unless the ball is also falling into the void.
const double RAYON_CREVE = 0.06;
// A fatal fall stops shrinking the ball at this radius (cells): it then hangs nearly invisible.
const double RAYON_MINIMAL_CHUTE = 0.0005;
// What is left of a ball whose radius went below zero: gluSphere needs a positive radius.
const float RAYON_RESIDUEL = 0.00001f;
// Shrinking rates, cells per millisecond.
const double RETRECISSEMENT_CHUTE = 0.00011;
const double RETRECISSEMENT_CREVAISON = 0.0001;
// Elasticity lost per millisecond of bursting.
const double USURE_ELASTICITE = 0.001;
// Fade-out gained per millisecond: one second to vanish.
const double VITESSE_FONDU = 0.001;
// Jump heights are ((D/2)^2 - (t - D/2)^2) / this, t in milliseconds: 0.25 cell at the top of 500 ms.
const double DIVISEUR_PARABOLE = 250000.0;
// Gap between the floor and the shadow, cells, so that the two do not fight in the depth buffer.
const double ECART_OMBRE = 0.01;
const int FACETTES_SPHERE = 18;

// v <- v + k u, worked out in double.
void AjouteFois(Vecteur3D* v, double k, const Vecteur3D* u) {
  v->Set(static_cast<float>(v->x + k * u->x), static_cast<float>(v->y + k * u->y), static_cast<float>(v->z + k * u->z));
}

GLUquadric* NouvelleSphereTexturee() {
  GLUquadric* sphere = gluNewQuadric();
  if (sphere != nullptr) gluQuadricTexture(sphere, GL_TRUE);
  return sphere;
}

// The textured quadric every ball is drawn with, made at the first drawing rather than once a frame, and
// freed when the program ends (it holds no GL object); nullptr when GLU could not make it.
GLUquadric* SphereTexturee() {
  static const std::unique_ptr<GLUquadric, decltype(&gluDeleteQuadric)> sphere(NouvelleSphereTexturee(),
                                                                               &gluDeleteQuadric);
  return sphere.get();
}

}  // namespace

Ballon::Ballon()
    : m_ombreVisible(true), m_enAvance(false), m_enDescente(false), m_enMontee(false), m_enSaut(false),
      m_sautLong(false), m_enChute(false), m_atterri(false), m_enDisparition(false), m_enCrevaison(false),
      m_creve(false), m_pesenteurChangee(false), m_chuteMortelle(0), m_etapeDescente(0), m_etapeMontee(0),
      m_position(new Vecteur3D()), m_direction(new Vecteur3D()), m_destination(new Vecteur3D()),
      m_finChute(new Vecteur3D()), m_decalage(new Vecteur3D()), m_pesenteur(new Vecteur3D()),
      m_hotspot(new Vecteur3D()), m_rayon(RAYON_BALLON), m_vitesse(VITESSE_BALLON),
      m_vitesseRotation(static_cast<float>(static_cast<double>(m_vitesse) * 360.0 / PI)), m_elasticite(3.0f),
      m_hauteurSaut(0.0f), m_tailleOmbre(static_cast<float>(static_cast<double>(m_rayon) * 3.0 / 2.0)),
      m_dureeSaut(DUREE_SAUT_MS), m_vitesseArc(static_cast<float>(2.0 * m_vitesseRotation)), m_fondu(0.0f),
      m_angleArc(0.0f),
      // Tilted so that the texture seams do not start lined up with the axes.
      m_orientation(new Quaternion(-0.471562f, 0.0164265f, 0.46325f, -0.750173f)),
      m_roulement(new Quaternion(1.0f, 0.0f, 0.0f, 0.0f)), m_resteAParcourir(0.0f), m_resteChute(0.0f),
      m_texture(loadTexture("data/textures/ballon/ballon.jpg", false)),
      m_textureOmbre(loadTexture("data/textures/ombre/ombre.png", true)),
      // A ball is built at every level set-up, long after start-up: measuring the first frame from
      // now rather than from 0 keeps that frame's elapsed time small.
      m_tempsPrecedent(LireTicks()), m_ecoule(0), m_debutSaut(0), m_tempsSaut(0), m_temps(0) {
  m_orientation->Unite();
}

Ballon::~Ballon() {
  delete m_position;
  delete m_direction;
  delete m_destination;
  delete m_finChute;
  delete m_decalage;
  delete m_pesenteur;
  delete m_hotspot;
  delete m_orientation;
  delete m_roulement;
}

void Ballon::SetPosition(const Vecteur3D* position) { m_position->Comme(position); }
void Ballon::SetDirection(const Vecteur3D* direction) { m_direction->Comme(direction); }
void Ballon::SetPesenteur(const Vecteur3D* pesenteur) { m_pesenteur->Comme(pesenteur); }
Vecteur3D* Ballon::GetPosition() const { return m_position; }
Vecteur3D* Ballon::GetDirection() const { return m_direction; }
Vecteur3D* Ballon::GetPesenteur() const { return m_pesenteur; }
Vecteur3D* Ballon::GetHotspot() const { return m_hotspot; }

void Ballon::Maj(Uint32 ticks) {
  m_temps = ticks;
  // A clock read before the previous update would wrap round to a 49-day frame: count it as none.
  m_ecoule = ticks >= m_tempsPrecedent ? ticks - m_tempsPrecedent : 0;
  m_hotspot->Comme(m_position);
  m_hotspot->Ajoute(m_decalage);
  if (m_enAvance) Avance();
  if (m_enDescente) Descends();
  if (m_enMontee) Monte();
  if (m_enSaut) Saute();
  if (m_enChute && m_chuteMortelle == 0) Chute();
  if (m_enCrevaison) Creve(false);
  if (m_chuteMortelle == 1) MortParChute();
  if (m_enDisparition) Disparait();
  m_tempsPrecedent = m_temps;
}

double Ballon::Pas() const { return static_cast<double>(m_ecoule) * m_vitesse / 1000.0; }

void Ballon::Roule() {
  // The spin axis is direction x gravity: perpendicular to both, the way a rolling ball turns.
  const Vecteur3D axe = ProduitVectoriel(*m_direction, *m_pesenteur);
  const double degres = static_cast<double>(m_vitesseRotation) * m_ecoule / 1000.0;
  m_roulement->EulerToQuat(static_cast<float>(axe.x * degres), static_cast<float>(axe.y * degres),
                           static_cast<float>(axe.z * degres));
  m_orientation->Mult(m_roulement);
}

bool Ballon::ParcourtTroncon() {
  const double pas = Pas();
  m_resteAParcourir = static_cast<float>(m_resteAParcourir - pas);
  AjouteFois(m_position, pas, m_direction);
  Roule();
  if (m_resteAParcourir >= 0.0f) return false;
  // The overshoot stays in m_resteAParcourir to shorten the next step, but the ball stops on the mark.
  m_position->Comme(m_destination);
  return true;
}

void Ballon::Avance() {
  if (!m_enAvance) {
    m_enAvance = true;
    *m_destination = FinDuMouvement(ReposActuel(), Mouvement::Pas).position;
    m_resteAParcourir = static_cast<float>(m_resteAParcourir + 1.0);
    return;
  }
  if (ParcourtTroncon()) m_enAvance = false;
}

void Ballon::Monte() {
  if (!m_enMontee) {
    m_enMontee = true;
    m_etapeMontee = 1;
    m_destination->Comme(m_position);
    AjouteFois(m_destination, DistanceAuMur(), m_direction);
    m_resteAParcourir = static_cast<float>(DistanceAuMur());
    return;
  }
  if (!ParcourtTroncon()) return;
  if (m_etapeMontee == 2) {
    m_enMontee = false;
  } else {
    PrendLeMurPourSol();
  }
}

double Ballon::DistanceAuMur() const { return 0.5 - m_rayon; }

void Ballon::PrendLeMurPourSol() {
  const double contact = DistanceAuMur();
  m_position->Comme(m_destination);
  AjouteFois(m_position, -contact, m_direction);
  // Gravity points into the wall; the ball now travels up, away from the old floor.
  PrendLesAxesDe(Mouvement::Montee);
  // Drawn resting on its new floor from here, the ball is exactly where it was drawn before the turn.
  AjouteFois(m_position, -contact, m_direction);
  m_etapeMontee = 2;
  m_destination->Comme(m_position);
  AjouteFois(m_destination, contact, m_direction);
  m_resteAParcourir = static_cast<float>(contact);
  m_pesenteurChangee = true;
}

void Ballon::Descends() {
  if (!m_enDescente) {
    m_enDescente = true;
    m_etapeDescente = 1;
    m_destination->Comme(m_position);
    AjouteFois(m_destination, 0.5, m_direction);
    m_resteAParcourir = 0.5f;
    return;
  }
  switch (m_etapeDescente) {
    case 1:
      if (ParcourtTroncon()) {
        m_etapeDescente = 2;
        m_angleArc = QUART_DE_TOUR_RADIANS;  // straight above the edge line
        m_pesenteurChangee = true;
      }
      break;
    case 2: SuitLArc(); break;
    case 3: PasseLArete(); break;
    case 4:
      if (ParcourtTroncon()) m_enDescente = false;
      break;
  }
}

void Ballon::SuitLArc() {
  m_angleArc = static_cast<float>(m_angleArc - (m_vitesseArc / 180.0) * m_ecoule / 1000.0);
  const bool finArc = m_angleArc <= 0.0f;
  if (finArc) m_angleArc = 0.0f;
  // The drawn centre turns about the edge line at one radius, from above the edge to beside it.
  const double r = m_rayon;
  m_decalage->Set(0.0f, 0.0f, 0.0f);
  AjouteFois(m_decalage, r * std::cos(m_angleArc), m_direction);
  AjouteFois(m_decalage, r * (1.0 - std::sin(m_angleArc)), m_pesenteur);
  if (finArc) {
    m_etapeDescente = 3;
  } else {
    Roule();
  }
}

void Ballon::PasseLArete() {
  m_decalage->Set(0.0f, 0.0f, 0.0f);
  AjouteFois(m_position, 0.5, m_direction);
  // The face below the edge becomes the floor: gravity points back into the box left behind.
  PrendLesAxesDe(Mouvement::Descente);
  AjouteFois(m_position, 0.5, m_direction);
  m_etapeDescente = 4;
  m_destination->Comme(m_position);
  AjouteFois(m_destination, 0.5, m_direction);
  m_resteAParcourir = 0.5f;
}

void Ballon::Saute() {
  if (!m_enSaut) {
    m_enSaut = true;
    m_debutSaut = m_temps;
    return;
  }
  m_tempsSaut = m_temps - m_debutSaut;
  const double moitie = m_dureeSaut / 2.0;
  const double depuisSommet = static_cast<double>(m_tempsSaut) - moitie;
  m_hauteurSaut = static_cast<float>((moitie * moitie - depuisSommet * depuisSommet) / DIVISEUR_PARABOLE);
  if (m_tempsSaut > m_dureeSaut) {
    m_hauteurSaut = 0.0f;
    m_enSaut = false;
    m_sautLong = false;
    m_atterri = true;
  }
}

void Ballon::Tourne(int sens) { PrendLesAxesDe(sens < 0 ? Mouvement::TourAGauche : Mouvement::TourADroite); }

Repos<Vecteur3D> Ballon::ReposActuel() const { return {*m_position, *m_pesenteur, *m_direction}; }

void Ballon::PrendLesAxesDe(Mouvement mouvement) {
  const Repos<Vecteur3D> fin = FinDuMouvement(ReposActuel(), mouvement);
  *m_pesenteur = fin.pesenteur;
  *m_direction = fin.direction;
}

void Ballon::Chute(int hauteur) {
  *m_finChute = FinDuMouvement(ReposActuel(), Mouvement::Chute, hauteur).position;
  m_resteChute = static_cast<float>(hauteur);
  m_enChute = true;
  m_ombreVisible = false;
}

void Ballon::Chute() {
  const double pas = Pas();
  const Vecteur3D* g = m_pesenteur;
  AjouteFois(m_position, pas, g);
  m_resteChute = static_cast<float>(m_resteChute - std::fabs(pas * (static_cast<double>(g->x) + g->y + g->z)));
  Roule();
  if (m_resteChute < 0.0f) {
    m_position->Comme(m_finChute);
    m_enChute = false;
  }
}

void Ballon::MortParChute() {
  m_enChute = true;
  m_ombreVisible = false;
  m_chuteMortelle = 1;
  if (m_rayon > RAYON_MINIMAL_CHUTE) {
    m_rayon = static_cast<float>(m_rayon - m_ecoule * RETRECISSEMENT_CHUTE);
    // A long frame can shrink it past zero; what is left must still be a sphere.
    if (m_rayon < 0.0f) m_rayon = RAYON_RESIDUEL;
    AjouteFois(m_position, Pas(), m_pesenteur);
  }
}

void Ballon::Creve(bool /*inutilise*/) {
  if (!m_enCrevaison) {
    m_enCrevaison = true;
  } else {
    m_rayon = static_cast<float>(m_rayon - m_ecoule * RETRECISSEMENT_CREVAISON);
    m_elasticite = static_cast<float>(m_elasticite - m_ecoule * USURE_ELASTICITE);
    if (m_elasticite < 0.0f) m_elasticite = 0.0f;
  }
  // A ball that is also falling into the void shrinks away to nothing before it counts as burst.
  if ((m_rayon < RAYON_CREVE && m_chuteMortelle == 0) || m_rayon <= 0.0f) {
    if (m_rayon < 0.0f) m_rayon = RAYON_RESIDUEL;
    m_creve = true;
    m_enCrevaison = false;
  }
}

void Ballon::Disparait() {
  m_enDisparition = true;
  m_fondu = static_cast<float>(m_fondu + m_ecoule * VITESSE_FONDU);
  if (m_fondu > 1.0f) {
    m_fondu = 1.0f;
    m_enDisparition = false;
  }
}

double Ballon::Rebond() const {
  if (m_creve || m_enChute) return 0.0;
  // About 1.57 s a swing, within 1/160 cell either side at the starting elasticity.
  return std::sin(m_temps / 250.0) / 160.0 / 3.0 * m_elasticite;
}

void Ballon::Affiche() {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  const double a = Rebond();
  const Vecteur3D* p = m_position;
  const Vecteur3D* g = m_pesenteur;
  const Vecteur3D* e = m_decalage;
  // From the cell centre down to the floor (0.5) and back up by one radius, the jump and the bob.
  const double versLeSol = 0.5 - m_rayon + a - m_hauteurSaut;
  glTranslated(p->x + versLeSol * g->x + e->x, p->y + versLeSol * g->y + e->y, p->z + versLeSol * g->z + e->z);
  glBindTexture(GL_TEXTURE_2D, m_textureOmbre);
  if (m_ombreVisible) {
    AfficheOmbre(a);
    glDisable(GL_BLEND);
  }
  // Squashed along gravity and widened across it, in world axes before the rolling rotation.
  glScaled(1.0 - g->x * a + m_elasticite * a * (1.0 - static_cast<double>(g->x) * g->x),
           1.0 - g->y * a + m_elasticite * a * (1.0 - static_cast<double>(g->y) * g->y),
           1.0 - g->z * a + m_elasticite * a * (1.0 - static_cast<double>(g->z) * g->z));
  const Vecteur3D* axe = m_orientation->GetAxe();
  glRotatef(m_orientation->GetAngle(), axe->x, axe->y, axe->z);
  glBindTexture(GL_TEXTURE_2D, m_texture);
  GLUquadric* sphere = SphereTexturee();
  if (sphere != nullptr) {
    const bool enFondu = m_fondu > 0.0f;
    if (enFondu) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
    }
    // No colour of its own: the sphere takes the current one (after a shadow, white at half alpha).
    gluSphere(sphere, m_rayon, FACETTES_SPHERE, FACETTES_SPHERE);
    if (enFondu) glDisable(GL_BLEND);
  }
  glPopMatrix();
}

void Ballon::AfficheOmbre(double a) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
  // Smaller while the ball is up in a jump.
  m_tailleOmbre = static_cast<float>(a + (m_rayon * 3.0 / 2.0 - m_hauteurSaut / 5.0));
  // Measured from the drawn centre: just above the floor of the cell.
  DessineOmbre(m_pesenteur, m_tailleOmbre, static_cast<float>(m_rayon - a + m_hauteurSaut - ECART_OMBRE));
  glDisable(GL_BLEND);
}

void Ballon::Debug() const {
  printf("---\n");
  printf("Ballon Position");
  m_position->Printf();
  printf("Ballon Direction");
  m_direction->Printf();
  printf("Ballon Pesenteur");
  m_pesenteur->Printf();
}
