// The workshop's view: the level being built, drawn by the game's own classes under a camera the page turns,
// the face under the pointer, the checks of the level as the game and the solver read it, and its link.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <emscripten.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ballon.h"
#include "boite.h"
#include "cle.h"
#include "fichier_web.h"
#include "horloge.h"
#include "jeton.h"
#include "lecture.h"
#include "lienniveau.h"
#include "moteurdejeu.h"
#include "niveau.h"
#include "ouverturefenetre.h"
#include "piege.h"
#include "quaternion.h"
#include "recherche.h"
#include "regles.h"
#include "sortie.h"

namespace {

// The level being built, as the page last handed it over.
const char* const FICHIER_ATELIER = "/atelier/niveau.lvl";
// The view: a vertical field of view of CHAMP degrees on a 4:3 picture, as the game's window.
const double CHAMP = 30.0;
const double RAPPORT = 4.0 / 3.0;
const double PROCHE = 0.5, LOIN = 2000.0;  // cells
// The floor drawn round the point looked at, where the first box goes: half its width in cells.
const int DEMI_SOL = 12;
// File coordinates of the floor's cells: the first boxes stand on it, one cell below z = 0.
const int Z_SOL = -1;

// A file line: type, x y z, gx gy gz, in file coordinates.
struct Ligne {
  int valeurs[7];
};

struct VueAtelier {
  double lacet = -1.0, tangage = 0.6;  // radians: turn about the vertical, height above the horizon
  double distance = 30.0;              // cells from the point looked at
  double cible[3] = {DECALAGE_GRILLE, DECALAGE_GRILLE, DECALAGE_GRILLE};  // world coordinates

  void Oeil(double oeil[3]) const {
    oeil[0] = cible[0] + distance * std::cos(tangage) * std::cos(lacet);
    oeil[1] = cible[1] + distance * std::cos(tangage) * std::sin(lacet);
    oeil[2] = cible[2] + distance * std::sin(tangage);
  }
};

template <typename T>
struct Objets {
  std::vector<std::unique_ptr<T>> liste;

