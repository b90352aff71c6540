// Dijkstra over the ball's resting states (cell, gravity, direction, keys taken). The moves follow the
// engine's forward, turn, jump and fall rules; objects act where the ball comes to rest.
#include "solveur.h"

#include <algorithm>
#include <map>
#include <queue>
#include <tuple>

namespace {

// Finds the quickest win by exploring resting states in order of elapsed time. Coups lists the
// moves possible from a state, passing each place where the ball lands through Poser, which
// applies exit, trap and key; Tomber first finds where a fall ends. Lancer keeps the best time and
// the parent of each state, and Remonter walks those parents back to produce the list of moves. A
// search object holds its results in members and serves for one run.
struct Etat {
    Case position, pesenteur, direction;
    unsigned cles;
    // Compares all four fields, since states that differ only in keys or direction must stay
    // distinct in the maps.
    bool operator<(const Etat& o) const
    {
        return std::tie(position, pesenteur, direction, cles) < std::tie(o.position, o.pesenteur, o.direction, o.cles);
    }
};

struct Arrivee {
    bool vivant = true, gagne = false;
    Etat etat;
};

class Recherche {
public:
    explicit Recherche(const CarteNiveau& carte) : m_carte(carte), m_cles(carte.DeType(CLE)), m_pieges(carte.DeType(PIEGE))
    {
        // One bit per key: three keys give binary 111, or 7. Without keys the mask is 0 and the
        // exit is open from the start.
        m_toutes = (1u << m_cles.size()) - 1u;
    }

    Solution Lancer()
    {
        using Entree = std::tuple<double, Etat>;
        std::priority_queue<Entree, std::vector<Entree>, std::greater<Entree>> file;
        const Etat depart{m_carte.depart, m_carte.pesenteur, m_carte.direction, 0u};
        m_meilleur[depart] = 0.0;
        file.push({0.0, depart});
        while (!file.empty()) {
            const auto [duree, e] = file.top();
            file.pop();
            // A state is queued again whenever a shorter way to it is found, so older and slower
            // entries are skipped here.
            if (duree > m_meilleur[e])
                continue;
            for (const auto& [cout, nom, arrivee] : Coups(e)) {
                if (!arrivee.vivant)
                    continue;
                const double d = duree + cout;
                // A win is not queued as a state; the state before it and the name of the last
                // move are kept, which is where Remonter begins.
                if (arrivee.gagne) {
                    if (!m_solution.gagnable || d < m_solution.duree) {
                        m_solution.gagnable = true;
                        m_solution.duree = d;
                        m_fin = e;
                        m_dernier = nom;
                    }
                    continue;
                }
                const auto it = m_meilleur.find(arrivee.etat);
                if (it == m_meilleur.end() || d < it->second) {
                    m_meilleur[arrivee.etat] = d;
                    m_parent[arrivee.etat] = {e, nom};
                    file.push({d, arrivee.etat});
                }
            }
        }
        if (m_solution.gagnable)
            Remonter();
        return m_solution;
    }

private:
    bool B(const Case& c) const { return m_carte.Code(c) == BOITE; }

    // The ball comes to rest in `e.position`: exit, trap and key rules in the engine's order.
    Arrivee Poser(Etat e, bool enSaut) const
    {
        Arrivee a;
        const int code = m_carte.Code(e.position);
        if (code == SORTIE && e.cles == m_toutes)
            a.gagne = true;
        // A trap kills only a ball with the same gravity as the trap, and not one passing over it
        // in a jump.
        if (code == PIEGE && !enSaut)
            for (const Objet& p : m_pieges)
                if (p.position == e.position && p.pesenteur == e.pesenteur)
                    a.vivant = false;
        if (code == CLE)
            for (std::size_t i = 0; i < m_cles.size(); ++i)
                if (m_cles[i].position == e.position)
                    e.cles |= 1u << i;
        a.etat = e;
        return a;
    }

