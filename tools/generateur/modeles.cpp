// Geometry of the key, the gem and the spike trap, built from simple solids.
#include "modeles.h"

#include "apercu.h"
#include "atelier.h"
#include "peaux.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

Sommet Plus(Sommet a, Sommet b) { return Sommet{a.x + b.x, a.y + b.y, a.z + b.z}; }
Sommet Fois(Sommet a, double k) { return Sommet{a.x * k, a.y * k, a.z * k}; }
double Scalaire(Sommet a, Sommet b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Sommet Vectoriel(Sommet a, Sommet b) {
  return Sommet{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Sommet Moins(Sommet a, Sommet b) { return Sommet{a.x - b.x, a.y - b.y, a.z - b.z}; }

// Builds one frame's vertices and, the same way for every frame, its faces; each face is turned so
// that it is counter-clockwise seen from the side its outward direction points to. Every vertex has its
// own texture coordinate, at the same index.
class Constructeur {
 public:
  int Point(Sommet p, double u = 0.0, double v = 0.0) {
    m_maillage.frames[0].push_back(p);
    m_maillage.coords.push_back({u, v});
    return static_cast<int>(m_maillage.coords.size()) - 1;
  }
  void Face(int a, int b, int c, Sommet exterieur) {
    const std::vector<Sommet>& p = m_maillage.frames[0];
    const Sommet n = Vectoriel(Moins(p[b], p[a]), Moins(p[c], p[a]));
    if (Scalaire(n, exterieur) < 0.0) std::swap(b, c);
    m_maillage.triangles.push_back(Triangle{{a, b, c}, {a, b, c}});
  }
  // Corners a, b, c, d go round the quad.
  void Quad(int a, int b, int c, int d, Sommet exterieur) {
    Face(a, b, c, exterieur);
    Face(a, c, d, exterieur);
  }
  Sommet Position(int i) const { return m_maillage.frames[0][i]; }
  Maillage& Resultat() { return m_maillage; }

 private:
  Maillage m_maillage{{}, {}, {{}}};
};

// Box with its own four vertices on each face, so each face is shaded flat.
void Pave(Constructeur& k, Sommet bas, Sommet haut) {
  // Per face: outward normal and the corners going round, each axis picking bas (0) or haut (1).
  struct FacePave {
    Sommet normale;
    int coins[4][3];
  };
  static const FacePave faces[6] = {
      {{-1, 0, 0}, {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}},
      {{1, 0, 0}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}},
      {{0, -1, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
      {{0, 1, 0}, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}},
      {{0, 0, -1}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
      {{0, 0, 1}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
  };
  const double x[2] = {bas.x, haut.x}, y[2] = {bas.y, haut.y}, z[2] = {bas.z, haut.z};
  for (const FacePave& f : faces) {
    int i[4];
    for (int c = 0; c < 4; ++c) i[c] = k.Point(Sommet{x[f.coins[c][0]], y[f.coins[c][1]], z[f.coins[c][2]]});
    k.Quad(i[0], i[1], i[2], i[3], f.normale);
  }
}

// Upright cylinder about the z axis: smooth sides, flat end discs.
void Cylindre(Constructeur& k, double rayon, double bas, double haut, int segments) {
  std::vector<int> cercleBas, cercleHaut, disqueBas, disqueHaut;
  for (int i = 0; i < segments; ++i) {
    const double a = 2.0 * M_PI * i / segments;
    const double cx = rayon * std::cos(a), cy = rayon * std::sin(a);
    cercleBas.push_back(k.Point(Sommet{cx, cy, bas}));
    cercleHaut.push_back(k.Point(Sommet{cx, cy, haut}));
    disqueBas.push_back(k.Point(Sommet{cx, cy, bas}));
    disqueHaut.push_back(k.Point(Sommet{cx, cy, haut}));
  }
  const int centreBas = k.Point(Sommet{0, 0, bas}), centreHaut = k.Point(Sommet{0, 0, haut});
  for (int i = 0; i < segments; ++i) {
    const int j = (i + 1) % segments;
    const double a = 2.0 * M_PI * (i + 0.5) / segments;
    k.Quad(cercleBas[i], cercleBas[j], cercleHaut[j], cercleHaut[i], Sommet{std::cos(a), std::sin(a), 0});
    k.Face(centreBas, disqueBas[i], disqueBas[j], Sommet{0, 0, -1});
    k.Face(centreHaut, disqueHaut[i], disqueHaut[j], Sommet{0, 0, 1});
  }
}

// Ring standing in the xz plane (its axis along y), centred at `centre`.
void Tore(Constructeur& k, Sommet centre, double grandRayon, double petitRayon, int tours, int sections) {
  std::vector<int> grille;
  std::vector<Sommet> normales;
  for (int i = 0; i < tours; ++i)
    for (int j = 0; j < sections; ++j) {
      const double a = 2.0 * M_PI * i / tours, b = 2.0 * M_PI * j / sections;
      const Sommet radial{std::cos(a), 0, std::sin(a)};
      const Sommet n = Plus(Fois(radial, std::cos(b)), Sommet{0, std::sin(b), 0});
      grille.push_back(k.Point(Plus(centre, Plus(Fois(radial, grandRayon), Fois(n, petitRayon)))));
      normales.push_back(n);
    }
  for (int i = 0; i < tours; ++i)
    for (int j = 0; j < sections; ++j) {
      const int i2 = (i + 1) % tours, j2 = (j + 1) % sections;
      const int a = i * sections + j, b = i2 * sections + j, c = i2 * sections + j2, d = i * sections + j2;
      const Sommet n = Plus(Plus(normales[a], normales[b]), Plus(normales[c], normales[d]));
      k.Quad(grille[a], grille[b], grille[c], grille[d], n);
    }
}

// Lit-sphere coordinates: each vertex looks up the skin by its normal (see peaux.h); `relief` adds a
// little of the position so that flat facets still show a gradient.
void CoordsParNormales(Maillage& m, double relief) {
  const std::vector<Sommet> normales = NormalesSommets(m, 0);
  for (std::size_t i = 0; i < normales.size(); ++i) {
    const Sommet& n = normales[i];
    const Sommet& p = m.frames[0][i];
    m.coords[i] = {std::clamp(0.5 + 0.46 * n.x + relief * p.y, 0.0, 1.0),
                   std::clamp(0.5 - 0.46 * n.z - relief * p.x, 0.0, 1.0)};
  }
}

// Every frame the same as frame 0: the key and the gem are animated by the game, not by their frames.
void DupliquerFrames(Maillage& m, int nombre) { m.frames.resize(static_cast<std::size_t>(nombre), m.frames[0]); }

// One spike: a square pyramid with its own vertices per face, its foot on the plate top.
void Clou(Constructeur& k, double cx, double cy, double pied, double pointe) {
  const double d = DEMI_BASE_CLOU;
  const Sommet coins[4] = {
      {cx - d, cy - d, pied}, {cx + d, cy - d, pied}, {cx + d, cy + d, pied}, {cx - d, cy + d, pied}};
  for (int i = 0; i < 4; ++i) {
    const Sommet a = coins[i], b = coins[(i + 1) % 4];
    const double u0 = 0.1 + 0.2 * i;
    const Sommet exterieur{(a.x + b.x) / 2 - cx, (a.y + b.y) / 2 - cy, 0.0};
    // Sunk spikes point down into the plate; they are drawn with culling off and hidden by the plate.
    const Sommet sens = pointe >= pied ? exterieur : Fois(exterieur, -1.0);
    k.Face(k.Point(a, u0, V_PIED_CLOU), k.Point(b, u0 + 0.2, V_PIED_CLOU),
           k.Point(Sommet{cx, cy, pointe}, u0 + 0.1, V_POINTE_CLOU), sens);
  }
}

// Plate on z = 0 to EPAISSEUR_PLAQUE; its top face carries the upper half of the skin.
constexpr double EPAISSEUR_PLAQUE = 0.3;

void Plaque(Constructeur& k) {
  const double d = DEMI_PLAQUE, h = EPAISSEUR_PLAQUE;
  auto uv = [d](double x, double y) {
    return std::array<double, 2>{(x + d) / (2 * d), V_HAUT_CHANT * (d - y) / (2 * d)};
  };
  const Sommet dessus[4] = {{-d, -d, h}, {d, -d, h}, {d, d, h}, {-d, d, h}};
  int i[4];
  for (int c = 0; c < 4; ++c)
    i[c] = k.Point(dessus[c], uv(dessus[c].x, dessus[c].y)[0], uv(dessus[c].x, dessus[c].y)[1]);
  k.Quad(i[0], i[1], i[2], i[3], Sommet{0, 0, 1});
  // Sides: the striped band of the skin, going round the plate.
  for (int c = 0; c < 4; ++c) {
    const Sommet a = dessus[c], b = dessus[(c + 1) % 4];
    const Sommet exterieur{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
    const double u0 = 0.25 * c, u1 = u0 + 0.25;
    k.Quad(k.Point(Sommet{a.x, a.y, 0}, u0, V_BAS_CHANT), k.Point(Sommet{b.x, b.y, 0}, u1, V_BAS_CHANT),
           k.Point(b, u1, V_HAUT_CHANT), k.Point(a, u0, V_HAUT_CHANT), exterieur);
  }
}

Maillage Piege(double hauteurPointes) {
  Constructeur k;
  Plaque(k);
  for (double cx : POSITIONS_CLOUS)
    for (double cy : POSITIONS_CLOUS) Clou(k, cx, cy, EPAISSEUR_PLAQUE, hauteurPointes);
  return k.Resultat();
}

}  // namespace

Maillage ModeleCle() {
  // Upright key: bit at the bottom (z = 0), shaft, collar, then the bow ring on top, about 13 high.
  Constructeur k;
  Cylindre(k, 0.55, 0.0, 8.6, 12);
  Cylindre(k, 0.85, 8.0, 8.7, 12);
  Pave(k, Sommet{0.3, -0.32, 0.0}, Sommet{2.5, 0.32, 1.0});
  Pave(k, Sommet{0.3, -0.32, 1.9}, Sommet{2.0, 0.32, 2.9});
  Pave(k, Sommet{0.3, -0.32, 0.0}, Sommet{1.0, 0.32, 3.6});
  Tore(k, Sommet{0, 0, 10.5}, 1.95, 0.6, 20, 10);
  Maillage m = k.Resultat();
  CoordsParNormales(m, 0.0);
  DupliquerFrames(m, 2);
  return m;
}

Maillage ModeleDiamant() {
  // Brilliant cut: octagonal table, 16-sided girdle, pointed pavilion; facets shaded flat.
  constexpr double TABLE = 0.95, RAYON_TABLE = 0.72, RAYON_CEINTURE = 1.25, POINTE = -0.95, CEINTURE = 0.35;
  auto table = [&](int i) {
    const double a = 2.0 * M_PI * i / 8;
    return Sommet{RAYON_TABLE * std::cos(a), RAYON_TABLE * std::sin(a), TABLE};
  };
  auto ceinture = [&](int i) {
    const double a = 2.0 * M_PI * i / 16;
    return Sommet{RAYON_CEINTURE * std::cos(a), RAYON_CEINTURE * std::sin(a), CEINTURE};
  };
  Constructeur k;
  auto facette = [&k](Sommet a, Sommet b, Sommet c) {
    const Sommet exterieur = Fois(Plus(Plus(a, b), c), 1.0 / 3.0);
    k.Face(k.Point(a), k.Point(b), k.Point(c), Moins(exterieur, Sommet{0, 0, 0.1}));
  };
  for (int i = 0; i < 8; ++i) {
    facette(Sommet{0, 0, TABLE}, table(i), table(i + 1));
    facette(table(i), ceinture(2 * i), ceinture(2 * i + 1));
    facette(table(i), ceinture(2 * i + 1), table(i + 1));
    facette(table(i + 1), ceinture(2 * i + 1), ceinture(2 * i + 2));
  }
  for (int i = 0; i < 16; ++i) facette(ceinture(i), Sommet{0, 0, POINTE}, ceinture(i + 1));
  Maillage m = k.Resultat();
  CoordsParNormales(m, 0.08);
  DupliquerFrames(m, 2);
  return m;
}

Maillage ModelePiege() {
  // Frame 0: tips just under the plate's top face; frame 1: spikes 3 units above it.
  Maillage m = Piege(EPAISSEUR_PLAQUE - 0.05);
  m.frames.push_back(Piege(EPAISSEUR_PLAQUE + 3.0).frames[0]);
  return m;
}

void GenererModeles(Atelier& atelier) {
  const Maillage cle = ModeleCle(), diamant = ModeleDiamant(), piege = ModelePiege();
  atelier.EcrireOctets("data/modeles/cle.md2",
                       EncoderMd2(cle, TAILLE_PEAU_CLE, TAILLE_PEAU_CLE, "data/textures/cle/cle.tga", "cle"));
  atelier.EcrireOctets("data/modeles/bonus/diams.md2", EncoderMd2(diamant, TAILLE_PEAU_DIAMANT, TAILLE_PEAU_DIAMANT,
                                                                  "data/textures/bonus/diams.tga", "diams"));
  atelier.EcrireOctets("data/modeles/piege_anim.md2", EncoderMd2(piege, TAILLE_PEAU_CLOUS, TAILLE_PEAU_CLOUS,
                                                                 "data/textures/piege/clous.jpg", "piege"));
  // Renders for the review sheet, with back faces culled as the game draws the key and the gem.
  atelier.Montrer("cle.md2", ApercuModele(cle, 1, atelier.ImageEcrite("cle.tga"), 30, 15, 192));
  atelier.Montrer("diams.md2", ApercuModele(diamant, 1, atelier.ImageEcrite("diams.tga"), 20, 25, 192));
  atelier.Montrer("piege_anim.md2 0", ApercuModele(piege, 0, atelier.ImageEcrite("clous.jpg"), 30, 35, 192));
  atelier.Montrer("piege_anim.md2 1", ApercuModele(piege, 1, atelier.ImageEcrite("clous.jpg"), 30, 35, 192));
}
