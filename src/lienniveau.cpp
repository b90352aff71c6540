// Packing a level into a share link and reading it back: runs of boxes, objects on their faces, a CRC-32.
#include "lienniveau.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "boite.h"
#include "niveau.h"

// Turns a level into the text of a share link and a link back into level-file lines. Encoding
// writes the boxes, the start and the objects into one byte vector, appends a CRC-32 and spells
// the result in base64url. Decoding undoes these steps in reverse order, fills a Contenu, prints
// it as level lines and has Niveau read them. Each writing helper has a reading twin that must
// keep the same byte order. Failures travel as a French sentence through an erreur pointer and end
// in a ResultatLien. Encoding finishes by decoding its own output, so both directions obey one set
// of rules.
const char* const LienNiveau::PREFIXE = "niveau=";

namespace {

using Octets = std::vector<std::uint8_t>;

// Gravities and directions as the link writes them: the six axis vectors, by their index here.
struct Axe {
  int x, y, z;
};
// The position in this table is what a link stores, so reordering the entries would change the
// meaning of links already shared. Gravity (0, 0, -1) is stored as 5, for instance.
const Axe AXES[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
// Must equal the number of entries in AXES: the readers use it to reject an index before it
// reaches the table.
const unsigned int NOMBRE_AXES = 6;

// A varint holds 7 bits a byte; five bytes reach past any cell key and any count.
const unsigned int OCTETS_PAR_ENTIER_AU_PLUS = 5;
const unsigned int OCTETS_CONTROLE = 4;
const char* const ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The objects a level lists, in the order the link writes them.
struct Espece {
  int type;
  unsigned int capacite;
  const char* nom;  // plural, for the messages
};
// The row order is part of the link format. OctetsDesObjets builds its own list of the same kinds
// and has to follow this order, because no type code is written beside the counts.
const Espece ESPECES[] = {{TYPE_SORTIE, MAX_SORTIES, "sorties"},
                          {TYPE_CLE, MAX_CLES, "clés"},
                          {TYPE_JETON, MAX_JETONS, "diamants"},
                          {TYPE_PIEGE, MAX_PIEGES, "pièges"}};

struct Cellule {
  int x, y, z;  // grid indices
};

struct Objet {
  Cellule cellule;
  unsigned int pesenteur;  // index into AXES
};

// A level as the link holds it, every cell in grid indices.
struct Contenu {
  std::vector<Cellule> boites;
  Cellule depart;
  unsigned int pesenteurDepart, directionDepart;
  // objets[e] holds the objects of the kind described by ESPECES[e].
  std::vector<Objet> objets[std::size(ESPECES)];
};

// Bitwise CRC-32, low bit first. The expression 0u - (crc & 1u) is all ones when the low bit is
// set and zero otherwise, so the polynomial is applied without a branch. An empty vector gives 0.
std::uint32_t Crc32(const Octets& octets) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t octet : octets) {
    crc ^= octet;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Low 7 bits first, with the top bit set on each byte that has a successor. 300 becomes 0xAC 0x02:
// the first byte keeps the low 7 bits (0x2C) plus 0x80, and 300 >> 7 leaves 2. Zero still takes
// one byte.
void EcrireEntier(Octets* octets, unsigned long long valeur) {
  while (valeur >= 0x80) {
    octets->push_back(static_cast<std::uint8_t>(valeur | 0x80));
    valeur >>= 7;
  }
  octets->push_back(static_cast<std::uint8_t>(valeur));
}

// The key of a cell when the runs go along axe: that axis varies fastest.
long long Cle(const Cellule& c, unsigned int axe) {
  const int coord[3] = {c.x, c.y, c.z};
  // For axe 1 this gives (x * TAILLE_GRILLE + z) * TAILLE_GRILLE + y. The last cell of one row and
  // the first of the next have consecutive keys, so a run may continue across rows. The cast comes
  // first so that the products are computed in long long.
  return (static_cast<long long>(coord[(axe + 2) % 3]) * TAILLE_GRILLE + coord[(axe + 1) % 3]) * TAILLE_GRILLE +
         coord[axe];
}

// Inverse of Cle for the same axe, provided each coordinate lies between 0 and TAILLE_GRILLE - 1;
// the axis must therefore travel with the keys.
Cellule CelluleDeCle(long long cle, unsigned int axe) {
  long long coord[3];
  coord[axe] = cle % TAILLE_GRILLE;
  coord[(axe + 1) % 3] = (cle / TAILLE_GRILLE) % TAILLE_GRILLE;
  coord[(axe + 2) % 3] = cle / (static_cast<long long>(TAILLE_GRILLE) * TAILLE_GRILLE);
  return {static_cast<int>(coord[0]), static_cast<int>(coord[1]), static_cast<int>(coord[2])};
}

// The boxes as runs of consecutive keys: the gap since the last run, then the run's length less one.
// Sorted keys, none repeated.
Octets Suites(const std::vector<long long>& cles) {
  // Keys 5, 6, 7, 10 give the bytes 5, 2, 2, 0: a gap of 5 then three boxes, a gap of 2 counted
  // from key 8, then one box. A repeated key would make the gap -1, which turns into a huge
  // unsigned number, hence the precondition.
  Octets octets;
  long long suivante = 0;  // the key just after the last run
  for (size_t i = 0; i < cles.size();) {
    size_t fin = i + 1;
    while (fin < cles.size() && cles[fin] == cles[fin - 1] + 1) ++fin;
    EcrireEntier(&octets, static_cast<unsigned long long>(cles[i] - suivante));
    EcrireEntier(&octets, fin - i - 1);
    suivante = cles[fin - 1] + 1;
    i = fin;
  }
  return octets;
}

void EcrireCellule(Octets* octets, const Cellule& c) {
  octets->push_back(static_cast<std::uint8_t>(c.x));
  octets->push_back(static_cast<std::uint8_t>(c.y));
  octets->push_back(static_cast<std::uint8_t>(c.z));
}

std::string Base64Url(const Octets& octets) {
  std::string texte;
  unsigned int reserve = 0, bits = 0;
  for (std::uint8_t octet : octets) {
    // Old bits are left to shift out of the top of reserve: at most 13 low bits still matter here,
    // 5 waiting and 8 new.
    reserve = (reserve << 8) | octet;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      texte += ALPHABET[(reserve >> bits) & 0x3F];
    }
  }
  // The 2 or 4 bits left over are padded with zeros on the right to make a last character. The
  // single byte 0xFF becomes "_w": 63, then binary 11 shifted to 48.
  if (bits > 0) texte += ALPHABET[(reserve << (6 - bits)) & 0x3F];
  return texte;
}

ResultatLien Refus(const std::string& erreur) { return {false, std::string(), erreur}; }

std::string Nombre(long long n) { return std::to_string(n); }

std::string CaseDuFichier(const Cellule& c) {
  // Back from grid indices to the coordinates a level file uses, so that messages and generated
  // lines name a cell the same way.
  return Nombre(c.x - DECALAGE_GRILLE) + " " + Nombre(c.y - DECALAGE_GRILLE) + " " + Nombre(c.z - DECALAGE_GRILLE);
}

// The bytes of a link, read front to back; every read past the end marks the link as cut short.
class LectureOctets {
 public:
  // Keeps a reference, not a copy: the vector must outlive the reader and stay unchanged while it
  // is read.
  explicit LectureOctets(const Octets& octets) : m_octets(octets) {}

