// Window size chosen at compile time for each program (see the build's virelune_fenetre libraries).
#include "fenetre.h"

const int LARGEUR_FENETRE = VIRELUNE_LARGEUR;
const int HAUTEUR_FENETRE = VIRELUNE_HAUTEUR;
