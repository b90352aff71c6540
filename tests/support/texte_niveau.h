// Test support: the solver's reading of a level given as text, through a small temporary level file.
#ifndef VIRELUNE_TESTS_TEXTE_NIVEAU_H
#define VIRELUNE_TESTS_TEXTE_NIVEAU_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "contexte_gl.h"
#include "lecture.h"

// The level file holding texte as the solver reads it; a file that cannot be read fails the test.
inline NiveauLu LireTexteNiveau(const std::string& texte) {
  const DossierTemporaire dossier;
  NiveauLu niveau;
  EXPECT_TRUE(LireFichierNiveau(dossier.Ecrire("niveau.lvl", texte), &niveau));
  return niveau;
}

// One level-file line: its type, cell and gravity (down by default), in file coordinates.
inline std::string Ligne(int type, int x, int y, int z, int gx = 0, int gy = 0, int gz = -1) {
  std::ostringstream texte;
  texte << type << " " << x << " " << y << " " << z << " " << gx << " " << gy << " " << gz << "\n";
  return texte.str();
}

#endif
