// Test support: levels written by the test and replayed through the real engine.
#include "partie_test.h"

#include <algorithm>
#include <cctype>

#include "ballon.h"
#include "camera.h"
#include "chrono.h"
#include "cle.h"
#include "etincelles.h"
#include "hud.h"
#include "menu.h"
#include "moteurdejeu.h"
#include "moteursonore.h"
#include "niveau.h"

void PartieTest::SetUp() {
  // The listener is static and captures this fixture, so it must be removed before the fixture
  // goes away; TearDown does that.
  MoteurSonore::s_ecouteur = [this](int code) { m_sons.push_back(code); };
}

void PartieTest::TearDown() {
  // The engine is destroyed while the listener is still set, so an effect played during its
  // destruction still lands in m_sons, which is alive at this point.
  m_rejeu.reset();
  MoteurSonore::s_ecouteur = nullptr;
}

// Each call replaces the previous run, so Moteur() and m_sons describe the last game played. A
// script error is reported without stopping the function, which still has to return a state.
EtatFinal PartieTest::Jouer(const std::string& niveau, const std::string& script, Uint32 numero, Uint32 pas) {
  OptionsRejeu options;
  options.fichierNiveau = m_dossier.Ecrire("niveau.lvl", "# niveau de test\n" + niveau);
  options.niveau = numero;
  options.pas = pas;
  const Script lu = LireScript(script);
  EXPECT_EQ(lu.erreur, "");
  // The old engine goes first: reset(new ...) alone would build the second one while the first
  // still exists. Clearing the sounds between the two drops those of the old run and keeps those
  // played while the new one is built.
  m_rejeu.reset();
  m_sons.clear();
  m_rejeu.reset(new Rejeu(options));
  m_rejeu->Jouer(lu);
  return m_rejeu->Etat();
}

EtatFinal PartieTest::Jouer(const PartieMoteur& partie, Uint32 pas) {
  // The pas argument wins over partie.pas, so one game can be replayed at several frame rates.
  return Jouer(partie.niveau, partie.script, partie.numero, pas);
}

