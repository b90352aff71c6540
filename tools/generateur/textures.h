// The texture makers: each writes its pictures under data/textures/ through the workshop.
#ifndef GENERATEUR_TEXTURES_H
#define GENERATEUR_TEXTURES_H

class Atelier;

void GenererCiel(Atelier& atelier);       // skydome/: ceiling, four walls, floor
void GenererCaisse(Atelier& atelier);     // caisse/floor112.jpg
void GenererObjets(Atelier& atelier);     // ball, shadow, star atlas, sparkle
void GenererPeaux(Atelier& atelier);      // model skins: key, gem, spikes
void GenererInterface(Atelier& atelier);  // hud/ icons and time bar, texte/chiffres.png
void GenererPolice(Atelier& atelier);     // texte/gothic.png
void GenererPlanche(Atelier& atelier);    // tools/generateur/planche.png, the review sheet

#endif