  bool Octet(unsigned int* valeur) {
    if (m_position >= m_octets.size()) return false;
    *valeur = m_octets[m_position++];
    return true;
  }

  // Reads what EcrireEntier wrote. A fifth byte that still announces a successor is refused, so
  // the result stays below 2^35 and fits a signed long long.
  bool Entier(unsigned long long* valeur) {
    *valeur = 0;
    for (unsigned int i = 0; i < OCTETS_PAR_ENTIER_AU_PLUS; ++i) {
      unsigned int octet = 0;
      if (!Octet(&octet)) return false;
      *valeur |= static_cast<unsigned long long>(octet & 0x7F) << (7 * i);
      if ((octet & 0x80) == 0) return true;
    }
    return false;
  }

  bool Cellule3(Cellule* c) {
    unsigned int x = 0, y = 0, z = 0;
    if (!Octet(&x) || !Octet(&y) || !Octet(&z)) return false;
    *c = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)};
    return true;
  }

  bool Fini() const { return m_position == m_octets.size(); }

 private:
  const Octets& m_octets;
  size_t m_position = 0;
};

const char* const TRONQUE = "ce lien est incomplet ou abîmé : recopiez-le en entier";

bool LireBoites(LectureOctets* lecture, Contenu* contenu, std::string* erreur) {
  unsigned int axe = 0;
  unsigned long long nombre = 0;
  // axe is checked here because CelluleDeCle uses it as an array index.
  if (!lecture->Octet(&axe) || axe > 2 || !lecture->Entier(&nombre)) {
    *erreur = TRONQUE;
    return false;
  }
  // Refused before a single box is made: a link cannot ask for more than a level holds.
  if (nombre > MAX_BOITES) {
    *erreur = "ce lien annonce " + Nombre(static_cast<long long>(nombre)) + " boîtes ; un niveau en tient au plus " +
              Nombre(MAX_BOITES);
    return false;
  }
  long long suivante = 0;
  while (contenu->boites.size() < nombre) {
    unsigned long long ecart = 0, longueur = 0;
    // The stored length is one less than the run's, so it must be strictly below the number of
    // boxes still expected. With 5 announced and 3 read, 0 or 1 passes and 2 is refused. The loop
    // condition keeps the subtraction from wrapping.
    if (!lecture->Entier(&ecart) || !lecture->Entier(&longueur) || longueur >= nombre - contenu->boites.size()) {
      *erreur = TRONQUE;
      return false;
    }
    // Mirrors Suites: the bytes 5, 2, 2, 0 give keys 5 to 7, set suivante to 8, then give key 10.
    const long long debut = suivante + static_cast<long long>(ecart);
    for (unsigned long long i = 0; i <= longueur; ++i) {
      contenu->boites.push_back(CelluleDeCle(debut + static_cast<long long>(i), axe));
    }
    suivante = debut + static_cast<long long>(longueur) + 1;
  }
  return true;
}