namespace {

// Both arguments must deduce the same T, which is why some callers cast or compare with 0 first.
// The test is on presence, not value: an expected false or 0 is checked, an unset field is not.
template <typename T>
void Attendre(const std::optional<T>& attendu, const T& obtenu, const char* quoi) {
  if (attendu) {
    EXPECT_EQ(obtenu, *attendu) << quoi;
  }
}

void Attendre(const std::optional<Vecteur>& attendu, const float obtenu[3], const char* quoi) {
  if (!attendu) return;
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(obtenu[i], (*attendu)[i]) << quoi << " " << i;
}

// Chosen when the expectation is a range, since T then differs between the two arguments of the
// general template. A range such as {1, 1} demands exactly 1.
template <typename T>
void Attendre(const std::optional<Plage<T>>& attendu, T obtenu, const char* quoi) {
  if (!attendu) return;
  EXPECT_GE(obtenu, attendu->min) << quoi;
  EXPECT_LE(obtenu, attendu->max) << quoi;
}

void AttendreEtatFinal(const FinAttendue& fin, const EtatFinal& etat) {
  Attendre(fin.position, etat.position, "position");
  Attendre(fin.pesenteur, etat.pesenteur, "pesenteur");
  Attendre(fin.direction, etat.direction, "direction");
  Attendre(fin.causeFin, etat.causeFin, "cause de fin");
  Attendre(fin.gagne, etat.gagne, "gagne");
  Attendre(fin.niveauCourant, etat.niveauCourant, "niveau courant");
  Attendre(fin.nbClesPrises, etat.nbClesPrises, "cles prises");
  Attendre(fin.menu, etat.menu, "menu");
  Attendre(fin.actif, etat.actif, "actif");
  Attendre(fin.ms, etat.ms, "ms");
  Attendre(fin.tempsRestant, etat.tempsRestant, "temps restant");
}

void AttendreMoteur(const FinAttendue& fin, const EtatFinal& etat, const MoteurDeJeu& moteur) {
  Attendre(fin.selection, static_cast<int>(moteur.m_menu->m_selection), "selection du menu");
  Attendre(fin.survol, moteur.m_camera->EstEnSurvol() != 0, "survol");
  Attendre(fin.penchee, moteur.m_camera->m_penchee, "camera penchee");
  Attendre(fin.creve, moteur.m_ballon->m_creve, "creve");
  Attendre(fin.enChute, moteur.m_ballon->m_enChute, "en chute");
  Attendre(fin.ombreVisible, moteur.m_ballon->m_ombreVisible, "ombre visible");
  Attendre(fin.enAvance, moteur.m_ballon->m_enAvance, "en avance");
  Attendre(fin.fondu, moteur.m_ballon->m_fondu > 0.0f, "fondu");
  if (fin.premiereCleActive) {
    // Guards the m_cles[0] access below; on failure it leaves this function, so the remaining
    // engine checks are skipped.
    ASSERT_GT(moteur.m_niveau->GetNombreCles(), 0u);
    EXPECT_EQ(moteur.m_cles[0]->EstActive(), *fin.premiereCleActive) << "premiere cle";
  }
  Attendre(fin.nombreCles, moteur.m_hud->m_nombreCles, "icones de cle");
  Attendre(fin.chronoParti, moteur.m_chrono->estParti(), "compte a rebours parti");
  Attendre(fin.musique, moteur.m_son->m_musiqueJouee, "musique");
  Attendre(fin.imagesParSeconde, moteur.m_fps, "images par seconde");
  if (fin.imagesParSeconde) {
    EXPECT_EQ(moteur.m_hud->m_score, static_cast<int>(*fin.imagesParSeconde)) << "images par seconde du HUD";
  }
  Attendre(fin.dureeEtincelles, moteur.m_etincelles->m_duree, "duree des etincelles");
  Attendre(fin.debutEtincelles, moteur.m_etincelles->m_debut, "debut des etincelles");
  // The HUD is fed every frame.
  EXPECT_EQ(moteur.m_hud->m_clesPrises, etat.nbClesPrises) << "cles du HUD";
  EXPECT_FLOAT_EQ(moteur.m_hud->m_tempsRestant, etat.tempsRestant) << "temps du HUD";
}

}  // namespace

void PartieTest::JouerLeCas(const CasMoteur& cas) {
  const EtatFinal etat = Jouer(cas.partie, cas.partie.pas);
  AttendreEtatFinal(cas.fin, etat);
  AttendreMoteur(cas.fin, etat, Moteur());
  Attendre(cas.fin.sons, m_sons, "sons");
  // A count of 0 asserts that an effect was not played, whereas a code absent from the list is not
  // checked.
  for (const auto& [code, fois] : cas.fin.sonsJoues) EXPECT_EQ(Joues(code), fois) << "son " << code;
}

// Separators are written only after a letter or digit, so "menu : Options" gives "menu_Options".
// GoogleTest needs unique names within a suite, so phrases differing only in punctuation would
// clash.
std::string NomDeTest(const std::string& phrase) {
  std::string nom;
  for (const char c : phrase) {
    // The cast matters because isalnum is undefined for negative char values, such as accented
    // bytes where char is signed.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      nom += c;
    } else if (!nom.empty() && nom.back() != '_') {
      nom += '_';
    }
  }
  return nom;
}

std::string NomDuCas(const testing::TestParamInfo<CasMoteur>& info) { return NomDeTest(info.param.partie.nom); }

int PartieTest::Joues(int code) const { return static_cast<int>(std::count(m_sons.begin(), m_sons.end(), code)); }

void AttendrePosition(const EtatFinal& etat, float x, float y, float z) {
  EXPECT_FLOAT_EQ(etat.position[0], x);
  EXPECT_FLOAT_EQ(etat.position[1], y);
  EXPECT_FLOAT_EQ(etat.position[2], z);
}
