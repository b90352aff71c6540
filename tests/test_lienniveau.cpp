// The share link: levels packed and read back unchanged, short links, and every damaged or hostile link refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "boite.h"
#include "lienniveau.h"
#include "lignes_niveau.h"
#include "niveau.h"
#include "niveaux_livres.h"

namespace {

// Everything the game reads from a level, as sorted lines in grid indices, to compare two levels.
std::vector<std::string> Description(const Niveau& niveau) {
  std::vector<std::string> lignes;
  // A null b leaves the second vector out. Boxes use this, so two levels whose boxes differ only
  // by their gravity compare equal.
  const auto texte = [](const char* quoi, const Vecteur3D& a, const Vecteur3D* b) {
    std::ostringstream ligne;
    ligne << quoi << " " << a.x << " " << a.y << " " << a.z;
    if (b != nullptr) ligne << " / " << b->x << " " << b->y << " " << b->z;
    return ligne.str();
  };
  for (unsigned int i = 0; i < niveau.GetNombreBoites(); ++i) {
    lignes.push_back(texte("boite", *niveau.m_boites[i]->m_position, nullptr));
  }
  for (unsigned int i = 0; i < niveau.GetNombreSorties(); ++i) {
    lignes.push_back(texte("sortie", *niveau.GetSortie(i), niveau.GetPesenteurSortie(i)));
  }
  for (unsigned int i = 0; i < niveau.GetNombreCles(); ++i) {
    lignes.push_back(texte("cle", *niveau.GetCle(i), niveau.GetPesenteurCle(i)));
  }
  for (unsigned int i = 0; i < niveau.GetNombreJetons(); ++i) {
    lignes.push_back(texte("jeton", *niveau.GetJeton(i), niveau.GetPesenteurJeton(i)));
  }
  for (unsigned int i = 0; i < niveau.GetNombrePieges(); ++i) {
    lignes.push_back(texte("piege", *niveau.GetPiege(i), niveau.GetPesenteurPiege(i)));
  }
  // Sorted because a link may give the objects back in another order than the level file. The
  // start and the heading are added after the sort and so stay the last two lines.
  std::sort(lignes.begin(), lignes.end());
  lignes.push_back(texte("depart", *niveau.GetposBallon(), niveau.GetPesenteur()));
  lignes.push_back(texte("direction", *niveau.GetDirection(), nullptr));
  return lignes;
}

// Goes through the game's own reader, so a text and a level loaded from a file are compared in the
// same grid indices: coordinate 0 in the text is index 100.
std::vector<std::string> DescriptionDuTexte(const std::string& texte) {
  Niveau niveau;
  niveau.LireTexte(texte, Signaleur());
  return Description(niveau);
}

// The ball's line needs the two that follow it: type 3 gives the gravity at the start, here down,
// and type 4 the heading, here +x.
const std::string DEPART = Ligne(TYPE_BALLON, 0, 0, 1) + "3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n";

// A small level to damage: a row of boxes, a key, an exit, the start.
std::string PetitNiveau() {
  std::string texte;
  for (int x = 0; x < 5; ++x) texte += Ligne(TYPE_BOITE, x, 0, 0);
  return texte + Ligne(TYPE_CLE, 2, 0, 1) + Ligne(TYPE_SORTIE, 4, 0, 1) + DEPART;
}

// EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void; the test
// goes on with whatever text came back.
std::string Fragment(const std::string& texte) {
  const ResultatLien lien = LienNiveau::EncoderTexte(texte);
  EXPECT_TRUE(lien.valide) << lien.erreur;
  return lien.texte;
}

// The test's own packing of raw bytes, written from the format rather than from the game's code, to
// forge links the game's encoder would never write.
std::uint32_t Crc32(const std::vector<std::uint8_t>& octets) {
  // The usual reflected CRC-32, one table entry for each byte value. The register starts at all
  // ones and is inverted at the end; the nine characters "123456789" give 0xCBF43926, which is a
  // quick check after a change here.
  std::uint32_t table[256];
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t o : octets) crc = table[(crc ^ o) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// The checksum covers the packed bytes alone and follows them, high byte first. The version
// character stays outside it, so a link can carry another version and still have a matching
// checksum.
std::string Forger(std::vector<std::uint8_t> octets, char version = '1') {
  const std::uint32_t crc = Crc32(octets);
  for (int d = 24; d >= 0; d -= 8) octets.push_back(static_cast<std::uint8_t>(crc >> d));
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string texte = std::string("niveau=") + version;
  // Three bytes make four characters of 6 bits, and a short last group is filled with zero bits
  // and written without padding: 1 byte gives 2 characters, 2 bytes give 3. The single byte 0xFF
  // becomes the block 0xFF0000, then the indices 63 and 48, so "_w".
  for (size_t i = 0; i < octets.size(); i += 3) {
    const size_t reste = std::min<size_t>(3, octets.size() - i);
    std::uint32_t bloc = 0;
    for (size_t j = 0; j < 3; ++j) bloc = (bloc << 8) | (j < reste ? octets[i + j] : 0);
    for (size_t j = 0; j <= reste; ++j) texte += alphabet[(bloc >> (18 - 6 * j)) & 0x3F];
  }
  return texte;
}

// Varint bytes: 7 bits a byte, low bits first.
std::vector<std::uint8_t> Entier(unsigned long long n) {
  std::vector<std::uint8_t> octets;
  // The body runs at least once, so 0 still takes one byte. The high bit says that another byte
  // follows: 300 is written 0xAC 0x02, that is 44 with the high bit set, then 2 * 128.
  do {
    octets.push_back(static_cast<std::uint8_t>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0)));
    n >>= 7;
  } while (n != 0);
  return octets;
}

