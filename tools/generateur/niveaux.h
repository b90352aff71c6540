// The six levels, described here as tables of blocks and objects and written to data/niveaux/.
#ifndef GENERATEUR_NIVEAUX_H
#define GENERATEUR_NIVEAUX_H

class Atelier;

void GenererNiveaux(Atelier& atelier);

#endif
