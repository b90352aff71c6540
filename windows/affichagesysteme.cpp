// The display on Windows: the desktop is always there, SDL has one video driver and no llvmpipe draws.
#include "affichagesysteme.h"

#include "ouverturefenetre.h"

bool AffichageAnnonce() { return true; }

void ChoisirPiloteVideo() {}

// A Windows desktop does not go away under a running program.
void SurveillerPerteAffichage() {}

void DessinLogicielSansFils() {}
