// The game's clock: real SDL ticks, or a simulated time set by tests and tools, less the time it was held.
#include "horloge.h"

namespace {
bool g_simule = false;
Uint32 g_ticksSimules = 0;  // milliseconds
bool g_retenue = false;
Uint32 g_debutRetenue = 0;  // the source's count when the hold began, milliseconds
Uint32 g_tempsRetenu = 0;   // milliseconds the clock has been held, all holds added up

// The count the clock follows: SDL's, or the simulated one.
Uint32 TicksSource() { return g_simule ? g_ticksSimules : SDL_GetTicks(); }
}  // namespace

Uint32 LireTicks() { return (g_retenue ? g_debutRetenue : TicksSource()) - g_tempsRetenu; }

void SimulerTicks(Uint32 ms) {
  g_simule = true;
  g_ticksSimules = ms;
}

void TicksReels() {
  g_simule = false;
  g_retenue = false;
  g_tempsRetenu = 0;
}

void RetenirTicks() {
  if (g_retenue) return;
  g_retenue = true;
  g_debutRetenue = TicksSource();
}

void RelacherTicks() {
  if (!g_retenue) return;
  g_retenue = false;
  g_tempsRetenu += TicksSource() - g_debutRetenue;
}

bool TicksRetenus() { return g_retenue; }
