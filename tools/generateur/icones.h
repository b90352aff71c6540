// The desktop and web app icon: a ball on a box under a sky, packaging/icones/virelune-N.png for the usual sizes.
#ifndef GENERATEUR_ICONES_H
#define GENERATEUR_ICONES_H

class Atelier;

// Sizes in pixels of the square icons written: the ones the desktop's hicolor theme looks for, and 192 and
// 512 for the web page's install icons.
constexpr int TAILLES_ICONES[] = {16, 32, 48, 64, 128, 192, 256, 512};

// Each size is drawn from the shapes themselves (not scaled down) so that the 16-pixel icon stays sharp.
void GenererIcones(Atelier& atelier);

#endif
