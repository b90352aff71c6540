// The game's clock: real SDL ticks, or a simulated time set by tests and tools.
#include "horloge.h"

namespace {
bool g_simule = false;
Uint32 g_ticksSimules = 0;  // milliseconds
}  // namespace

Uint32 LireTicks() { return g_simule ? g_ticksSimules : SDL_GetTicks(); }

void SimulerTicks(Uint32 ms) {
  g_simule = true;
  g_ticksSimules = ms;
}

void TicksReels() { g_simule = false; }
