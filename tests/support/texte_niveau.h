// Test support: the solver's reading of a level given as text, through a small temporary level file.
#ifndef VIRELUNE_TESTS_TEXTE_NIVEAU_H
#define VIRELUNE_TESTS_TEXTE_NIVEAU_H

#include <gtest/gtest.h>

#include <string>

#include "dossier_temporaire.h"
#include "lecture.h"
#include "lignes_niveau.h"

// The level file holding texte as the solver reads it; a file that cannot be read fails the test.
inline NiveauLu LireTexteNiveau(const std::string& texte) {
  const DossierTemporaire dossier;
  NiveauLu niveau;
  EXPECT_TRUE(LireFichierNiveau(dossier.Ecrire("niveau.lvl", texte), &niveau));
  return niveau;
}

#endif
