// The camera's quarter turns, fly-over and tilt, and the view transform it applies each frame.
#include "camera.h"

#include "entetes_gl.h"

#include <cmath>
#include <cstdio>

#include "horloge.h"

namespace {

// The opening swing counts at most this many milliseconds a frame, so a slow frame cannot jerk it.
const Uint32 PLAFOND_OUVERTURE = 10;
// Swing phase gained per millisecond, radians.
const double VITESSE_PHASE = 0.04 / 50.0;
// Widest opening swing, cells.
const double ELOIGNEMENT_MAXIMAL = 15.0;
// Orbit speed, degrees per millisecond (40 degrees a second).
const double VITESSE_ORBITE = 0.04;
// Speed of the orbit angle on the way back to the ball, degrees per millisecond.
const double VITESSE_RETOUR = 0.2;
// The swing closes at this many cells per millisecond on the way back.
const double VITESSE_FERMETURE = 0.04;
// Furthest the orbit pulls the eye back and up, cells.
const double AMPLITUDE_ORBITE = 6.0;

double EnRadians(double degres) { return degres * PI / 180.0; }

}  // namespace

Camera::Camera()
    : m_penchement(false), m_penchee(false), m_recul(2.45f), m_altitude(0.3f), m_oeil(new Vecteur3D()),
      m_cible(new Vecteur3D()), m_quatCamera(new Quaternion(1.0f, 0.0f, 0.0f, 0.0f)),
      m_quatRotation(new Quaternion(1.0f, 0.0f, 0.0f, 0.0f)), m_angle(0.0f), m_angleCible(0.0f),
      m_vitesseRotation(VITESSE_ROTATION_CAMERA), m_quatDepart{0.0f, 0.0f, 0.0f, 0.0f}, m_lacet(0), m_tangage(0),
      m_survol(0), m_angleSurvol(0.0f), m_reculSurvol(0.0f), m_altitudeSurvol(0.0f), m_eloignementSurvol(0.0f),
      m_phaseSurvol(0.0f),
      // The clock of its making: a fly-over started before the first update (the engine starts one as soon
      // as a level is set up) counts its first frame from now, not from when the program started.
      m_temps(LireTicks()), m_debutRotation(0), m_ecouleRotation(0), m_tempsSurvol(0), m_ecouleSurvol(0) {}

Camera::~Camera() {
  delete m_oeil;
  delete m_cible;
  delete m_quatCamera;
  delete m_quatRotation;
}

void Camera::Maj(Uint32 ticks) {
  m_temps = ticks;
  if (EstEnRotation()) Tourne(POURSUIVRE_ROTATION, QUART_DE_TOUR_DEGRES);
  if (m_survol != 0) Survol(true);
  if (m_penchement) Pencher(true);
}

void Camera::Affiche() {
  gluLookAt(m_oeil->x, m_oeil->y, m_oeil->z, m_cible->x, m_cible->y, m_cible->z, 0.0, 0.0, 1.0);
  // The world turns about the point looked at.
  glTranslatef(m_cible->x, m_cible->y, m_cible->z);
  const Vecteur3D* axe = m_quatCamera->GetAxe();
  glRotatef(m_quatCamera->GetAngle(), axe->x, axe->y, axe->z);
  glTranslatef(-m_cible->x, -m_cible->y, -m_cible->z);
}

void Camera::Regarde(float x, float y, float z) {
  m_cible->Set(x, y, z);
  m_oeil->Set(x, static_cast<float>(static_cast<double>(y) - GetRecul()),
              static_cast<float>(static_cast<double>(z) + GetAltitude()));
}

void Camera::Tourne(int psens, float angle) {
  if (psens == POURSUIVRE_ROTATION) {
    if (!EstEnRotation()) return;
    m_ecouleRotation = m_temps - m_debutRotation;
    m_angle = static_cast<float>(m_ecouleRotation * static_cast<double>(m_vitesseRotation));
    const float limite = static_cast<float>((m_tangage + m_lacet) * static_cast<double>(m_angleCible));
    if (m_angle > limite) {
      m_angle = limite;
      m_quatRotation->EulerToQuat(m_tangage * limite, 0.0f, limite * m_lacet);
      m_lacet = 0;
      m_tangage = 0;
    } else {
      m_quatRotation->EulerToQuat(m_angle * m_tangage, 0.0f, m_angle * m_lacet);
    }
    AppliqueRotation();
    return;
  }
  if (EstEnRotation() || m_survol != 0) return;
  switch (psens) {
    case TOURNE_GAUCHE: m_lacet = -1; break;
    case TOURNE_DROITE: m_lacet = 1; break;
    case TANGAGE_MONTEE: m_tangage = -1; break;
    case TANGAGE_DESCENTE: m_tangage = 1; break;
    default: printf("Camera : Erreur de psens (ligne 52) : %i\n", psens); break;
  }
  m_angleCible = static_cast<float>((m_tangage + m_lacet) * static_cast<double>(angle));
  m_debutRotation = m_temps;
  SauveDepart();
}