  void Remplir(unsigned int nombre, Vecteur3D* (Niveau::*position)(unsigned int) const,
               Vecteur3D* (Niveau::*pesenteur)(unsigned int) const, const Niveau& niveau) {
    liste.clear();
    for (unsigned int i = 0; i < nombre; ++i) {
      liste.push_back(std::make_unique<T>());
      liste.back()->SetPosition((niveau.*position)(i));
      liste.back()->SetPesenteur((niveau.*pesenteur)(i));
    }
  }
};

struct Atelier {
  std::unique_ptr<Niveau> niveau;
  Objets<Cle> cles;
  Objets<Piege> pieges;
  Objets<Sortie> sorties;
  Objets<Diamant> diamants;
  std::unique_ptr<Ballon> ballon;
  bool departPose = false;
  Quaternion face;  // the exits' rings face the world's axes, not a turning camera
  VueAtelier camera;
  std::string texte;  // the level file's characters
  // Cells (world coordinates) of the objects and the start that rest on no box: their cell plus their
  // gravity holds none. Marked in the view, and named in the checks.
  std::vector<std::array<int, 3>> sansAppui;
};

Atelier* g_atelier = nullptr;

const char* Repondre(const std::string& json) {
  static std::string reponse;
  reponse = json;
  return reponse.c_str();
}

bool Ecrire(const std::string& texte) { return EcrireFichierDeLaPage(FICHIER_ATELIER, texte); }

// Whether the thing in the cell at position, with that gravity, rests on a box.
bool ReposeSurUneBoite(const Niveau& niveau, const Vecteur3D& position, const Vecteur3D& pesenteur) {
  return niveau.GetGrille(static_cast<unsigned int>(IndiceDeCase(position.x + pesenteur.x)),
                          static_cast<unsigned int>(IndiceDeCase(position.y + pesenteur.y)),
                          static_cast<unsigned int>(IndiceDeCase(position.z + pesenteur.z))) == CASE_BOITE;
}

void NoterSansAppui(Atelier& atelier, unsigned int nombre, Vecteur3D* (Niveau::*position)(unsigned int) const,
                    Vecteur3D* (Niveau::*pesenteur)(unsigned int) const) {
  const Niveau& n = *atelier.niveau;
  for (unsigned int i = 0; i < nombre; ++i) {
    const Vecteur3D& p = *(n.*position)(i);
    if (!ReposeSurUneBoite(n, p, *(n.*pesenteur)(i))) {
      atelier.sansAppui.push_back({IndiceDeCase(p.x), IndiceDeCase(p.y), IndiceDeCase(p.z)});
    }
  }
}

void Placer(Atelier& atelier) {
  const Niveau& n = *atelier.niveau;
  atelier.cles.Remplir(n.GetNombreCles(), &Niveau::GetCle, &Niveau::GetPesenteurCle, n);
  atelier.pieges.Remplir(n.GetNombrePieges(), &Niveau::GetPiege, &Niveau::GetPesenteurPiege, n);
  atelier.sorties.Remplir(n.GetNombreSorties(), &Niveau::GetSortie, &Niveau::GetPesenteurSortie, n);
  atelier.diamants.Remplir(n.GetNombreJetons(), &Niveau::GetJeton, &Niveau::GetPesenteurJeton, n);
  for (auto& sortie : atelier.sorties.liste) sortie->SetQuaternion(&atelier.face);
  const Vecteur3D* g = n.GetPesenteur();
  atelier.departPose = g->x != 0.0f || g->y != 0.0f || g->z != 0.0f;
  atelier.ballon = std::make_unique<Ballon>();
  atelier.ballon->SetPosition(n.GetposBallon());
  atelier.ballon->SetPesenteur(n.GetPesenteur());
  atelier.ballon->SetDirection(n.GetDirection());
  atelier.sansAppui.clear();
  NoterSansAppui(atelier, n.GetNombreCles(), &Niveau::GetCle, &Niveau::GetPesenteurCle);
  NoterSansAppui(atelier, n.GetNombrePieges(), &Niveau::GetPiege, &Niveau::GetPesenteurPiege);
  NoterSansAppui(atelier, n.GetNombreSorties(), &Niveau::GetSortie, &Niveau::GetPesenteurSortie);
  NoterSansAppui(atelier, n.GetNombreJetons(), &Niveau::GetJeton, &Niveau::GetPesenteurJeton);
  const Vecteur3D& depart = *n.GetposBallon();
  if (atelier.departPose && !ReposeSurUneBoite(n, depart, *n.GetPesenteur())) {
    atelier.sansAppui.push_back({IndiceDeCase(depart.x), IndiceDeCase(depart.y), IndiceDeCase(depart.z)});
  }
}

// The lines the game keeps, in file coordinates: what the page's model of the level holds.
std::vector<Ligne> LignesGardees(const Niveau& n, bool departPose) {
  std::vector<Ligne> lignes;
  const auto cellule = [](const Vecteur3D& v, int type, const Vecteur3D* g) {
    Ligne ligne{{type, IndiceDeCase(v.x) - DECALAGE_GRILLE, IndiceDeCase(v.y) - DECALAGE_GRILLE,
                 IndiceDeCase(v.z) - DECALAGE_GRILLE, 0, 0, 0}};
    if (g != nullptr) {
      ligne.valeurs[4] = IndiceDeCase(g->x);
      ligne.valeurs[5] = IndiceDeCase(g->y);
      ligne.valeurs[6] = IndiceDeCase(g->z);
    }
    return ligne;
  };
  for (unsigned int i = 0; i < n.GetNombreBoites(); ++i)
    lignes.push_back(cellule(*n.m_boites[i]->m_position, 1, nullptr));
  for (unsigned int i = 0; i < n.GetNombreSorties(); ++i) {
    lignes.push_back(cellule(*n.GetSortie(i), TYPE_SORTIE, n.GetPesenteurSortie(i)));
  }
  for (unsigned int i = 0; i < n.GetNombreCles(); ++i)
    lignes.push_back(cellule(*n.GetCle(i), TYPE_CLE, n.GetPesenteurCle(i)));
  for (unsigned int i = 0; i < n.GetNombreJetons(); ++i) {
    lignes.push_back(cellule(*n.GetJeton(i), TYPE_JETON, n.GetPesenteurJeton(i)));
  }
  for (unsigned int i = 0; i < n.GetNombrePieges(); ++i) {
    lignes.push_back(cellule(*n.GetPiege(i), TYPE_PIEGE, n.GetPesenteurPiege(i)));
  }
  if (departPose) {
    lignes.push_back(cellule(*n.GetposBallon(), TYPE_BALLON, nullptr));
    const Vecteur3D* g = n.GetPesenteur();
    const Vecteur3D* d = n.GetDirection();
    lignes.push_back({{TYPE_PESENTEUR, IndiceDeCase(g->x), IndiceDeCase(g->y), IndiceDeCase(g->z), 0, 0, 0}});
    lignes.push_back({{TYPE_DIRECTION, IndiceDeCase(d->x), IndiceDeCase(d->y), IndiceDeCase(d->z), 0, 0, 0}});
  }
  return lignes;
}

// The reader's reports that mean a line would not be played as written; comments and blank lines, which
// the game ignores as it should, are not among them.
bool EstUnRefus(MotifSignalement motif) {
  return motif != MotifSignalement::NombreDeChamps && motif != MotifSignalement::TypeInconnu;
}

// Why the text cannot be taken as it is, in the solver's words for its first line refused; "" when it can.
// Leaves the text in the level's file.
std::string Refus(const std::string& texte) {
  Niveau essai;
  unsigned long long premiere = 0;  // the first line refused, 0 for none
  essai.LireTexte(texte, [&](const SignalementLigne& s) {
    if (premiere == 0 && EstUnRefus(s.motif)) premiere = s.ligne;
  });
  if (premiere == 0) return "";
  NiveauLu lu;
  if (Ecrire(texte) && LireFichierNiveau(FICHIER_ATELIER, &lu)) {
    for (const Remarque& r : lu.remarques) {
      if (static_cast<unsigned long long>(r.ligne) == premiere)
        return "ligne " + std::to_string(r.ligne) + " : " + r.texte;
    }
  }
  return "ligne " + std::to_string(premiere) + " : illisible";
}

std::string LignesEnJSON(const std::vector<Ligne>& lignes) {
  std::ostringstream json;
  json << "[";
  for (size_t i = 0; i < lignes.size(); ++i) {
    json << (i > 0 ? ", [" : "[");
    for (int v = 0; v < 7; ++v) json << (v > 0 ? ", " : "") << lignes[i].valeurs[v];
    json << "]";
  }
  json << "]";
  return json.str();
}

std::string RemarquesEnJSON(const std::vector<Remarque>& remarques) {
  std::string json = "[";
  for (size_t i = 0; i < remarques.size(); ++i) {
    if (i > 0) json += ", ";
    json += "{\"ligne\": " + std::to_string(remarques[i].ligne) + ", \"texte\": \"" + EnChaineJSON(remarques[i].texte) +
            "\"}";
  }
  return json + "]";
}

// The checks of a level as you build it: the solver's remarks on its lines and its start, and what
// forbids a win whatever the moves.
std::string Verifications(const Atelier& atelier) {
  NiveauLu lu;
  if (!LireFichierNiveau(FICHIER_ATELIER, &lu)) return "\"remarques\": [], \"obstacle\": \"\"";
  std::vector<Remarque> remarques = lu.remarques;
  for (const Remarque& remarque : VerifierDepart(lu.grille)) remarques.push_back(remarque);
  for (const auto& c : atelier.sansAppui) {
    remarques.push_back({0, "ce qui est en " + std::to_string(c[0] - DECALAGE_GRILLE) + " " +
                                std::to_string(c[1] - DECALAGE_GRILLE) + " " + std::to_string(c[2] - DECALAGE_GRILLE) +
                                " ne repose sur aucune boîte (marqué en rouge)"});
  }
  const Regles regles(lu.grille);
  return "\"remarques\": " + RemarquesEnJSON(remarques) + ", \"obstacle\": \"" + EnChaineJSON(ObstacleEvident(regles)) +
         "\"";
}

// A ray from the eye, world coordinates; points along it are origine + t * direction for t > 0.
struct Rayon {
  double origine[3];
  double direction[3];
};

// The ray through the picture's point (x, y from 0 to 1, from the top left), in the basis gluLookAt builds:
// right = forward x up (0, 0, 1), up = right x forward.
Rayon RayonDuPoint(const VueAtelier& camera, double x, double y) {
  Rayon rayon{};
  camera.Oeil(rayon.origine);
  double avant[3], droite[3], haut[3];
  for (int i = 0; i < 3; ++i) avant[i] = camera.cible[i] - rayon.origine[i];
  const double longueur = std::sqrt(avant[0] * avant[0] + avant[1] * avant[1] + avant[2] * avant[2]);
  for (double& a : avant) a /= longueur;
  const double horizontale = std::hypot(avant[0], avant[1]);
  droite[0] = avant[1] / horizontale;
  droite[1] = -avant[0] / horizontale;
  droite[2] = 0.0;
  haut[0] = droite[1] * avant[2] - droite[2] * avant[1];
  haut[1] = droite[2] * avant[0] - droite[0] * avant[2];
  haut[2] = droite[0] * avant[1] - droite[1] * avant[0];
  const double demiHauteur = std::tan(CHAMP * M_PI / 360.0);
  const double u = (2.0 * x - 1.0) * demiHauteur * RAPPORT;
  const double v = (1.0 - 2.0 * y) * demiHauteur;
  for (int i = 0; i < 3; ++i) rayon.direction[i] = avant[i] + u * droite[i] + v * haut[i];
  return rayon;
}

// Where the ray enters the unit box centred on centre: *t along the ray and the axis of the face crossed;
// false when it misses the box or starts inside it.
bool EntreeDansLaBoite(const Rayon& rayon, const double centre[3], double* t, int* axe) {
  double entree = -HUGE_VAL, sortie = HUGE_VAL;
  *axe = -1;
  for (int i = 0; i < 3; ++i) {
    const double bas = centre[i] - 0.5, haut = centre[i] + 0.5;
    if (rayon.direction[i] == 0.0) {
      if (rayon.origine[i] < bas || rayon.origine[i] > haut) return false;
      continue;
    }
    double t1 = (bas - rayon.origine[i]) / rayon.direction[i], t2 = (haut - rayon.origine[i]) / rayon.direction[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > entree) {
      entree = t1;
      *axe = i;
    }
    sortie = std::min(sortie, t2);
    if (entree > sortie) return false;
  }
  *t = entree;
  return *axe >= 0 && entree > 0.0;
}

std::string FaceEnJSON(const int cellule[3], const int normale[3], bool sol) {
  std::ostringstream json;
  json << "{\"case\": [" << cellule[0] << ", " << cellule[1] << ", " << cellule[2] << "], \"normale\": [" << normale[0]
       << ", " << normale[1] << ", " << normale[2] << "]" << (sol ? ", \"sol\": true}" : "}");
  return json.str();
}

// The face the ray through the picture's point meets first: the box's cell and the face's normal, in file
// coordinates; else the floor's cell under the point, marked "sol"; else {}.
std::string Viser(const Atelier& atelier, double x, double y) {
  const Rayon rayon = RayonDuPoint(atelier.camera, x, y);
  double meilleur = HUGE_VAL;
  int cellule[3] = {0, 0, 0}, normale[3] = {0, 0, 0};
  const Niveau& n = *atelier.niveau;
  for (unsigned int b = 0; b < n.GetNombreBoites(); ++b) {
    const Vecteur3D& c = *n.m_boites[b]->m_position;
    const double centre[3] = {c.x, c.y, c.z};
    double t = 0.0;
    int axe = 0;
    if (!EntreeDansLaBoite(rayon, centre, &t, &axe) || t >= meilleur) continue;
    meilleur = t;
    for (int i = 0; i < 3; ++i) {
      cellule[i] = static_cast<int>(centre[i]) - DECALAGE_GRILLE;
      normale[i] = 0;
    }
    normale[axe] = rayon.direction[axe] > 0 ? -1 : 1;
  }
  if (meilleur < HUGE_VAL) return FaceEnJSON(cellule, normale, false);
  // The floor's top, half a cell below the first boxes' centres.
  const double zSol = DECALAGE_GRILLE + Z_SOL + 0.5;
  if (rayon.direction[2] >= 0.0 || rayon.origine[2] <= zSol) return "{}";
  const double t = (zSol - rayon.origine[2]) / rayon.direction[2];
  const int sol[3] = {static_cast<int>(std::lround(rayon.origine[0] + t * rayon.direction[0])) - DECALAGE_GRILLE,
                      static_cast<int>(std::lround(rayon.origine[1] + t * rayon.direction[1])) - DECALAGE_GRILLE,
                      Z_SOL};
  const int haut[3] = {0, 0, 1};
  return FaceEnJSON(sol, haut, true);
}

void DessinerSol(const VueAtelier& camera) {
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3f(0.35f, 0.42f, 0.7f);
  const double z = DECALAGE_GRILLE + Z_SOL + 0.5;
  const double cx = std::floor(camera.cible[0]) + 0.5, cy = std::floor(camera.cible[1]) + 0.5;
  glBegin(GL_LINES);
  for (int i = -DEMI_SOL; i <= DEMI_SOL; ++i) {
    glVertex3f(static_cast<float>(cx + i), static_cast<float>(cy - DEMI_SOL), static_cast<float>(z));
    glVertex3f(static_cast<float>(cx + i), static_cast<float>(cy + DEMI_SOL), static_cast<float>(z));
    glVertex3f(static_cast<float>(cx - DEMI_SOL), static_cast<float>(cy + i), static_cast<float>(z));
    glVertex3f(static_cast<float>(cx + DEMI_SOL), static_cast<float>(cy + i), static_cast<float>(z));
  }
  glEnd();
  glColor3f(1.0f, 1.0f, 1.0f);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
}

// A red wire cube round each cell of sansAppui.
void MarquerSansAppui(const Atelier& atelier) {
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3f(1.0f, 0.25f, 0.2f);
  glBegin(GL_LINES);
  for (const auto& c : atelier.sansAppui) {
    for (int axe = 0; axe < 3; ++axe) {
      for (int coin = 0; coin < 4; ++coin) {
        float a[3], b[3];
        for (int i = 0; i < 3; ++i) {
          const int bit = (i - axe + 3) % 3;  // 0 for the edge's own axis, then the corner's two bits
          const float cote = bit == 0 ? -0.5f : ((coin >> (bit - 1)) & 1) ? 0.5f : -0.5f;
          a[i] = static_cast<float>(c[i]) + cote;
          b[i] = static_cast<float>(c[i]) + (bit == 0 ? 0.5f : cote);
        }
        glVertex3f(a[0], a[1], a[2]);
        glVertex3f(b[0], b[1], b[2]);
      }
    }
  }
  glEnd();
  glColor3f(1.0f, 1.0f, 1.0f);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
}

void Image() {
  Atelier& atelier = *g_atelier;
  const Uint32 temps = LireTicks();
  glClearColor(0.04f, 0.05f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(CHAMP, RAPPORT, PROCHE, LOIN);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  double oeil[3];
  atelier.camera.Oeil(oeil);
  const double* c = atelier.camera.cible;
  gluLookAt(oeil[0], oeil[1], oeil[2], c[0], c[1], c[2], 0.0, 0.0, 1.0);
  DessinerSol(atelier.camera);
  MarquerSansAppui(atelier);
  atelier.niveau->Affiche();
  for (auto& piege : atelier.pieges.liste) {
    piege->Maj(temps);
    piege->Affiche();
  }
  for (auto& cle : atelier.cles.liste) {
    cle->Maj(temps);
    cle->Affiche();
  }
  for (auto& diamant : atelier.diamants.liste) {
    diamant->Maj(temps);
    diamant->Affiche();
  }
  if (atelier.departPose) atelier.ballon->Affiche();
  for (auto& sortie : atelier.sorties.liste) {
    glPushMatrix();
    sortie->Affiche();
    glPopMatrix();
  }
  glFlush();
  SDL_GL_SwapBuffers();
}

}  // namespace

extern "C" {

// Takes the level file's characters as the level being built. A line the game would drop or misread
// refuses the whole text, and the level built so far stays; else answers the lines kept and the checks.
EMSCRIPTEN_KEEPALIVE const char* atelier_charger(const char* texte) {
  Atelier& atelier = *g_atelier;
  const std::string refus = Refus(texte);
  if (!refus.empty()) {
    Ecrire(atelier.texte);
    return Repondre("{\"refus\": \"" + EnChaineJSON(refus) + "\"}");
  }
  if (!Ecrire(texte)) return Repondre("{\"refus\": \"impossible d'écrire le niveau dans la page\"}");
  atelier.texte = texte;
  atelier.niveau = std::make_unique<Niveau>(FICHIER_ATELIER);
  Placer(atelier);
  return Repondre("{\"lignes\": " + LignesEnJSON(LignesGardees(*atelier.niveau, atelier.departPose)) + ", " +
                  Verifications(atelier) + "}");
}

// The camera: lacet and tangage in radians, distance in cells, about the point (x, y, z) of the file.
EMSCRIPTEN_KEEPALIVE void atelier_camera(double lacet, double tangage, double distance, double x, double y, double z) {
  VueAtelier& camera = g_atelier->camera;
  camera.lacet = lacet;
  camera.tangage = tangage;
  camera.distance = distance;
  camera.cible[0] = x + DECALAGE_GRILLE;
  camera.cible[1] = y + DECALAGE_GRILLE;
  camera.cible[2] = z + DECALAGE_GRILLE;
}

// The face under the picture's point (x, y from 0 to 1, from the top left): see Viser.
EMSCRIPTEN_KEEPALIVE const char* atelier_viser(double x, double y) { return Repondre(Viser(*g_atelier, x, y)); }

// The share link of the level being built, or why it has none.
EMSCRIPTEN_KEEPALIVE const char* atelier_lien() {
  const ResultatLien lien = LienNiveau::EncoderTexte(g_atelier->texte);
  return Repondre(lien.valide ? "{\"lien\": \"" + EnChaineJSON(lien.texte) + "\"}"
                              : "{\"erreur\": \"" + EnChaineJSON(lien.erreur) + "\"}");
}

// The level file's lines held by a link, or why it cannot be read.
EMSCRIPTEN_KEEPALIVE const char* atelier_lire_lien(const char* lien) {
  const ResultatLien niveau = LienNiveau::Decoder(lien);
  return Repondre(niveau.valide ? "{\"texte\": \"" + EnChaineJSON(niveau.texte) + "\"}"
                                : "{\"erreur\": \"" + EnChaineJSON(niveau.erreur) + "\"}");
}

EMSCRIPTEN_KEEPALIVE unsigned int atelier_longueur_max_lien() { return LienNiveau::LONGUEUR_MAX; }

}  // extern "C"

int main() {
  OuvrirFenetreDeJeu();
  g_atelier = new Atelier();
  g_atelier->niveau = std::make_unique<Niveau>();
  Placer(*g_atelier);
  EM_ASM({
    if (Module.atelierPret) Module.atelierPret();
  });
  emscripten_set_main_loop(Image, 0, 0);
  return 0;
}
