// The game's clock: every read of the tick count goes through LireTicks, so tests and tools can drive time.
#ifndef VIRELUNE_HORLOGE_H
#define VIRELUNE_HORLOGE_H

#include <SDL.h>

// Milliseconds since SDL started (SDL_GetTicks), or the simulated time once SimulerTicks has been called, less
// the time the clock was held (RetenirTicks).
Uint32 LireTicks();

// From now on the clock follows ms (milliseconds of simulated time) until the next call or TicksReels.
void SimulerTicks(Uint32 ms);

// Back to SDL's real tick count, nothing held and no time held before counted.
void TicksReels();

// Holds the clock: LireTicks answers the same until RelacherTicks, and the time in between is never counted.
// The browser holds it while the page is hidden; the desktop never does. A second hold does nothing.
void RetenirTicks();
void RelacherTicks();
bool TicksRetenus();

#endif
