// The countdown of an attempt, driven by the game's clock.
#include "chrono.h"

#include "horloge.h"

// Turns the ticks elapsed since Depart into the fraction of m_duree left, worked out only when
// TempsRestant is called.
Chrono::Chrono() : m_duree(DUREE_COMPTE_A_REBOURS_MS), m_debut(0), m_restant(1.0f), m_parti(false) {}

Chrono::~Chrono() {}

void Chrono::Depart() {
  m_debut = Temps();
  m_parti = true;
}

void Chrono::Stop() { m_parti = false; }

float Chrono::TempsRestant() {
  if (!m_parti) return m_restant;
  const Uint32 ecoule = Temps() - m_debut;
  // After 33000 of 30000 ms the field holds -0.1, but the caller gets 0.
  m_restant = static_cast<float>(1.0 - static_cast<double>(ecoule) / m_duree);
  return m_restant > 0.0f ? m_restant : 0.0f;
}

Uint32 Chrono::Temps() const { return LireTicks(); }

bool Chrono::estParti() const { return m_parti; }