// Joins packed parts in reading order. The left side is taken by value, so the shared constants
// stay as they are when a forged link starts from one of them.
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Packed level parts: boxes along x, the start on (100, 100, 101) down heading +x, then objects.
const std::vector<std::uint8_t> UNE_BOITE =
    std::vector<std::uint8_t>{0} + Entier(1) + Entier((100LL * 200 + 100) * 200 + 100) + Entier(0);
// The last byte holds two axes, gravity * 6 + heading, each numbered 0 to 5 in the order +x -x +y
// -y +z -z. Here 5 is down and 0 is +x, so the byte is 30, and the largest value with a known
// gravity is 35.
const std::vector<std::uint8_t> DEPART_OCTETS = {100, 100, 101, 5 * 6 + 0};
// One count for each kind of object, exits first and keys second; a kind whose count is 0 has no
// bytes after it.
const std::vector<std::uint8_t> SANS_OBJETS = {0, 0, 0, 0};
// One key on (102, 100, 101), gravity down, and one exit on (103, 100, 101).
const std::vector<std::uint8_t> CLE_ET_SORTIE = {1, 103, 100, 101, 5, 1, 102, 100, 101, 5, 0, 0};

TEST(LienNiveau, LesNiveauxLivresReviennentTelsQuels) {
  for (const char* fichier : FICHIERS_NIVEAUX_LIVRES) {
    Niveau niveau;
    ASSERT_TRUE(niveau.LireFichier(fichier, Signaleur())) << fichier;
    const ResultatLien lien = LienNiveau::Encoder(niveau);
    ASSERT_TRUE(lien.valide) << fichier << ": " << lien.erreur;
    EXPECT_LE(lien.texte.size(), LienNiveau::LONGUEUR_MAX) << fichier;
    // The link is read from inside a whole address, as a player would paste it, so the decoder has
    // to find the prefix after the "#".
    const ResultatLien relu = LienNiveau::Decoder("https://exemple.org/virelune/#" + lien.texte);
    ASSERT_TRUE(relu.valide) << fichier << ": " << relu.erreur;
    EXPECT_EQ(DescriptionDuTexte(relu.texte), Description(niveau)) << fichier;
    std::printf("%s : lien de %zu caractères, %u boîtes\n", fichier, lien.texte.size(), niveau.GetNombreBoites());
  }
}

