// What opening the window asks of the system's display, written once per platform: this folder's
// affichagesysteme.cpp for Linux and its X11, windows/ and web/ each their own.
#ifndef VIRELUNE_AFFICHAGESYSTEME_H
#define VIRELUNE_AFFICHAGESYSTEME_H

// Whether the environment names a display at all: with none, and no driver asked for, SDL could only pick
// a text-mode driver or run without a window.
bool AffichageAnnonce();

// Steers SDL to the one video driver that can show the window, where the environment leaves it a choice;
// to be called before SDL_Init.
void ChoisirPiloteVideo();

// Once the window is open: a display lost later ends the game at once with exit code 1, instead of leaving
// it waiting for ever on the dead connection.
void SurveillerPerteAffichage();

#endif
