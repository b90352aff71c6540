// Window size of the program being built: 800 x 600 for virelune, 320 x 240 for virelune320.
#ifndef VIRELUNE_FENETRE_H
#define VIRELUNE_FENETRE_H

extern const int LARGEUR_FENETRE;  // pixels
extern const int HAUTEUR_FENETRE;  // pixels

#endif
