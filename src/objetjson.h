// One line of JSON written field by field: the engine's state as the replay tool prints it and as the
// page's tests read it.
#ifndef VIRELUNE_OBJETJSON_H
#define VIRELUNE_OBJETJSON_H

#include <sstream>
#include <string>

class Vecteur3D;

class ObjetJSON {
 public:
  ObjetJSON& Champ(const char* nom, bool valeur);
  // A vector as an array of its three coordinates, [x, y, z].
  ObjetJSON& Champ(const char* nom, const Vecteur3D& valeur);
  ObjetJSON& Champ(const char* nom, const float (&valeur)[3]);
  // A number as the C++ streams write it by default (six significant digits for a float).
  template <typename Nombre>
  ObjetJSON& Champ(const char* nom, Nombre valeur) {
    Nommer(nom);
    m_texte << valeur;
    return *this;
  }

  // The object so far, closed: {"name": value, ...}.
  std::string Texte() const;

 private:
  void Nommer(const char* nom);
  ObjetJSON& Triplet(const char* nom, float x, float y, float z);

  std::ostringstream m_texte;
  bool m_vide = true;  // no field written yet
};

#endif
