// The display in the browser: the page's canvas, made by the page before the game starts, is the window.
#include "affichagesysteme.h"

#include "ouverturefenetre.h"

bool AffichageAnnonce() { return true; }

void ChoisirPiloteVideo() {}

// The canvas lives as long as the page.
void SurveillerPerteAffichage() {}

// WebGL draws in the browser's own process.
void DessinLogicielSansFils() {}