// Every capacity filled, the boxes scattered over the whole grid: the worst case of the packing.
TEST(LienNiveau, UnNiveauPleinTientDansLaLongueurPromise) {
  // A fixed seed: a failure comes back with the same level on the next run with the same standard
  // library.
  std::mt19937 alea(31);
  // Coordinates -100 to 99 are the grid indices 0 to 199, so the edges of the grid are drawn too.
  std::uniform_int_distribution<int> coordonnee(-100, 99);
  std::uniform_int_distribution<int> axe(0, 5);
  const int axes[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Shared by all the calls of ajoute, so a cell never gets two of the things it draws, which the
  // encoder would refuse.
  std::set<std::tuple<int, int, int>> prises;
  std::string texte;
  const auto ajoute = [&](int type, unsigned int nombre) {
    // The counter moves only when the cell drawn was free, so exactly `nombre` lines are added.
    // With 8,000,000 cells for a few hundred things, a second draw is rare.
    for (unsigned int i = 0; i < nombre;) {
      const int x = coordonnee(alea), y = coordonnee(alea), z = coordonnee(alea);
      if (!prises.insert({x, y, z}).second) continue;
      const int* g = axes[axe(alea)];
      texte += Ligne(type, x, y, z, g[0], g[1], g[2]);
      ++i;
    }
  };
  ajoute(TYPE_BOITE, MAX_BOITES);
  ajoute(TYPE_SORTIE, MAX_SORTIES);
  ajoute(TYPE_CLE, MAX_CLES);
  ajoute(TYPE_JETON, MAX_JETONS);
  ajoute(TYPE_PIEGE, MAX_PIEGES);
  // A start in a corner, indices 199 0 199, with gravity along +y and heading -z, so that other
  // axes than the usual down and +x are packed.
  texte += Ligne(TYPE_BALLON, 99, -100, 99) + "3 0 1 0 0 0 0\n4 0 0 -1 0 0 0\n";
  const std::string fragment = Fragment(texte);
  std::printf("niveau plein, boîtes au hasard : lien de %zu caractères\n", fragment.size());
  EXPECT_LE(fragment.size(), LienNiveau::LONGUEUR_MAX);
  const ResultatLien relu = LienNiveau::Decoder(fragment);
  ASSERT_TRUE(relu.valide) << relu.erreur;
  EXPECT_EQ(DescriptionDuTexte(relu.texte), DescriptionDuTexte(texte));
}

// The packing follows the level's shape: a hundred boxes in a floor or a wall, whichever way it stands,
// take under a third of the 400 characters their cells alone would take written out byte by byte.
TEST(LienNiveau, UnPlancherTientEnPeuDeCaracteres) {
  // 0 lays the boxes flat in x and y, 1 stands them in x and z, 2 in y and z. A packing that found
  // runs along one axis only would pass some of them and fail the others.
  for (int sens = 0; sens < 3; ++sens) {
    std::string texte;
    for (int a = 0; a < 10; ++a) {
      for (int b = 0; b < 10; ++b) {
        texte += sens == 0   ? Ligne(TYPE_BOITE, a, b, 0)
                 : sens == 1 ? Ligne(TYPE_BOITE, b, 0, a)
                             : Ligne(TYPE_BOITE, 0, a, b);
      }
    }
    // Boxes reach z = 9 at most, so z = 11 is free in all three layouts and the same objects serve
    // each of them.
    texte += Ligne(TYPE_CLE, 3, 3, 11) + Ligne(TYPE_SORTIE, 5, 5, 11) + Ligne(TYPE_BALLON, 0, 0, 11) +
             "3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n";
    const std::string fragment = Fragment(texte);
    EXPECT_LE(fragment.size(), 120u) << "plancher " << sens << " : " << fragment;
  }
}

// A link shared by the first version keeps its level: docs/exemple.lvl, encoded once and written here.
TEST(LienNiveau, UnLienDejaPartageGardeSonNiveau) {
  // Kept as a literal and not made by the encoder: if the encoder and the decoder changed format
  // together, the round trips above would still pass and this one would fail. It must not be
  // regenerated to make the test pass.
  const ResultatLien relu = LienNiveau::Decoder("niveau=1AAeEr_UBBL-4AgC_uAIAZGRlHgFoZGcFAWZkZQUBZ2RmAAABewdO");
  ASSERT_TRUE(relu.valide) << relu.erreur;
  Niveau exemple;
  ASSERT_TRUE(exemple.LireFichier("docs/exemple.lvl", Signaleur()));
  EXPECT_EQ(DescriptionDuTexte(relu.texte), Description(exemple));
}

TEST(LienNiveau, ReconnaitUnLienParSonPrefixe) {
  EXPECT_TRUE(LienNiveau::EstUnLien("niveau=1ABC"));
  EXPECT_TRUE(LienNiveau::EstUnLien("https://exemple.org/jeu/index.html#niveau=1ABC"));
  EXPECT_FALSE(LienNiveau::EstUnLien("data/niveaux/niveau1.lvl"));
  // The prefix counts at the start of the text or after a "#", not in the middle of a file name.
  EXPECT_FALSE(LienNiveau::EstUnLien("mon-niveau=1.lvl"));
}

struct LienRefuse {
  const char* nom;
  // A std::string because one case holds a zero byte, where a char pointer would end the link.
  std::string lien;
  const char* message;  // a part of the message the player reads
};

std::string SansLaFin(const std::string& texte, size_t n) { return texte.substr(0, texte.size() - n); }

// Always a real change, and to another letter of the alphabet, so the link is refused for its
// content and not for a forbidden character. `position` must lie inside the text.
std::string UnCaractereChange(std::string texte, size_t position) {
  texte[position] = texte[position] == 'A' ? 'B' : 'A';
  return texte;
}

TEST(LienNiveau, RefuseLesLiensAbimesOuHostiles) {
  const std::string bon = Fragment(PetitNiveau());
  // Drops the prefix and the version digit, so that the same good body can be given another
  // version.
  const std::string corps = bon.substr(std::string(LienNiveau::PREFIXE).size() + 1);
  const std::vector<std::uint8_t> boitesEnX = std::vector<std::uint8_t>{0} + Entier(2);
  // The forged links have a matching checksum, so they get past it to the check each one is meant
  // for. The cell number is (z * 200 + y) * 200 + x: 200 * 200 * 200 is the first one past the
  // grid, index 0 0 200, reported as -100 -100 100. The start byte 36 would be gravity 6, one past
  // the last axis. Positions in messages count from 1: the "*" of "niveau=1AB*CD" is the 11th
  // character.
  const std::vector<LienRefuse> cas = {
      {"pas un lien", "bonjour", "n'est pas un lien"},
      {"vide", "niveau=", "incomplet"},
      {"caractere interdit", "niveau=1AB*CD", "caractère interdit à la position 11"},
      {"espace", SansLaFin(bon, 3) + " " + bon.substr(bon.size() - 3), "caractère interdit"},
      {"octet nul", SansLaFin(bon, 2) + std::string(1, '\0') + "A", "caractère interdit"},
      {"tronque", SansLaFin(bon, 5), "incomplet"},
      {"tronque d'un caractere", SansLaFin(bon, 1), "incomplet"},
      {"abime", UnCaractereChange(bon, 12), "incomplet ou abîmé"},
      {"version inconnue", "niveau=2" + corps, "autre version du jeu (version 2)"},
      {"version ancienne", "niveau=0" + corps, "autre version du jeu (version 0)"},
      {"trop long", "niveau=1" + std::string(100000, 'A'), "trop long"},
      {"bombe de boites", Forger(std::vector<std::uint8_t>{0} + Entier(1000000000)), "annonce 1000000000 boîtes"},
      {"bombe dans une suite", Forger(boitesEnX + Entier(0) + Entier(1ULL << 34)), "incomplet"},
      {"entier sans fin", Forger(boitesEnX + std::vector<std::uint8_t>(8, 0xFF)), "incomplet"},
      {"trop de boites", Forger(std::vector<std::uint8_t>{0} + Entier(MAX_BOITES + 1)), "au plus 249"},
      {"trop de cles", Forger(UNE_BOITE + DEPART_OCTETS + std::vector<std::uint8_t>{0} + Entier(MAX_CLES + 1)),
       "annonce 6 clés ; un niveau en tient au plus 5"},
      {"boite hors de la grille",
       Forger(std::vector<std::uint8_t>{0} + Entier(1) + Entier(200LL * 200 * 200) + Entier(0) + DEPART_OCTETS +
              SANS_OBJETS),
       "hors de la grille (-100 -100 100)"},
      {"cle hors de la grille",
       Forger(UNE_BOITE + DEPART_OCTETS + std::vector<std::uint8_t>{0, 1, 250, 100, 101, 5, 0, 0}),
       "hors de la grille (150 0 1)"},
      {"depart hors de la grille", Forger(UNE_BOITE + std::vector<std::uint8_t>{100, 100, 201, 30} + SANS_OBJETS),
       "hors de la grille (0 0 101)"},
      {"pesanteur inconnue", Forger(UNE_BOITE + std::vector<std::uint8_t>{100, 100, 101, 36} + SANS_OBJETS),
       "incomplet"},
      {"cle sur une boite", Forger(UNE_BOITE + DEPART_OCTETS + std::vector<std::uint8_t>{0, 1, 100, 100, 100, 5, 0, 0}),
       "deux choses dans la case 0 0 0"},
      {"octets en trop", Forger(UNE_BOITE + DEPART_OCTETS + CLE_ET_SORTIE + std::vector<std::uint8_t>{7}), "incomplet"},
      {"axe inconnu", Forger(std::vector<std::uint8_t>{3} + Entier(0) + DEPART_OCTETS + SANS_OBJETS), "incomplet"},
  };
  for (const LienRefuse& c : cas) {
    const ResultatLien resultat = LienNiveau::Decoder(c.lien);
    EXPECT_FALSE(resultat.valide) << c.nom;
    EXPECT_NE(resultat.erreur.find(c.message), std::string::npos) << c.nom << ": " << resultat.erreur;
    // A refused link leaves no text at all, so no part of a level can be loaded from it.
    EXPECT_TRUE(resultat.texte.empty()) << c.nom;
  }
  // The forgery itself is sound: the same bytes with nothing wrong make a good link.
  const ResultatLien forge = LienNiveau::Decoder(Forger(UNE_BOITE + DEPART_OCTETS + CLE_ET_SORTIE));
  ASSERT_TRUE(forge.valide) << forge.erreur;
  // The objects come back as exits, then keys, then the start, whatever their order in the level
  // first shared. Index 103 100 101 is written 3 0 1.
  EXPECT_EQ(forge.texte, Ligne(TYPE_BOITE, 0, 0, 0, 0, 0, 0) + Ligne(TYPE_SORTIE, 3, 0, 1) + Ligne(TYPE_CLE, 2, 0, 1) +
                             Ligne(TYPE_BALLON, 0, 0, 1, 0, 0, 0) + "3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n");
}

struct NiveauRefuse {
  const char* nom;
  std::string texte;
  const char* message;
};

TEST(LienNiveau, RefuseDePartagerCeQuUnLienNePeutTenir) {
  // Each of these has no packed form: an object's gravity is stored as one of six axes, so 0 0 -2,
  // though it points down, cannot be kept, and the message names the cell so that the player can
  // find the object.
  const std::vector<NiveauRefuse> cas = {
      {"pesanteur d'objet", Ligne(TYPE_BOITE, 0, 0, 0) + Ligne(TYPE_CLE, 0, 0, 1, 0, 0, -2) + DEPART,
       "l'objet de la case 0 0 1 doit avoir une pesanteur qui suit un axe"},
      {"sans depart", Ligne(TYPE_BOITE, 0, 0, 0), "pesanteur et la direction du départ"},
      {"deux boites", Ligne(TYPE_BOITE, 1, 2, 3) + Ligne(TYPE_BOITE, 1, 2, 3) + DEPART,
       "deux boîtes dans la case 1 2 3"},
      {"cle sur une boite", Ligne(TYPE_BOITE, 1, 2, 3) + Ligne(TYPE_CLE, 1, 2, 3) + DEPART,
       "deux choses dans la case 1 2 3"},
  };
  for (const NiveauRefuse& c : cas) {
    const ResultatLien resultat = LienNiveau::EncoderTexte(c.texte);
    EXPECT_FALSE(resultat.valide) << c.nom;
    EXPECT_NE(resultat.erreur.find(c.message), std::string::npos) << c.nom << ": " << resultat.erreur;
  }
}

}  // namespace
