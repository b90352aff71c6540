// Test support: whole games on small level files, played by the real engine with simulated time.
#ifndef VIRELUNE_TESTS_PARTIE_TEST_H
#define VIRELUNE_TESTS_PARTIE_TEST_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier_temporaire.h"
#include "lignes_niveau.h"
#include "parties_moteur.h"
#include "rejeu.h"

class PartieTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Plays the level text as level number `numero` with the script text; the run stays open for inspection.
  EtatFinal Jouer(const std::string& niveau, const std::string& script, Uint32 numero = 2, Uint32 pas = 10);
  EtatFinal Jouer(const PartieMoteur& partie, Uint32 pas);
  // Plays a row of the engine tests' table and checks every field of its end state.
  void JouerLeCas(const CasMoteur& cas);
  MoteurDeJeu& Moteur() { return m_rejeu->Moteur(); }
  // How many times the game played the effect of this code during the run.
  int Joues(int code) const;

  DossierTemporaire m_dossier;
  std::unique_ptr<Rejeu> m_rejeu;
  std::vector<int> m_sons;  // effect codes in the order the game played them
};

// A test run once per row of one of the engine tests' tables.
class PartieDuTableau : public PartieTest, public testing::WithParamInterface<CasMoteur> {};
// A game's name as a test name: its letters and digits, words joined by single underscores.
std::string NomDeTest(const std::string& phrase);
std::string NomDuCas(const testing::TestParamInfo<CasMoteur>& info);

void AttendrePosition(const EtatFinal& etat, float x, float y, float z);

#endif
