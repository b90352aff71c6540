// The game's window and its OpenGL context: opening them, or saying why they cannot be opened, and F11.
#ifndef VIRELUNE_OUVERTUREFENETRE_H
#define VIRELUNE_OUVERTUREFENETRE_H

// Opens the game's window (LARGEUR_FENETRE x HAUTEUR_FENETRE pixels) and sets the GL state that every frame
// relies on: projection, depth test, texturing, culling and the one light. Also used by the benchmark's floor.
// With no display, or no OpenGL on it, prints one line saying which and ends the program with exit code 1;
// a display lost later ends it at once with exit code 1.
void OuvrirFenetreDeJeu();

// Between the window and the full screen, keeping the picture's 4:3 shape, the GL state and the textures;
// ends the program as OuvrirFenetreDeJeu does when neither mode can be set again.
void BasculerPleinEcran();

// Makes Mesa's software renderer (llvmpipe) draw in the thread that calls GL; to be called before the first
// window or GL context is made (OuvrirFenetreDeJeu does). Left to its default it draws on threads of its
// own, which mark a frame drawn under a lock they still hold for a moment after the calling thread, seeing
// the frame drawn, has freed that lock's memory: the late unlock writes into the freed block and, about once
// in two million frames on a loaded machine, malloc or free finds the heap corrupted and aborts the game.
// Drawn in one thread, nothing races; the game's frames are light enough for one core. A count the player
// set (a non-empty LP_NUM_THREADS) is kept; other drivers ignore it, and other systems have no llvmpipe
// to guard (each platform's affichagesysteme.cpp).
void DessinLogicielSansFils();

#endif