bool LireDepart(LectureOctets* lecture, Contenu* contenu) {
  unsigned int axes = 0;
  // One byte carries both vectors as gravity * 6 + direction, so valid values stop at 35. For
  // example 30 means gravity 5 and direction 0.
  if (!lecture->Cellule3(&contenu->depart) || !lecture->Octet(&axes) || axes >= NOMBRE_AXES * NOMBRE_AXES) {
    return false;
  }
  contenu->pesenteurDepart = axes / NOMBRE_AXES;
  contenu->directionDepart = axes % NOMBRE_AXES;
  return true;
}

bool LireObjets(LectureOctets* lecture, Contenu* contenu, std::string* erreur) {
  for (size_t e = 0; e < std::size(ESPECES); ++e) {
    unsigned long long nombre = 0;
    if (!lecture->Entier(&nombre)) {
      *erreur = TRONQUE;
      return false;
    }
    // Checked before the loop, so an announced count above the capacity adds no object of that
    // kind.
    if (nombre > ESPECES[e].capacite) {
      *erreur = "ce lien annonce " + Nombre(static_cast<long long>(nombre)) + " " + ESPECES[e].nom +
                " ; un niveau en tient au plus " + Nombre(ESPECES[e].capacite);
      return false;
    }
    for (unsigned long long i = 0; i < nombre; ++i) {
      Objet objet{};
      if (!lecture->Cellule3(&objet.cellule) || !lecture->Octet(&objet.pesenteur) || objet.pesenteur >= NOMBRE_AXES) {
        *erreur = TRONQUE;
        return false;
      }
      contenu->objets[e].push_back(objet);
    }
  }
  return true;
}

bool LireContenu(const Octets& octets, Contenu* contenu, std::string* erreur) {
  LectureOctets lecture(octets);
  if (!LireBoites(&lecture, contenu, erreur)) return false;
  if (!LireDepart(&lecture, contenu)) {
    *erreur = TRONQUE;
    return false;
  }
  if (!LireObjets(&lecture, contenu, erreur)) return false;
  // Bytes left after the last object mean that the content does not match its own counts, so the
  // link is refused even though its checksum agreed.
  if (!lecture.Fini()) {
    *erreur = TRONQUE;
    return false;
  }
  return true;
}

