// Replay scripts: one timed key event a line, read into a list before anything runs.
#ifndef VIRELUNE_OUTILS_SCRIPT_H
#define VIRELUNE_OUTILS_SCRIPT_H

#include <SDL.h>

#include <string>
#include <vector>

enum class TypeEvenement { Enfonce, Relache, Appui, Fin };

struct EvenementScript {
  Uint32 ms;  // simulated time the event is due, milliseconds
  TypeEvenement type;
  SDLKey touche;  // unused for Fin
};

struct Script {
  std::vector<EvenementScript> evenements;  // in file order
  std::string erreur;                       // empty when the whole script was read
};

// Reads a script from its text. Lines: "<ms> down|up|press <key>" or "<ms> end"; blank lines and lines
// starting with # are ignored. Keys: up, down, left, right, space, return, escape, rshift, f11, or one letter.
Script LireScript(const std::string& texte);
Script LireFichierScript(const std::string& chemin);

// The script's name of a key ("up", "space", "x"), the inverse of what LireScript accepts.
std::string NomTouche(SDLKey touche);

#endif
