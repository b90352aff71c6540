// The desktop and web app icon: a ball on a box under a sky, packaging/icones/virelune-N.png for the usual sizes.
#ifndef GENERATEUR_ICONES_H
#define GENERATEUR_ICONES_H

class Atelier;

// Sizes in pixels of the square icons written: the ones the desktop's hicolor theme looks for, and 192 and
// 512 for the web page's install icons.
constexpr int TAILLES_ICONES[] = {16, 32, 48, 64, 128, 192, 256, 512};

// The web app's maskable icon, whose side launchers cut to a circle or a rounded square: its size in pixels, and
// the share of its side the picture must stay inside.
constexpr int TAILLE_ICONE_MASQUABLE = 512;
constexpr double ZONE_SURE_MASQUABLE = 0.8;

// Each size is drawn from the shapes themselves (not scaled down) so that the 16-pixel icon stays sharp.
void GenererIcones(Atelier& atelier);

#endif