float Camera::GetRecul() const {
  return static_cast<float>(static_cast<double>(m_recul) + m_reculSurvol + m_eloignementSurvol);
}

float Camera::GetAltitude() const { return static_cast<float>(static_cast<double>(m_altitude) + m_altitudeSurvol); }

bool Camera::EstEnRotation() const { return m_lacet != 0 || m_tangage != 0; }

int Camera::EstEnSurvol() const { return m_survol; }

void Camera::Survoler(bool force) {
  if (m_survol != 0) {
    Survol(false);
  } else if (!EstEnRotation() || force) {
    Survol(true);
  }
}

void Camera::Survol(bool continuer) {
  m_ecouleSurvol = m_temps - m_tempsSurvol;
  if (m_survol == 0 && continuer) {
    m_survol = 2;
    m_phaseSurvol = 0.0f;
    m_eloignementSurvol = 0.0f;
    m_ecouleSurvol = 0;
    SauveDepart();
  }
  if (!continuer) {
    m_survol = 3;
  } else {
    if (m_survol == 2) OuvreSurvol();
    if (m_survol == 3) RameneSurvol();
    if (m_survol == 1 || m_survol == 2) {
      m_angleSurvol = static_cast<float>(m_angleSurvol + m_ecouleSurvol * VITESSE_ORBITE);
      if (m_angleSurvol >= 360.0f) m_angleSurvol = static_cast<float>(m_angleSurvol - 360.0);
    }
  }
  const double sinus = std::sin(EnRadians(m_angleSurvol));
  m_reculSurvol = static_cast<float>(AMPLITUDE_ORBITE * sinus * sinus);
  // Below the target for angles between 180 and 360.
  m_altitudeSurvol = static_cast<float>(AMPLITUDE_ORBITE * sinus);
  m_quatRotation->EulerToQuat(0.0f, 0.0f, m_angleSurvol);
  AppliqueRotation();
  m_tempsSurvol = m_temps;
}

void Camera::OuvreSurvol() {
  const Uint32 ecoule = m_ecouleSurvol > PLAFOND_OUVERTURE ? PLAFOND_OUVERTURE : m_ecouleSurvol;
  m_phaseSurvol = static_cast<float>(m_phaseSurvol + ecoule * VITESSE_PHASE);
  m_eloignementSurvol = static_cast<float>(ELOIGNEMENT_MAXIMAL * std::sin(m_phaseSurvol));
  if (m_phaseSurvol > QUART_DE_TOUR_RADIANS) m_survol = 1;  // at its widest
}

void Camera::RameneSurvol() {
  // The orbit angle goes back to 0 the short way round: up through 360 from the far half.
  if (m_angleSurvol > 1.0f) {
    const double sens = m_angleSurvol > 180.0f ? 1.0 : -1.0;
    m_angleSurvol = static_cast<float>(m_angleSurvol + sens * m_ecouleSurvol * VITESSE_RETOUR);
    if (m_angleSurvol >= 360.0f) m_angleSurvol = static_cast<float>(m_angleSurvol - 360.0);
  }
  // Checked after the move, so that the angle never swings past 0 and out of [0, 360).
  if (m_angleSurvol <= 1.0f) m_angleSurvol = 0.0f;
  m_eloignementSurvol = static_cast<float>(m_eloignementSurvol - m_ecouleSurvol * VITESSE_FERMETURE);
  if (m_eloignementSurvol < 0.0f) m_eloignementSurvol = 0.0f;
  if (m_angleSurvol == 0.0f && m_eloignementSurvol == 0.0f) m_survol = 0;
}

void Camera::Pencher(bool versLeBas) {
  if (versLeBas && !m_penchement) {
    m_penchement = true;
    Tourne(TANGAGE_DESCENTE, QUART_DE_TOUR_DEGRES);
  } else if (!versLeBas && m_penchee) {
    Tourne(TANGAGE_MONTEE, QUART_DE_TOUR_DEGRES);
  }
}

Quaternion* Camera::GetQuatCamera() const { return m_quatCamera; }

void Camera::SauveDepart() {
  m_quatDepart[0] = m_quatCamera->GetW();
  m_quatDepart[1] = m_quatCamera->GetX();
  m_quatDepart[2] = m_quatCamera->GetY();
  m_quatDepart[3] = m_quatCamera->GetZ();
}

void Camera::AppliqueRotation() {
  m_quatCamera->Set(m_quatDepart[0], m_quatDepart[1], m_quatDepart[2], m_quatDepart[3]);
  m_quatCamera->Mult(m_quatRotation);
}
