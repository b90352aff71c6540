// Where each glyph of the game's bitmap font lies in the font picture: read by the text writer, and by the
// asset generator, which draws each glyph into its box.
#ifndef VIRELUNE_GLYPHES_H
#define VIRELUNE_GLYPHES_H

// Accent marks are drawn over the next letter, so they leave the pen where it is.
const char APOSTROPHE = '\'';
const char ACCENT_GRAVE = '`';

const int TAILLE_IMAGE_POLICE = 256;  // pixels: the font picture is square

// A glyph's box in the font picture, pixels: its left column, its top row counted from the picture's
// top, and its width.
struct PlaceGlyphe {
  char caractere;
  int x;
  int y;
  int largeur;
};

const int HAUTEUR_GLYPHE = 35;  // pixels, the same for every glyph

// Rows of glyphs start at y = 0, 45, 90, 135 and 180.
const PlaceGlyphe PLACES_GLYPHES[] = {
    {'A', 0, 0, 26},     {'B', 28, 0, 17},           {'C', 47, 0, 26},
    {'D', 76, 0, 21},    {'E', 101, 0, 14},          {'F', 119, 0, 13},
    {'G', 134, 0, 28},   {'H', 165, 0, 19},          {'I', 189, 0, 5},
    {'J', 197, 0, 14},   {'K', 216, 0, 19},          {'L', 238, 0, 13},
    {'M', 2, 45, 27},    {'N', 34, 45, 21},          {'O', 58, 45, 27},
    {'P', 89, 45, 17},   {'Q', 107, 45, 28},         {'R', 138, 45, 18},
    {'S', 157, 45, 17},  {'T', 175, 45, 14},         {'U', 189, 45, 20},
    {'V', 212, 45, 23},  {'W', 0, 90, 31},           {'X', 31, 90, 24},
    {'Y', 56, 90, 20},   {'Z', 77, 90, 17},          {'a', 95, 90, 22},
    {'b', 119, 90, 21},  {'c', 141, 90, 20},         {'d', 164, 90, 21},
    {'e', 187, 90, 21},  {'f', 208, 90, 10},         {'g', 219, 90, 22},
    {'h', 2, 135, 17},   {'i', 22, 135, 6},          {'j', 30, 135, 7},
    {'k', 40, 135, 17},  {'l', 61, 135, 5},          {'m', 69, 135, 30},
    {'n', 102, 135, 18}, {'o', 122, 135, 21},        {'p', 146, 135, 20},
    {'q', 168, 135, 20}, {'r', 192, 135, 9},         {'s', 202, 135, 14},
    {'t', 217, 135, 10}, {'u', 229, 135, 18},        {'v', 0, 180, 19},
    {'w', 20, 180, 27},  {'x', 47, 180, 20},         {'y', 67, 180, 20},
    {'z', 88, 180, 15},  {APOSTROPHE, 104, 180, 21}, {ACCENT_GRAVE, 127, 180, 21},
    {'?', 150, 180, 16}, {'!', 167, 180, 5},
};

#endif
