// The game's main loop in the browser: one pass of the loop per display frame, on real or simulated time.
#ifndef VIRELUNE_WEB_BOUCLE_WEB_H
#define VIRELUNE_WEB_BOUCLE_WEB_H

// Hands the loop to the browser, which calls passe once per display frame; never returns. When the page
// asked for simulated time, a pass runs only while the page has granted time (virelune_avancer).
void LancerBoucleWeb(void (*passe)());

// Ends the program for good from inside the browser's loop, whose keepalive would otherwise leave it running:
// the loop stops, the exit handlers run and the page hears the exit code 0.
void TerminerProgrammeWeb();

#endif
