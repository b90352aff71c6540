// Asks a window to close the way a window manager's close button does (WM_DELETE_WINDOW), by its X id.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : fermer_fenetre ID_FENETRE\n");
    return 2;
  }
  char* fin = nullptr;
  const Window fenetre = std::strtoul(argv[1], &fin, 0);
  if (fin == argv[1] || *fin != '\0' || fenetre == 0) {
    std::fprintf(stderr, "identifiant de fenêtre invalide : %s\n", argv[1]);
    return 2;
  }
  Display* affichage = XOpenDisplay(nullptr);
  if (affichage == nullptr) return 1;
  XEvent evenement{};
  evenement.xclient.type = ClientMessage;
  evenement.xclient.window = fenetre;
  evenement.xclient.message_type = XInternAtom(affichage, "WM_PROTOCOLS", False);
  evenement.xclient.format = 32;
  evenement.xclient.data.l[0] = static_cast<long>(XInternAtom(affichage, "WM_DELETE_WINDOW", False));
  evenement.xclient.data.l[1] = CurrentTime;
  XSendEvent(affichage, fenetre, False, NoEventMask, &evenement);
  // A round trip before disconnecting: after a bare flush, the server could drop the request with the
  // connection.
  XSync(affichage, False);
  XCloseDisplay(affichage);
  return 0;
}
