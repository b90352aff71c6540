// Level layouts. File coordinates: x and y across, z up; gravity (0, 0, -1) is "down". The routes are
// described in NIVEAUX.md beside this file.
#include "niveaux.h"

#include "atelier.h"
#include "niveau.h"

#include <array>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Vec = std::array<int, 3>;

// Directions: each object's gravity points into the box face it sits on.
constexpr Vec BAS{0, 0, -1}, HAUT{0, 0, 1}, X_PLUS{1, 0, 0}, X_MOINS{-1, 0, 0}, Y_PLUS{0, 1, 0}, Y_MOINS{0, -1, 0};

unsigned Champs(const std::string& ligne) {
  std::istringstream flux(ligne);
  unsigned n = 0;
  for (std::string champ; flux >> champ;) ++n;
  return n;
}

class Plan {
 public:
  explicit Plan(std::string titre) : m_titre(std::move(titre)) {}

  // Every box of the block from (x0, y0, z0) to (x1, y1, z1), bounds included; boxes already there stay.
  Plan& Bloc(int x0, int x1, int y0, int y1, int z0, int z1) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y)
        for (int z = z0; z <= z1; ++z)
          if (m_dejaVues.insert(Vec{x, y, z}).second) m_boites.push_back(Vec{x, y, z});
    return *this;
  }
  Plan& Depart(Vec position, Vec pesenteur, Vec direction) {
    m_depart = position;
    m_pesenteur = pesenteur;
    m_direction = direction;
    return *this;
  }
  Plan& Objet(int type, Vec position, Vec pesenteur) {
    m_objets.push_back({type, position, pesenteur});
    return *this;
  }

  std::string Texte() const {
    std::ostringstream s;
    const std::string entete = "# " + m_titre;
    // The game reads any line of exactly CHAMPS_PAR_LIGNE blank-separated fields as data.
    if (Champs(entete) == CHAMPS_PAR_LIGNE) throw std::runtime_error("titre lu comme une ligne de donnees : " + entete);
    s << entete << "\n";
    auto ligne = [&s](int type, const Vec& p, const Vec& g) {
      s << type << ' ' << p[0] << ' ' << p[1] << ' ' << p[2] << ' ' << g[0] << ' ' << g[1] << ' ' << g[2] << "\n";
    };
    s << "# Boites\n";
    for (const Vec& b : m_boites) ligne(TYPE_BOITE, b, Vec{0, 0, 0});
    s << "# Balle : position, pesenteur, direction\n";
    ligne(TYPE_BALLON, m_depart, Vec{0, 0, 0});
    ligne(TYPE_PESENTEUR, m_pesenteur, Vec{0, 0, 0});
    ligne(TYPE_DIRECTION, m_direction, Vec{0, 0, 0});
    s << "# Objets : type, case, pesenteur\n";
    for (const auto& [type, p, g] : m_objets) ligne(type, p, g);
    return s.str();
  }

 private:
  struct Placement {
    int type;  // a level line type TYPE_*
    Vec position, pesenteur;
  };
  std::string m_titre;
  std::vector<Vec> m_boites;
  std::set<Vec> m_dejaVues;
  Vec m_depart{}, m_pesenteur{}, m_direction{};
  std::vector<Placement> m_objets;
};

// Rolling and turning on flat ground: a winding road of wide paths, a key on each of its legs.
Plan Niveau1() {
  return Plan("Niveau 1 : Premiers pas")
      .Bloc(0, 6, -1, 1, 0, 0)
      .Bloc(4, 6, 2, 7, 0, 0)
      .Bloc(0, 3, 5, 7, 0, 0)
      .Bloc(0, 2, 8, 13, 0, 0)
      .Bloc(3, 6, 11, 13, 0, 0)
      .Depart({1, 0, 1}, BAS, X_PLUS)
      .Objet(TYPE_CLE, {3, 0, 1}, BAS)
      .Objet(TYPE_CLE, {2, 6, 1}, BAS)
      .Objet(TYPE_CLE, {1, 9, 1}, BAS)
      .Objet(TYPE_JETON, {5, 3, 1}, BAS)
      .Objet(TYPE_JETON, {5, 12, 1}, BAS)
      .Objet(TYPE_SORTIE, {3, 12, 1}, BAS);
}

