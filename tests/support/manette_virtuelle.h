// Test support: a pad made by SDL 2 (under the SDL 1.2 in use) that the game opens and reads as a real one.
#ifndef VIRELUNE_TESTS_MANETTE_VIRTUELLE_H
#define VIRELUNE_TESTS_MANETTE_VIRTUELLE_H

#include <SDL.h>

#include <string>

// What a test does with the pad.
enum class PartieDeManette { Bouton, Chapeau, Axe };

struct Geste {
  Uint32 ms;  // simulated time the pad is in its new state from, milliseconds
  PartieDeManette partie;
  int numero;  // button, hat or axis number
  int valeur;  // button 1 down, 0 up; hat SDL_HAT_* bits; axis -32768 to 32767
};

Geste Bouton(Uint32 ms, int bouton, bool enfonce);
Geste Chapeau(Uint32 ms, int position);
Geste Axe(Uint32 ms, int axe, int valeur);

// One pad for the whole test program, attached before the game starts its joysticks (SDL 1.2 counts them
// only then): 6 axes, 11 buttons and one hat, the xpad layout's. Its events reach the game whether or
// not its window has the focus.
class ManetteVirtuelle {
 public:
  // The pad, attached on the first call; empty Erreur() when it is ready.
  static ManetteVirtuelle& Instance();
  const std::string& Erreur() const { return m_erreur; }
  // Puts the pad in the gesture's state; SDL reports the change when the game next reads its events.
  void Appliquer(const Geste& geste);
  // Every button up, the hat and the axes centred.
  void AuRepos();

 private:
  ManetteVirtuelle();
  std::string m_erreur;
  void* m_manette;  // the SDL 2 joystick
};

#endif