std::string Ligne(int type, const Cellule& c, const Axe& pesenteur) {
  return Nombre(type) + " " + CaseDuFichier(c) + " " + Nombre(pesenteur.x) + " " + Nombre(pesenteur.y) + " " +
         Nombre(pesenteur.z) + "\n";
}

std::string LigneVecteur(int type, const Axe& axe) {
  return Nombre(type) + " " + Nombre(axe.x) + " " + Nombre(axe.y) + " " + Nombre(axe.z) + " 0 0 0\n";
}

// The level file's lines: the boxes, the objects, then the start.
std::string TexteDuContenu(const Contenu& contenu) {
  const Axe nul{0, 0, 0};
  std::string texte;
  // Boxes have no gravity of their own, so their three gravity fields are written as zeros.
  for (const Cellule& boite : contenu.boites) texte += Ligne(TYPE_BOITE, boite, nul);
  for (size_t e = 0; e < std::size(ESPECES); ++e) {
    for (const Objet& objet : contenu.objets[e]) texte += Ligne(ESPECES[e].type, objet.cellule, AXES[objet.pesenteur]);
  }
  texte += Ligne(TYPE_BALLON, contenu.depart, nul);
  texte += LigneVecteur(TYPE_PESENTEUR, AXES[contenu.pesenteurDepart]);
  texte += LigneVecteur(TYPE_DIRECTION, AXES[contenu.directionDepart]);
  return texte;
}

std::string NomDuType(int type) {
  if (type == TYPE_BOITE) return "boîtes";
  for (const Espece& espece : ESPECES) {
    if (espece.type == type) return espece.nom;
  }
  return "lignes";
}

// The reader's first report on a link's lines, as the player reads it.
std::string MessageDuLecteur(const SignalementLigne& s) {
  const std::string cellule = Nombre(s.x) + " " + Nombre(s.y) + " " + Nombre(s.z);
  switch (s.motif) {
    case MotifSignalement::HorsDeLaGrille: return "ce lien place une case hors de la grille (" + cellule + ")";
    case MotifSignalement::PlafondAtteint:
      return "ce lien a trop de " + NomDuType(s.type) + " : un niveau en tient au plus " + Nombre(s.plafond);
    case MotifSignalement::CaseRecouverte: return "ce lien met deux choses dans la case " + cellule;
    default: return TRONQUE;
  }
}

// Reads the lines with the game's own reader: the link is good only if the reader has nothing to say.
bool LuSansRemarque(const std::string& texte, std::string* erreur) {
  Niveau niveau;
  bool signale = false;
  // Only the first report becomes the message; later ones leave it alone, and a single one is
  // enough to refuse the text.
  niveau.LireTexte(texte, [&](const SignalementLigne& s) {
    if (!signale) *erreur = MessageDuLecteur(s);
    signale = true;
  });
  return !signale;
}

// decalage: the characters of the fragment before texte, so that the message counts from its start.
bool DecoderBase64Url(const std::string& texte, size_t decalage, Octets* octets, std::string* erreur) {
  unsigned int reserve = 0, bits = 0;
  for (size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    // strchr also matches the terminating zero of ALPHABET, so a zero character has to be ruled
    // out first or it would count as index 64.
    const char* trouve = c == '\0' ? nullptr : std::strchr(ALPHABET, c);
    if (trouve == nullptr) {
      *erreur =
          "ce lien contient un caractère interdit à la position " + Nombre(static_cast<long long>(decalage + i) + 1);
      return false;
    }
    reserve = (reserve << 6) | static_cast<unsigned int>(trouve - ALPHABET);
    bits += 6;
    // A byte is emitted as soon as 8 bits are waiting. Fewer than 8 bits left at the end are the
    // encoder's padding and are dropped: "_w" supplies 12 bits, giving 0xFF and 4 spare ones.
    if (bits >= 8) {
      bits -= 8;
      octets->push_back(static_cast<std::uint8_t>(reserve >> bits));
    }
  }
  return true;
}

// The part of a link after its prefix; empty when there is no prefix.
std::string Charge(const std::string& lien) {
  const std::string prefixe = LienNiveau::PREFIXE;
  if (lien.compare(0, prefixe.size(), prefixe) == 0) return lien.substr(prefixe.size());
  const size_t diese = lien.find(std::string("#") + prefixe);
  if (diese == std::string::npos) return std::string();
  // The extra 1 skips the '#', which is not part of PREFIXE.
  return lien.substr(diese + 1 + prefixe.size());
}