// Climbing: three terraces, each higher than the last, reached up one-box-wide columns.
Plan Niveau2() {
  return Plan("Niveau 2 : Les murs")
      .Bloc(0, 4, -1, 1, 0, 0)
      .Bloc(5, 5, 0, 0, 0, 1)
      .Bloc(6, 9, -1, 4, 1, 1)
      .Bloc(7, 7, 5, 5, 1, 3)
      .Bloc(5, 9, 6, 9, 3, 3)
      .Bloc(4, 4, 7, 7, 3, 5)
      .Bloc(0, 3, 6, 9, 5, 5)
      .Depart({0, 0, 1}, BAS, X_PLUS)
      .Objet(TYPE_CLE, {2, 0, 1}, BAS)
      .Objet(TYPE_CLE, {7, 4, 3}, Y_PLUS)
      .Objet(TYPE_CLE, {6, 7, 4}, BAS)
      .Objet(TYPE_JETON, {5, -1, 1}, Y_PLUS)
      .Objet(TYPE_JETON, {8, 2, 2}, BAS)
      .Objet(TYPE_JETON, {5, 7, 5}, X_MOINS)
      .Objet(TYPE_SORTIE, {1, 8, 6}, BAS);
}

// Over the edges: two thin bridges from a small platform, a column hanging under the end of the first.
// Out along the first, down the column's far face, round its foot and up its near face onto the
// bridge's underside, back under the platform and the second bridge, and round that one's end up to its
// top. A ledge far below the second bridge tempts a jump down, and keeps the ball.
Plan Niveau3() {
  return Plan("Niveau 3 : Sens dessus-dessous")
      .Bloc(-1, 1, -1, 1, 0, 0)
      .Bloc(2, 8, 0, 0, 0, 0)
      .Bloc(8, 8, 0, 0, -3, -1)
      .Bloc(0, 0, 2, 7, 0, 0)
      .Bloc(-1, 1, 3, 5, -6, -6)
      .Depart({0, 0, 1}, BAS, X_PLUS)
      .Objet(TYPE_CLE, {8, 0, -4}, HAUT)
      .Objet(TYPE_CLE, {7, 0, -2}, X_PLUS)
      .Objet(TYPE_CLE, {0, 8, 0}, Y_MOINS)
      .Objet(TYPE_JETON, {9, 0, 0}, X_MOINS)
      .Objet(TYPE_JETON, {4, 0, -1}, HAUT)
      .Objet(TYPE_JETON, {0, 4, -5}, BAS)
      .Objet(TYPE_SORTIE, {0, 4, 1}, BAS);
}

// Jumping: wide islands one cell apart, a thin bridge with a gap, islands back the other way and a second
// bridge with its gap. A ledge under the first gap catches a jump that falls short, and keeps the ball.
Plan Niveau4() {
  return Plan("Niveau 4 : Les sauts")
      .Bloc(0, 2, -1, 1, 0, 0)
      .Bloc(4, 6, -1, 1, 0, 0)
      .Bloc(8, 10, -1, 1, 0, 0)
      .Bloc(9, 9, 2, 4, 0, 0)
      .Bloc(9, 9, 6, 8, 0, 0)
      .Bloc(8, 10, 9, 11, 0, 0)
      .Bloc(4, 6, 9, 11, 0, 0)
      .Bloc(0, 2, 9, 11, 0, 0)
      .Bloc(1, 1, 12, 14, 0, 0)
      .Bloc(1, 1, 16, 17, 0, 0)
      .Bloc(0, 2, 18, 20, 0, 0)
      .Bloc(2, 4, -1, 1, -4, -4)
      .Depart({0, 0, 1}, BAS, X_PLUS)
      .Objet(TYPE_CLE, {5, 1, 1}, BAS)
      .Objet(TYPE_CLE, {9, 7, 1}, BAS)
      .Objet(TYPE_CLE, {8, 11, 1}, BAS)
      .Objet(TYPE_CLE, {4, 9, 1}, BAS)
      .Objet(TYPE_JETON, {10, -1, 1}, BAS)
      .Objet(TYPE_JETON, {9, 3, 1}, BAS)
      .Objet(TYPE_JETON, {3, 0, -3}, BAS)
      .Objet(TYPE_JETON, {1, 13, 1}, BAS)
      .Objet(TYPE_SORTIE, {1, 19, 1}, BAS);
}

