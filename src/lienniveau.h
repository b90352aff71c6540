// A level as a share link: the whole level packed into a short, URL-safe, checked text, and back.
#ifndef VIRELUNE_LIENNIVEAU_H
#define VIRELUNE_LIENNIVEAU_H

#include <string>

class Niveau;

// What an encoding or a decoding gives: the text asked for, or why there is none.
struct ResultatLien {
  bool valide;
  std::string texte;   // valide: the link's fragment (encoding) or the level file's lines (decoding)
  std::string erreur;  // not valide: one sentence in French for the player, naming what is wrong
};

// The link's fragment is "niveau=" then the version character, then base64url (no padding) of the packed
// level followed by its CRC-32. The packed level holds the boxes as runs of neighbouring cells along the
// axis that gives the shortest text, then the ball's start, then the exits, keys, diamonds and traps, each
// with its own gravity. What a link may hold is what the game's level reader accepts without a single
// report: every cell inside the grid, each kind within its capacity, one thing a cell, and axis vectors for
// every gravity and the start direction.
class LienNiveau {
 public:
  // Starts the fragment, after the '#' of a full link.
  static const char* const PREFIXE;
  // The one version written; a link of another version is refused by name.
  static constexpr char VERSION = '1';
  // Characters of a fragment, prefix included. A level filled to every capacity, its boxes scattered at
  // random over the whole grid, takes about 1,400; no level the reader accepts takes more than this.
  static constexpr unsigned int LONGUEUR_MAX = 2000;

  // Whether a command-line argument or a page address holds a link rather than naming a file: it starts
  // with the prefix, or holds '#' followed by it.
  static bool EstUnLien(const std::string& argument);

  // The fragment of the level as the game reads it, or why it cannot be shared.
  static ResultatLien Encoder(const Niveau& niveau);
  // The same for the characters of a level file, read by the game's reader first.
  static ResultatLien EncoderTexte(const std::string& texteNiveau);
  // The level file's lines held by a link (a full address, "#niveau=..." or "niveau=..."), checked
  // against damage and read back by the game's reader; any flaw refuses the whole link.
  static ResultatLien Decoder(const std::string& lien);
};

#endif