// The comparison is exact: a vector that is slightly tilted or not of unit length has no index,
// and the caller refuses the level.
bool IndexAxe(const Vecteur3D& v, unsigned int* index) {
  for (unsigned int i = 0; i < NOMBRE_AXES; ++i) {
    if (v.x == static_cast<float>(AXES[i].x) && v.y == static_cast<float>(AXES[i].y) &&
        v.z == static_cast<float>(AXES[i].z)) {
      *index = i;
      return true;
    }
  }
  return false;
}

Cellule CelluleDe(const Vecteur3D& v) { return {IndiceDeCase(v.x), IndiceDeCase(v.y), IndiceDeCase(v.z)}; }

// The boxes' bytes along the axis that packs them shortest, the axis first.
bool OctetsDesBoites(const Niveau& niveau, Octets* octets, std::string* erreur) {
  Octets meilleurs;
  for (unsigned int axe = 0; axe < 3; ++axe) {
    std::vector<long long> cles;
    for (unsigned int i = 0; i < niveau.GetNombreBoites(); ++i) {
      cles.push_back(Cle(CelluleDe(*niveau.m_boites[i]->m_position), axe));
    }
    std::sort(cles.begin(), cles.end());
    // After sorting, two boxes in one cell are neighbours. They must be caught before Suites,
    // which needs distinct keys.
    const auto double_ = std::adjacent_find(cles.begin(), cles.end());
    if (double_ != cles.end()) {
      *erreur = "deux boîtes dans la case " + CaseDuFichier(CelluleDeCle(*double_, axe));
      return false;
    }
    Octets essai{static_cast<std::uint8_t>(axe)};
    EcrireEntier(&essai, cles.size());
    const Octets suites = Suites(cles);
    essai.insert(essai.end(), suites.begin(), suites.end());
    // Strictly shorter, so a tie keeps the lowest axis and the same level gives the same bytes. A
    // level without boxes is stored as axis 0 and count 0.
    if (meilleurs.empty() || essai.size() < meilleurs.size()) meilleurs = essai;
  }
  octets->insert(octets->end(), meilleurs.begin(), meilleurs.end());
  return true;
}

bool OctetsDuDepart(const Niveau& niveau, Octets* octets, std::string* erreur) {
  unsigned int pesenteur = 0, direction = 0;
  if (!IndexAxe(*niveau.GetPesenteur(), &pesenteur) || !IndexAxe(*niveau.GetDirection(), &direction)) {
    *erreur = "la pesanteur et la direction du départ doivent suivre un axe";
    return false;
  }
  EcrireCellule(octets, CelluleDe(*niveau.GetposBallon()));
  octets->push_back(static_cast<std::uint8_t>(pesenteur * NOMBRE_AXES + direction));
  return true;
}

// Pairs a count with the two Niveau getters for one kind of object, so that a single loop can
// write all four kinds.
struct ListeDuNiveau {
  unsigned int nombre;
  Vecteur3D* (Niveau::*position)(unsigned int) const;
  Vecteur3D* (Niveau::*pesenteur)(unsigned int) const;
};

bool OctetsDesObjets(const Niveau& niveau, Octets* octets, std::string* erreur) {
  // Same order as ESPECES, which LireObjets walks when reading; a kind added or moved in one place
  // must be changed in the other.
  const ListeDuNiveau listes[] = {
      {niveau.GetNombreSorties(), &Niveau::GetSortie, &Niveau::GetPesenteurSortie},
      {niveau.GetNombreCles(), &Niveau::GetCle, &Niveau::GetPesenteurCle},
      {niveau.GetNombreJetons(), &Niveau::GetJeton, &Niveau::GetPesenteurJeton},
      {niveau.GetNombrePieges(), &Niveau::GetPiege, &Niveau::GetPesenteurPiege},
  };
  for (const ListeDuNiveau& liste : listes) {
    EcrireEntier(octets, liste.nombre);
    for (unsigned int i = 0; i < liste.nombre; ++i) {
      const Cellule cellule = CelluleDe(*(niveau.*liste.position)(i));
      unsigned int pesenteur = 0;
      if (!IndexAxe(*(niveau.*liste.pesenteur)(i), &pesenteur)) {
        *erreur = "l'objet de la case " + CaseDuFichier(cellule) + " doit avoir une pesanteur qui suit un axe";
        return false;
      }
      EcrireCellule(octets, cellule);
      octets->push_back(static_cast<std::uint8_t>(pesenteur));
    }
  }
  return true;
}

