// The three models of the game: the key, the gem and the spike trap, written under data/modeles/.
#ifndef GENERATEUR_MODELES_H
#define GENERATEUR_MODELES_H

#include "md2.h"

class Atelier;

Maillage ModeleCle();      // model units, drawn at scale 0.03: about 13 high, lowest point at z = 0
Maillage ModeleDiamant();  // drawn at scale 0.1: 2.5 across, centred on the origin
Maillage ModelePiege();    // drawn at scale 0.1: 8 x 8 plate on z = 0, frame 0 spikes sunk, frame 1 up

void GenererModeles(Atelier& atelier);

#endif
