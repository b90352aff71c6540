// The nine sound effects (data/sons/*.wav) and the looping music (sons/goof.ogg).
#ifndef GENERATEUR_SONS_H
#define GENERATEUR_SONS_H

class Atelier;

void GenererEffets(Atelier& atelier);
void GenererMusique(Atelier& atelier);

#endif
