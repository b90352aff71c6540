// The game's main loop in the browser: one pass of the loop per display frame, on real or simulated time.
#ifndef VIRELUNE_WEB_BOUCLE_WEB_H
#define VIRELUNE_WEB_BOUCLE_WEB_H

class MoteurDeJeu;

// Hands the loop to the browser, which calls passe once per display frame; never returns. The first display
// frames each run one step of the engine's set-up, telling the page (Module.vireluneEtape(done, total)),
// and once it is done the engine becomes leMoteur and the passes begin. When the page asked for simulated
// time, a pass runs only while the page has granted time (virelune_avancer); the set-up takes none. A reload
// of any level but the shipped level 1 before the page has the later levels' package goes the same way, behind
// the page's progress bar, once the package is in (Module.vireluneSuiteAttendue()).
void LancerBoucleWeb(MoteurDeJeu* enPreparation, void (*passe)());

// Ends the program for good from inside the browser's loop, whose keepalive would otherwise leave it running:
// the loop stops, the exit handlers run and the page hears the exit code 0.
void TerminerProgrammeWeb();

#endif
