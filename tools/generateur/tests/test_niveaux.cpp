// Checks the six committed levels: sound structure, and a winning route well inside the 30 s countdown,
// each level taking longer than the one before.
#include "carte_niveau.h"
#include "solveur.h"

#include <cstdio>
#include <string>

namespace {

// The best pace must leave room for a real player's hesitations: at least 10 s of the 30 s unused.
constexpr double DUREE_MAXIMALE = 20.0;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s RACINE_DU_DEPOT\n", argv[0]);
        return 2;
    }
    int echecs = 0;
    double precedente = 0.0;
    for (int n = 1; n <= 6; ++n) {
        const std::string chemin = std::string(argv[1]) + "/data/niveaux/niveau" + std::to_string(n) + ".lvl";
        CarteNiveau carte;
        if (!LireCarte(chemin, carte)) {
            std::printf("ECHEC %s : illisible\n", chemin.c_str());
            ++echecs;
            continue;
        }
        for (const std::string& d : DefautsStructure(carte)) {
            std::printf("ECHEC niveau %d : %s\n", n, d.c_str());
            ++echecs;
        }
        const Solution s = Resoudre(carte);
        if (!s.gagnable) {
            std::printf("ECHEC niveau %d : aucun chemin gagnant\n", n);
            ++echecs;
            continue;
        }
        std::printf("niveau %d : %zu boites, %.2f s :", n, carte.boites.size(), s.duree);
        for (const std::string& e : s.etapes)
            std::printf(" %s", e.c_str());
        std::printf("\n");
        if (s.duree > DUREE_MAXIMALE) {
            std::printf("ECHEC niveau %d : %.2f s au mieux, plus de %.0f s\n", n, s.duree, DUREE_MAXIMALE);
            ++echecs;
        }
        if (s.duree <= precedente) {
            std::printf("ECHEC niveau %d : pas plus long que le niveau precedent\n", n);
            ++echecs;
        }
        precedente = s.duree;
    }
    return echecs == 0 ? 0 : 1;
}
