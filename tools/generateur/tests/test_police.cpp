// Checks the bitmap font against the game's glyph table: no ink outside the boxes (it would show at the
// neighbouring glyph's edge), white ink in every box, one baseline, and accents above lower-case letters.
#include "verification.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

namespace {

// x and y are the top-left pixel of the box, y counting down from the picture's top row; all boxes
// share one height.
struct Glyphe {
  char c;
  int x, y, largeur;
};

// Rows start 45 pixels apart, which leaves 10 free pixel rows between bands; the last band ends at
// 180 + 35 = 215, inside the 256-pixel picture.
constexpr int HAUTEUR = 35;

// The game's table: for each row top y, "character x width" entries.
std::vector<Glyphe> Table() {
  const std::pair<int, const char*> lignes[] = {
      {0, "A 0 26 B 28 17 C 47 26 D 76 21 E 101 14 F 119 13 G 134 28 H 165 19 I 189 5 J 197 14 K 216 19 L 238 13"},
      {45, "M 2 27 N 34 21 O 58 27 P 89 17 Q 107 28 R 138 18 S 157 17 T 175 14 U 189 20 V 212 23"},
      {90, "W 0 31 X 31 24 Y 56 20 Z 77 17 a 95 22 b 119 21 c 141 20 d 164 21 e 187 21 f 208 10 g 219 22"},
      {135,
       "h 2 17 i 22 6 j 30 7 k 40 17 l 61 5 m 69 30 n 102 18 o 122 21 p 146 20 q 168 20 r 192 9 s 202 14 t 217 10 u "
       "229 18"},
      {180, "v 0 19 w 20 27 x 47 20 y 67 20 z 88 15 ' 104 21 ` 127 21 ? 150 16 ! 167 5"},
  };
  std::vector<Glyphe> table;
  for (const auto& [y, texte] : lignes) {
    std::istringstream flux(texte);
    // y stays fixed for the row while each read overwrites c, x and largeur. Reading a char with
    // >> skips blanks, so "A 0 26 B" gives 'A', 0, 26, then 'B'; a space could not be listed this
    // way.
    Glyphe g{0, 0, y, 0};
    while (flux >> g.c >> g.x >> g.largeur) table.push_back(g);
  }
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Verification v;
  int l = 0, h = 0, canaux = 0;
  // The final 4 makes the decoded buffer RGBA whatever the file holds, while canaux receives the
  // file's own channel count, so an RGB picture is still refused below.
  unsigned char* pixels =
      stbi_load((std::string(argv[1]) + "/data/textures/texte/gothic.png").c_str(), &l, &h, &canaux, 4);
  if (!pixels || l != 256 || h != 256 || canaux != 4) {
    std::printf("ECHEC gothic.png : il faut une image RGBA de 256 x 256\n");
    return 1;
  }
  auto alpha = [pixels](int x, int y) { return pixels[(y * 256 + x) * 4 + 3]; };
  const std::vector<Glyphe> table = Table();
  v.Verifier(table.size() == 56, "table des glyphes incomplete");

  std::vector<int> proprietaire(256 * 256, -1);
  for (std::size_t i = 0; i < table.size(); ++i)
    for (int y = table[i].y; y < table[i].y + HAUTEUR; ++y)
      for (int x = table[i].x; x < table[i].x + table[i].largeur; ++x) proprietaire[y * 256 + x] = static_cast<int>(i);
  int horsCases = 0;
  // Any non-zero alpha counts, so even a faint soft-edge pixel outside the boxes fails the check.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) horsCases += alpha(x, y) > 0 && proprietaire[y * 256 + x] < 0;
  v.Verifier(horsCases == 0, "de l'encre hors des cases des glyphes");

  std::vector<int> basesMinuscules, basesCapitales;
  for (const Glyphe& g : table) {
    // bas stays at -1 when the box holds no white ink, which the accent check below relies on.
    int blancs = 0, bas = -1, gauche = g.largeur, droite = -1;
    for (int y = 0; y < HAUTEUR; ++y)
      for (int x = 0; x < g.largeur; ++x) {
        const unsigned char* p = pixels + ((g.y + y) * 256 + g.x + x) * 4;
        // Only nearly opaque, nearly white pixels are measured, so soft edges do not shift the
        // bounds.
        if (p[3] > 200 && p[0] > 230 && p[1] > 230 && p[2] > 230) {
          ++blancs;
          bas = std::max(bas, y);
          gauche = std::min(gauche, x);
          droite = std::max(droite, x);
        }
      }
    const std::string nom = std::string("glyphe '") + g.c + "'";
    v.Verifier(blancs >= 8, nom + " : pas d'encre blanche dans sa case");
    if (g.c == '\'' || g.c == '`') {
      // Drawn over the next lower-case letter: only in the upper part, over the letter's middle.
      v.Verifier(bas >= 0 && bas < 14, nom + " : l'accent doit rester au-dessus des minuscules");
      // Whole-pixel centres are compared: for width 21 and ink from 7 to 15, 11 against 10 gives a
      // gap of 1.
      v.Verifier(std::abs((gauche + droite) / 2 - g.largeur / 2) <= 4, nom + " : accent decentre");
    } else if (std::string("acemnorsuvwxz").find(g.c) != std::string::npos)
      basesMinuscules.push_back(bas);
    else if (std::string("ABDEFHIKLMNPRTUVWXYZ").find(g.c) != std::string::npos)
      basesCapitales.push_back(bas);
  }
  for (int b : basesMinuscules)
    v.Verifier(std::abs(b - basesMinuscules[0]) <= 1, "ligne de base des minuscules irreguliere");
  // Capitals are held to the first lower-case baseline, that of 'a' in table order, so the table
  // must keep at least one of the lower-case letters listed above.
  for (int b : basesCapitales)
    v.Verifier(std::abs(b - basesMinuscules[0]) <= 1, "capitales et minuscules sur des lignes de base differentes");
  stbi_image_free(pixels);
  return v.Code();
}
