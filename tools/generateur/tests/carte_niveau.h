// A level file read the way the game reads it: the grid of cell codes, the ball's start and the objects.
#ifndef GENERATEUR_CARTE_NIVEAU_H
#define GENERATEUR_CARTE_NIVEAU_H

#include <array>
#include <map>
#include <string>
#include <vector>

using Case = std::array<int, 3>; // file coordinates (x, y, z), or a unit axis vector

Case operator+(const Case& a, const Case& b);
Case operator-(const Case& a);
Case operator*(int k, const Case& a);
Case Vectoriel(const Case& a, const Case& b);

enum CodeCase { VIDE = 0, BOITE = 1, SORTIE = 5, CLE = 6, JETON = 7, PIEGE = 9 };

struct Objet {
    int type;
    Case position, pesenteur;
};

struct CarteNiveau {
    std::vector<std::string> lignes;   // the raw lines of the file
    std::map<Case, int> grille;        // cell codes that are not VIDE; the last line naming a cell wins
    std::vector<Case> boites;          // in file order
    std::vector<Objet> objets;         // exits, keys, diamonds and traps in file order
    int lignesDepart[3] = {0, 0, 0};   // how many lines of type 2, 3 and 4
    Case depart{}, pesenteur{}, direction{};

    int Code(const Case& c) const;
    std::vector<Objet> DeType(int type) const;
};

// Reads a level file; the lines are cut at single blanks as the game does and only lines of exactly
// seven integer fields count. Returns false when the file cannot be read.
bool LireCarte(const std::string& chemin, CarteNiveau& carte);

// Faults in the level's data that would make it break the game's rules or look wrong; empty when sound.
std::vector<std::string> DefautsStructure(const CarteNiveau& carte);

#endif
