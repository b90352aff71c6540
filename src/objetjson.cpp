// The engine's state as one line of JSON, each field written the one way.
#include "objetjson.h"

#include "vecteur3D.h"

// Writes what precedes a value: the first field opens the brace, later ones start with a comma.
// The name goes out unescaped, so it must hold no quote or backslash.
void ObjetJSON::Nommer(const char* nom) {
  m_texte << (m_vide ? "{\"" : ", \"") << nom << "\": ";
  m_vide = false;
}

ObjetJSON& ObjetJSON::Champ(const char* nom, bool valeur) {
  Nommer(nom);
  m_texte << (valeur ? "true" : "false");
  return *this;
}

ObjetJSON& ObjetJSON::Champ(const char* nom, const Vecteur3D& valeur) {
  return Triplet(nom, valeur.x, valeur.y, valeur.z);
}

ObjetJSON& ObjetJSON::Champ(const char* nom, const float (&valeur)[3]) {
  return Triplet(nom, valeur[0], valeur[1], valeur[2]);
}

ObjetJSON& ObjetJSON::Triplet(const char* nom, float x, float y, float z) {
  Nommer(nom);
  m_texte << "[" << x << ", " << y << ", " << z << "]";
  return *this;
}

// The closing brace goes on a copy, so fields can still be added afterwards; with none written,
// the result is {}.
std::string ObjetJSON::Texte() const { return (m_vide ? std::string("{") : m_texte.str()) + "}"; }