    // Over void at rest: a fall onto the first box below, fatal when none lies within 19 cells.
    Arrivee Tomber(Etat e, double& cout) const
    {
        if (B(e.position + e.pesenteur))
            return Poser(e, false);
        for (int i = 2; i < 20; ++i)
            if (B(e.position + i * e.pesenteur)) {
                // The ball stops one cell short of the box. A box at i = 4 means 3 cells, adding
                // 3/6 + 0.60 = 1.10 s to the cost.
                e.position = e.position + (i - 1) * e.pesenteur;
                cout += (i - 1) * DUREE_PAS + DUREE_CHUTE_CAMERA;
                return Poser(e, false);
            }
        Arrivee morte;
        morte.vivant = false;
        return morte;
    }

    std::vector<std::tuple<double, std::string, Arrivee>> Coups(const Etat& e) const
    {
        std::vector<std::tuple<double, std::string, Arrivee>> coups;
        const Case P = e.position, G = e.pesenteur, D = e.direction;
        // Direction cross gravity gives the left side: facing (1 0 0) with gravity (0 0 -1), it is
        // (0 1 0).
        const Case gauche = Vectoriel(D, G), droite = -gauche;

        Etat tourne = e;
        tourne.direction = gauche;
        coups.emplace_back(DUREE_VIRAGE, "gauche", Arrivee{true, false, tourne});
        tourne.direction = droite;
        coups.emplace_back(DUREE_VIRAGE, "droite", Arrivee{true, false, tourne});

        const bool devant = B(P + D), devantDessous = B(P + D + G);
        if (!devant && devantDessous) {
            Etat pas = e;
            pas.position = P + D;
            coups.emplace_back(DUREE_PAS, "avance", Poser(pas, false));
        } else if (!devant && !B(P + D + G + gauche) && !B(P + D + G + droite) && !B(P + G + gauche) &&
                   !B(P + G + droite)) {
            // Rolls over the edge onto the side of the same box: from the new cell P + D + G,
            // gravity -D points back at P + G. The ball now faces along the old gravity.
            Etat descente{P + D + G, -D, G, e.cles};
            coups.emplace_back(DUREE_DESCENTE, "descend", Poser(descente, false));
        } else if (devant) {
            // The ball stays in its cell, but the wall becomes its floor. Poser runs again because
            // a trap on that wall acts only under the new gravity.
            Etat montee{P, D, -G, e.cles};
            coups.emplace_back(DUREE_MONTEE, "monte", Poser(montee, false));
        }

        // Jump then two steps: across a one-cell gap, or over a trap on the ground ahead.
        if (!devant && !B(P + 2 * D)) {
            // The middle cell counts as in flight: a trap there is harmless, a key is taken and an
            // open exit wins at once.
            Arrivee milieu = Poser(Etat{P + D, G, D, e.cles}, true);
            if (milieu.gagne)
                coups.emplace_back(DUREE_PAS, "saute", milieu);
            else {
                // Starts from the middle state, so a key picked up in flight is kept on landing.
                Etat fin = milieu.etat;
                fin.position = P + 2 * D;
                double cout = DUREE_SAUT;
                if (B(fin.position + G))
                    coups.emplace_back(cout, "saute", Poser(fin, false));
            }
        }
        // Jump off an edge and drop onto a box below.
        if (!devant && !devantDessous) {
            double cout = DUREE_PAS;
            coups.emplace_back(cout, "saute et tombe", Tomber(Etat{P + D, G, D, e.cles}, cout));
            // Tomber raises cout while the arguments are being evaluated, so the stored cost is
            // set again to the final sum.
            std::get<0>(coups.back()) = cout;
        }
        return coups;
    }

    void Remonter()
    {
        std::vector<std::string> etapes{m_dernier};
        Etat e = m_fin;
        // Ends at the start state, which has cost 0 and so never receives a parent.
        while (m_parent.count(e)) {
            etapes.push_back(m_parent.at(e).second);
            e = m_parent.at(e).first;
        }
        std::reverse(etapes.begin(), etapes.end());
        m_solution.etapes = etapes;
    }

    const CarteNiveau& m_carte;
    std::vector<Objet> m_cles, m_pieges;
    unsigned m_toutes = 0;
    std::map<Etat, double> m_meilleur;
    std::map<Etat, std::pair<Etat, std::string>> m_parent;
    Solution m_solution;
    Etat m_fin{};
    std::string m_dernier;
};

} // namespace

Solution Resoudre(const CarteNiveau& carte) { return Recherche(carte).Lancer(); }
