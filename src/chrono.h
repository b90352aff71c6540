// The 30-second countdown of an attempt, reported as the fraction of time left.
#ifndef VIRELUNE_CHRONO_H
#define VIRELUNE_CHRONO_H

#include <SDL.h>

// Length of an attempt's countdown.
const Uint32 DUREE_COMPTE_A_REBOURS_MS = 30000;

class Chrono {
 public:
  Uint32 m_duree;   // length of the countdown, milliseconds
  Uint32 m_debut;   // tick count when it was started
  float m_restant;  // fraction left as last computed; below 0 once the time is over
  bool m_parti;     // the countdown is running

  Chrono();
  ~Chrono();

  // Starts (or restarts) the countdown now.
  void Depart();
  // Freezes the fraction left at its last computed value.
  void Stop();
  // 1.0 = all the time left, 0.0 = time is up; once stopped, the frozen value (which may be negative).
  float TempsRestant();
  Uint32 Temps() const;
  bool estParti() const;
};

#endif
