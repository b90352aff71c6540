// The game's clock: every read of the tick count goes through LireTicks, so tests and tools can drive time.
#ifndef VIRELUNE_HORLOGE_H
#define VIRELUNE_HORLOGE_H

#include <SDL.h>

// Milliseconds since SDL started (SDL_GetTicks), or the simulated time once SimulerTicks has been called.
Uint32 LireTicks();

// From now on LireTicks answers ms (milliseconds of simulated time) until the next call or TicksReels.
void SimulerTicks(Uint32 ms);

// Back to SDL's real tick count.
void TicksReels();

#endif