// Spike traps and survivable drops: four terraces, each lower than the last, rows of spikes to jump or
// pass at their open end. Jumping off a terrace on the wrong side lands the ball where it cannot leave.
Plan Niveau5() {
  return Plan("Niveau 5 : Pointes et grandes chutes")
      .Bloc(0, 6, -1, 1, 6, 6)
      .Bloc(7, 12, -1, 1, 2, 2)
      .Bloc(13, 17, -1, 3, -3, -3)
      .Bloc(18, 23, 0, 4, -8, -8)
      .Bloc(13, 15, -4, -2, -9, -9)
      .Depart({0, 0, 7}, BAS, X_PLUS)
      .Objet(TYPE_PIEGE, {3, -1, 7}, BAS)
      .Objet(TYPE_PIEGE, {3, 0, 7}, BAS)
      .Objet(TYPE_PIEGE, {3, 1, 7}, BAS)
      .Objet(TYPE_CLE, {5, 1, 7}, BAS)
      .Objet(TYPE_PIEGE, {9, -1, 3}, BAS)
      .Objet(TYPE_PIEGE, {9, 0, 3}, BAS)
      .Objet(TYPE_PIEGE, {9, 1, 3}, BAS)
      .Objet(TYPE_CLE, {11, -1, 3}, BAS)
      .Objet(TYPE_PIEGE, {16, 1, -2}, BAS)
      .Objet(TYPE_CLE, {14, 3, -2}, BAS)
      .Objet(TYPE_PIEGE, {20, 0, -7}, BAS)
      .Objet(TYPE_PIEGE, {20, 1, -7}, BAS)
      .Objet(TYPE_PIEGE, {20, 2, -7}, BAS)
      .Objet(TYPE_CLE, {22, 1, -7}, BAS)
      .Objet(TYPE_JETON, {1, 0, 7}, BAS)
      .Objet(TYPE_JETON, {8, 0, 3}, BAS)
      .Objet(TYPE_JETON, {14, -3, -8}, BAS)
      .Objet(TYPE_SORTIE, {23, 4, -7}, BAS);
}

// Everything: spikes, a pillar to climb with a drop from its top, a gap, the underside of the bridge
// with its own spikes and gap, a hanging pillar, and back under the start to the far end.
Plan Niveau6() {
  return Plan("Niveau 6 : Le grand tour final")
      .Bloc(0, 4, -1, 1, 0, 0)
      .Bloc(-6, -1, 0, 0, 0, 0)
      .Bloc(5, 7, 0, 0, 0, 0)
      .Bloc(9, 11, 0, 0, 0, 0)
      .Bloc(6, 6, 0, 0, 1, 2)
      .Bloc(5, 5, 0, 0, -2, -1)
      .Bloc(-4, -4, 1, 4, 0, 0)
      .Bloc(-4, -4, 6, 7, 0, 0)
      .Bloc(-6, -2, 8, 10, 0, 0)
      .Bloc(-3, -1, 11, 13, -3, -3)
      .Bloc(-7, -5, 2, 4, -5, -5)
      .Depart({0, 0, 1}, BAS, X_PLUS)
      .Objet(TYPE_PIEGE, {2, -1, 1}, BAS)
      .Objet(TYPE_PIEGE, {2, 0, 1}, BAS)
      .Objet(TYPE_PIEGE, {2, 1, 1}, BAS)
      .Objet(TYPE_CLE, {6, 0, 3}, BAS)
      .Objet(TYPE_PIEGE, {10, 0, 1}, BAS)
      .Objet(TYPE_PIEGE, {10, 0, -1}, HAUT)
      .Objet(TYPE_CLE, {9, 0, -1}, HAUT)
      .Objet(TYPE_CLE, {5, 0, -3}, HAUT)
      .Objet(TYPE_JETON, {4, 1, 1}, BAS)
      .Objet(TYPE_JETON, {12, 0, 0}, X_MOINS)
      .Objet(TYPE_JETON, {-3, 0, -1}, HAUT)
      .Objet(TYPE_CLE, {-7, 0, 0}, X_PLUS)
      .Objet(TYPE_JETON, {-6, 3, -4}, BAS)
      .Objet(TYPE_PIEGE, {-6, 9, 1}, BAS)
      .Objet(TYPE_PIEGE, {-5, 9, 1}, BAS)
      .Objet(TYPE_PIEGE, {-4, 9, 1}, BAS)
      .Objet(TYPE_PIEGE, {-3, 9, 1}, BAS)
      .Objet(TYPE_CLE, {-2, 10, 1}, BAS)
      .Objet(TYPE_SORTIE, {-2, 13, -2}, BAS);
}

}  // namespace

void GenererNiveaux(Atelier& atelier) {
  const Plan plans[] = {Niveau1(), Niveau2(), Niveau3(), Niveau4(), Niveau5(), Niveau6()};
  for (int i = 0; i < 6; ++i)
    atelier.EcrireTexte("data/niveaux/niveau" + std::to_string(i + 1) + ".lvl", plans[i].Texte());
}
