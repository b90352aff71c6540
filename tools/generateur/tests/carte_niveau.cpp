// Reading level files and checking their structure: caps, bounds, the start on a box, objects on faces.
#include "carte_niveau.h"

#include <cstdlib>
#include <fstream>
#include <set>

// Loads a level into both a grid of cell codes and lists in file order, then tests those against
// the rules a playable level must keep. The grid answers what occupies a cell, while the lists
// still hold duplicates that the grid has overwritten. Reading skips lines it cannot use but keeps
// their text, so the structure check can examine comments too. The vector operators serve the
// neighbour tests here and the moves of the solver.
Case operator+(const Case& a, const Case& b) { return Case{a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Case operator-(const Case& a) { return Case{-a[0], -a[1], -a[2]}; }
Case operator*(int k, const Case& a) { return Case{k * a[0], k * a[1], k * a[2]}; }
// Cross product: two perpendicular unit axes give the third, (1 0 0) and (0 1 0) giving (0 0 1),
// while parallel ones give zero.
Case Vectoriel(const Case& a, const Case& b)
{
    return Case{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

int CarteNiveau::Code(const Case& c) const
{
    // Uses find because the grid holds occupied cells only; a cell that is absent reads as VIDE.
    const auto it = grille.find(c);
    return it == grille.end() ? VIDE : it->second;
}

// Keeps file order, which the solver relies on to give each key a fixed bit.
std::vector<Objet> CarteNiveau::DeType(int type) const
{
    std::vector<Objet> liste;
    for (const Objet& o : objets)
        if (o.type == type)
            liste.push_back(o);
    return liste;
}

namespace {

// Every blank ends a field, so "1  2" with two blanks yields three fields, the middle one empty. A
// trailing blank adds no field.
std::vector<std::string> Champs(const std::string& ligne)
{
    std::vector<std::string> champs;
    std::string courant;
    for (char c : ligne) {
        if (c == ' ') {
            champs.push_back(courant);
            courant.clear();
        } else
            courant += c;
    }
    if (!courant.empty())
        champs.push_back(courant);
    return champs;
}

bool Entier(const std::string& champ, int& valeur)
{
    if (champ.empty())
        return false;
    char* fin = nullptr;
    const long v = std::strtol(champ.c_str(), &fin, 10);
    // The whole field must be a number. A carriage return left at the end of a line therefore
    // makes its last field, and so the line, unreadable.
    if (*fin != '\0')
        return false;
    valeur = static_cast<int>(v);
    return true;
}

// With integers, a sum of absolute values equal to 1 means exactly one component is 1 or -1.
bool AxeUnitaire(const Case& v) { return std::abs(v[0]) + std::abs(v[1]) + std::abs(v[2]) == 1; }

std::string Texte(const Case& c)
{
    return "(" + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) + ")";
}

} // namespace

// Appends to `carte` without clearing it, so pass a fresh one for each file.
bool LireCarte(const std::string& chemin, CarteNiveau& carte)
{
    std::ifstream fichier(chemin);
    if (!fichier)
        return false;
    std::string ligne;
    while (std::getline(fichier, ligne)) {
        carte.lignes.push_back(ligne);
        const std::vector<std::string> champs = Champs(ligne);
        int v[7];
        if (champs.size() != 7)
            continue;
        bool lisible = true;
        for (int i = 0; i < 7; ++i)
            lisible = lisible && Entier(champs[i], v[i]);
        // Conversion stops at the first bad field and leaves the rest of v unset, so the line must
        // be dropped before v is used.
        if (!lisible)
            continue;
        const Case p{v[1], v[2], v[3]}, g{v[4], v[5], v[6]};
        // Types 2, 3 and 4 are counted and not entered in the grid; a repeated line replaces the
        // earlier value, and the count reveals it later.
        switch (v[0]) {
        case 1:
            carte.boites.push_back(p);
            carte.grille[p] = BOITE;
            break;
        case 2:
            carte.depart = p;
            ++carte.lignesDepart[0];
            break;
        case 3:
            carte.pesenteur = p;
            ++carte.lignesDepart[1];
            break;
        case 4:
            carte.direction = p;
            ++carte.lignesDepart[2];
            break;
        case SORTIE:
        case CLE:
        case JETON:
        case PIEGE:
            carte.objets.push_back(Objet{v[0], p, g});
            carte.grille[p] = v[0];
            break;
        default:
            break;
        }
    }
    return true;
}

// Gathers every fault instead of stopping at the first, so one run reports all that is wrong with
// a level.
std::vector<std::string> DefautsStructure(const CarteNiveau& carte)
{
    std::vector<std::string> defauts;
    auto defaut = [&defauts](const std::string& d) { defauts.push_back(d); };
    if (carte.lignes.empty() || carte.lignes[0].empty() || carte.lignes[0][0] != '#' || Champs(carte.lignes[0]).size() == 7)
        defaut("la premiere ligne doit nommer le niveau (un commentaire qui n'a pas sept champs)");
    // "# a b c d e f" splits into seven fields, the size of a data line.
    for (const std::string& l : carte.lignes)
        if (!l.empty() && l[0] == '#' && Champs(l).size() == 7)
            defaut("commentaire a sept champs, lu comme une ligne de donnees : " + l);
    // Game capacities: 249 boxes, 3 exits, 5 keys, 10 diamonds, 10 traps.
    const std::map<int, std::size_t> capacites{{SORTIE, 3}, {CLE, 5}, {JETON, 10}, {PIEGE, 10}};
    if (carte.boites.size() > 249)
        defaut("plus de 249 boites");
    for (const auto& [type, capacite] : capacites)
        if (carte.DeType(type).size() > capacite)
            defaut("trop d'objets de type " + std::to_string(type));
    if (carte.DeType(CLE).empty() || carte.DeType(SORTIE).empty())
        defaut("il faut au moins une cle et une sortie");
    if (carte.lignesDepart[0] != 1 || carte.lignesDepart[1] != 1 || carte.lignesDepart[2] != 1)
        defaut("il faut exactement une ligne de type 2, 3 et 4");

    // Shared by boxes and objects, so an object inside a box is caught as well as two objects in
    // one cell.
    std::set<Case> vues;
    auto dansLeCiel = [](const Case& c) { return std::abs(c[0]) <= 90 && std::abs(c[1]) <= 90 && std::abs(c[2]) <= 18; };
    for (const Case& b : carte.boites) {
        if (!vues.insert(b).second)
            defaut("boite en double en " + Texte(b));
        if (!dansLeCiel(b))
            defaut("boite hors du ciel en " + Texte(b));
    }
    // Two unit axes have a unit cross product only when they are not parallel.
    if (!AxeUnitaire(carte.pesenteur) || !AxeUnitaire(carte.direction) ||
        !AxeUnitaire(Vectoriel(carte.pesenteur, carte.direction)))
        defaut("pesanteur et direction de depart : deux axes unitaires perpendiculaires");
    // Gravity points at the supporting box: with gravity (0 0 -1), a start at (0 0 1) needs a box
    // at (0 0 0).
    if (carte.Code(carte.depart) != VIDE || carte.Code(carte.depart + carte.pesenteur) != BOITE)
        defaut("la balle doit partir d'une case vide posee sur une boite");
    for (const Objet& o : carte.objets) {
        if (!vues.insert(o.position).second)
            defaut("objet dans une case deja prise en " + Texte(o.position));
        if (!dansLeCiel(o.position))
            defaut("objet hors du ciel en " + Texte(o.position));
        if (!AxeUnitaire(o.pesenteur) || carte.Code(o.position + o.pesenteur) != BOITE)
            defaut("objet " + std::to_string(o.type) + " en " + Texte(o.position) + " : sa pesanteur doit viser une boite");
    }
    return defauts;
}
