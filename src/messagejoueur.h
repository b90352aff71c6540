// Set-up messages the player must see: the data folder missing, no window or no OpenGL to play in.
#ifndef VIRELUNE_MESSAGEJOUEUR_H
#define VIRELUNE_MESSAGEJOUEUR_H

// One line on the standard output, flushed at once since the program may end right after. On Windows the game
// has no console, and shows the same text in a message box as well (windows/messagejoueur.cpp).
void AfficherMessageJoueur(const char* texte);

// What the player does when the game's data folder is missing, in the platform's own terms.
extern const char* const CONSEIL_DONNEES_ABSENTES;

#endif
