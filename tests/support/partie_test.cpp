// Test support: levels written by the test and replayed through the real engine.
#include "partie_test.h"

#include <algorithm>

#include "moteursonore.h"
#include "parties_moteur.h"

std::string RangeeDeBoites(int x0, int x1) {
  std::string lignes;
  for (int x = x0; x <= x1; ++x) lignes += "1 " + std::to_string(x) + " 0 0 0 0 0\n";
  return lignes;
}

std::string DepartSurLeDessus(int x, int y, int z) {
  return "2 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) +
         " 0 0 0\n3 0 0 -1 0 0 0\n4 1 0 0 0 0 0\n";
}

void PartieTest::SetUp() {
  MoteurSonore::s_ecouteur = [this](int code) { m_sons.push_back(code); };
}

void PartieTest::TearDown() {
  m_rejeu.reset();
  MoteurSonore::s_ecouteur = nullptr;
}

EtatFinal PartieTest::Jouer(const std::string& niveau, const std::string& script, Uint32 numero, Uint32 pas) {
  OptionsRejeu options;
  options.fichierNiveau = m_dossier.Ecrire("niveau.lvl", "# niveau de test\n" + niveau);
  options.niveau = numero;
  options.pas = pas;
  const Script lu = LireScript(script);
  EXPECT_EQ(lu.erreur, "");
  m_rejeu.reset();
  m_sons.clear();
  m_rejeu.reset(new Rejeu(options));
  m_rejeu->Jouer(lu);
  return m_rejeu->Etat();
}

EtatFinal PartieTest::JouerPartie(const std::string& nom) {
  const PartieMoteur& partie = PartieMoteurNommee(nom);
  return Jouer(partie.niveau, partie.script, partie.numero, partie.pas);
}

int PartieTest::Joues(int code) const { return static_cast<int>(std::count(m_sons.begin(), m_sons.end(), code)); }

void AttendrePosition(const EtatFinal& etat, float x, float y, float z) {
  EXPECT_FLOAT_EQ(etat.position[0], x);
  EXPECT_FLOAT_EQ(etat.position[1], y);
  EXPECT_FLOAT_EQ(etat.position[2], z);
}