// Highest byte first, the order in which ControleJuste rebuilds the number. It must run after
// everything else is written, since the checksum covers all the bytes before it.
void AjouterControle(Octets* octets) {
  const std::uint32_t crc = Crc32(*octets);
  for (int decalage = 24; decalage >= 0; decalage -= 8) octets->push_back(static_cast<std::uint8_t>(crc >> decalage));
}

// Also removes the checksum from octets, whether or not it matches. LireContenu depends on that:
// with the four bytes still there, its end-of-data test would fail.
bool ControleJuste(Octets* octets) {
  if (octets->size() < OCTETS_CONTROLE) return false;
  std::uint32_t lu = 0;
  for (size_t i = octets->size() - OCTETS_CONTROLE; i < octets->size(); ++i) lu = (lu << 8) | (*octets)[i];
  octets->resize(octets->size() - OCTETS_CONTROLE);
  return Crc32(*octets) == lu;
}

}  // namespace

bool LienNiveau::EstUnLien(const std::string& argument) {
  const std::string prefixe = PREFIXE;
  return argument.compare(0, prefixe.size(), prefixe) == 0 || argument.find("#" + prefixe) != std::string::npos;
}

ResultatLien LienNiveau::Encoder(const Niveau& niveau) {
  Octets octets;
  std::string erreur;
  if (!OctetsDesBoites(niveau, &octets, &erreur) || !OctetsDuDepart(niveau, &octets, &erreur) ||
      !OctetsDesObjets(niveau, &octets, &erreur)) {
    return Refus(erreur);
  }
  AjouterControle(&octets);
  const std::string fragment = std::string(PREFIXE) + VERSION + Base64Url(octets);
  // What the decoder would refuse (an object on a box, say) is refused here, with the same words.
  const ResultatLien relu = Decoder(fragment);
  if (!relu.valide) return Refus(relu.erreur);
  return {true, fragment, std::string()};
}

ResultatLien LienNiveau::EncoderTexte(const std::string& texteNiveau) {
  Niveau niveau;
  // Reports from the reader do not reach the result here; Encoder works on whatever niveau holds
  // after the reading.
  niveau.LireTexte(texteNiveau, Signaleur());
  return Encoder(niveau);
}

ResultatLien LienNiveau::Decoder(const std::string& lien) {
  if (!EstUnLien(lien)) return Refus("ce texte n'est pas un lien de niveau Virelune");
  const std::string charge = Charge(lien);
  // The length is tested before any character is decoded, on the fragment alone: the address in
  // front of '#' does not count.
  if (charge.size() + std::string(PREFIXE).size() > LONGUEUR_MAX) {
    return Refus("ce lien est trop long : un lien de niveau tient en " + Nombre(LONGUEUR_MAX) + " caractères");
  }
  if (charge.empty()) return Refus(TRONQUE);
  // The version is settled before the rest is decoded, so a link of another version gets its own
  // message instead of being reported as damaged.
  if (charge[0] != VERSION) {
    return Refus("ce lien vient d'une autre version du jeu (version " + charge.substr(0, 1) +
                 ") : cette version lit les liens de version " + std::string(1, VERSION));
  }
  Octets octets;
  std::string erreur;
  // The offset is the 7 characters of the prefix plus the version, so a bad first character of the
  // payload is reported at position 9.
  if (!DecoderBase64Url(charge.substr(1), std::string(PREFIXE).size() + 1, &octets, &erreur)) return Refus(erreur);
  if (!ControleJuste(&octets)) return Refus(TRONQUE);
  Contenu contenu{};
  if (!LireContenu(octets, &contenu, &erreur)) return Refus(erreur);
  const std::string texte = TexteDuContenu(contenu);
  // The decoded content has passed only structural checks so far; rules such as one thing per cell
  // are left to the reader's verdict here.
  if (!LuSansRemarque(texte, &erreur)) return Refus(erreur);
  return {true, texte, std::string()};
}
