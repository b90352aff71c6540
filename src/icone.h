// The window's icon: the desktop entry's own picture, built into the program.
#ifndef VIRELUNE_ICONE_H
#define VIRELUNE_ICONE_H

// Gives SDL the icon of the window to come; SDL 1.2 takes it only before the window is made.
void PoserIconeFenetre();

#endif
