// The proof's picture size: as small as the desktop solver's window, since nobody looks at it (pixels).
#include "fenetre.h"

const int LARGEUR_FENETRE = 64;
const int HAUTEUR_FENETRE = 48;
