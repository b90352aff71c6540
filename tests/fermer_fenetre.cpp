// Asks a window to close the way a window manager's close button does (WM_DELETE_WINDOW), by its title.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace {

// The first window under racine whose title is titre, searching depth first; 0 when there is none.
Window Chercher(Display* affichage, Window racine, const char* titre) {
  char* nom = nullptr;
  if (XFetchName(affichage, racine, &nom) != 0 && nom != nullptr) {
    const bool trouve = std::strcmp(nom, titre) == 0;
    XFree(nom);
    if (trouve) return racine;
  }
  Window parent, inutile;
  Window* enfants = nullptr;
  unsigned int nombre = 0;
  if (XQueryTree(affichage, racine, &inutile, &parent, &enfants, &nombre) == 0) return 0;
  Window trouvee = 0;
  for (unsigned int i = 0; i < nombre && trouvee == 0; ++i) trouvee = Chercher(affichage, enfants[i], titre);
  if (enfants != nullptr) XFree(enfants);
  return trouvee;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : fermer_fenetre TITRE\n");
    return 2;
  }
  Display* affichage = XOpenDisplay(nullptr);
  if (affichage == nullptr) return 1;
  const Window fenetre = Chercher(affichage, DefaultRootWindow(affichage), argv[1]);
  if (fenetre == 0) {
    std::fprintf(stderr, "fenêtre introuvable : %s\n", argv[1]);
    XCloseDisplay(affichage);
    return 1;
  }
  XEvent evenement{};
  evenement.xclient.type = ClientMessage;
  evenement.xclient.window = fenetre;
  evenement.xclient.message_type = XInternAtom(affichage, "WM_PROTOCOLS", False);
  evenement.xclient.format = 32;
  evenement.xclient.data.l[0] = static_cast<long>(XInternAtom(affichage, "WM_DELETE_WINDOW", False));
  evenement.xclient.data.l[1] = CurrentTime;
  XSendEvent(affichage, fenetre, False, NoEventMask, &evenement);
  XCloseDisplay(affichage);
  return 0;
}
