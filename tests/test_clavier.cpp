// The logical key table: bindings, presses consumed once, releases, and refused key numbers.
#include <gtest/gtest.h>

#include "clavier.h"

namespace {

// Feeds SDL key events, or logical key numbers, to ModifierTouche and checks what the table then
// answers. EtatTouche tells whether a key is held, while AppuiTouche and RelacheTouche each report
// a change once and consume it. The bool passed to ModifierTouche decides between press and
// release, so the event built here keeps the key-down type in both cases.
SDL_Event Touche(SDLKey code) {
  SDL_Event evenement = {};
  evenement.type = SDL_KEYDOWN;
  evenement.key.keysym.sym = code;
  return evenement;
}

TEST(Clavier, LiaisonsDesDixNeufTouches) {
  const Clavier clavier;
  // Entry 0 only fills the unused number 0. Code 273 appears at both 1 and 18, so one physical key
  // drives two logical ones.
  const int attendus[NOMBRE_TOUCHES] = {0,   273, 276, 275, 115, 32, 120, 109, 106, 117,
                                        104, 107, 100, 98,  303, 27, 101, 13,  273, 274};
  for (int n = 1; n < NOMBRE_TOUCHES; ++n) {
    EXPECT_EQ(clavier.m_codes[n], attendus[n]) << "touche " << n;
    EXPECT_FALSE(clavier.m_enfoncee[n]);
    EXPECT_FALSE(clavier.m_changee[n]);
  }
}

TEST(Clavier, UnAppuiNEstConsommeQuUneFois) {
  Clavier clavier;
  clavier.ModifierTouche(Touche(SDLK_SPACE), true);
  EXPECT_TRUE(clavier.EtatTouche(TOUCHE_SAUTER));
  EXPECT_TRUE(clavier.AppuiTouche(TOUCHE_SAUTER));
  EXPECT_FALSE(clavier.AppuiTouche(TOUCHE_SAUTER));
  EXPECT_TRUE(clavier.EtatTouche(TOUCHE_SAUTER));  // still held
}

TEST(Clavier, UnAppuiRelacheAvantDEtreLuEstPerdu) {
  Clavier clavier;
  clavier.ModifierTouche(Touche(SDLK_m), true);
  clavier.ModifierTouche(Touche(SDLK_m), false);
  EXPECT_FALSE(clavier.AppuiTouche(TOUCHE_MUSIQUE));
  // The failed press query above must not consume the change, or this release would be lost too.
  EXPECT_TRUE(clavier.RelacheTouche(TOUCHE_MUSIQUE));
  EXPECT_FALSE(clavier.RelacheTouche(TOUCHE_MUSIQUE));
}

TEST(Clavier, LaFlecheHautMetAJourSesDeuxTouches) {
  Clavier clavier;
  clavier.ModifierTouche(Touche(SDLK_UP), true);
  EXPECT_TRUE(clavier.AppuiTouche(TOUCHE_AVANCER));
  EXPECT_TRUE(clavier.AppuiTouche(TOUCHE_MENU_HAUT));
  EXPECT_FALSE(clavier.EtatTouche(TOUCHE_MENU_BAS));
}

TEST(Clavier, UneToucheNonLieeNeChangeRien) {
  Clavier clavier;
  // No entry of the table holds this key's code.
  clavier.ModifierTouche(Touche(SDLK_q), true);
  for (int n = 1; n < NOMBRE_TOUCHES; ++n) {
    EXPECT_FALSE(clavier.m_enfoncee[n]);
    EXPECT_FALSE(clavier.m_changee[n]);
  }
}

TEST(Clavier, ModifierToucheParNumero) {
  Clavier clavier;
  clavier.ModifierTouche(TOUCHE_ENTREE, true);
  EXPECT_TRUE(clavier.AppuiTouche(TOUCHE_ENTREE));
}

TEST(Clavier, NumeroHorsTableRefuseAvecMessage) {
  Clavier clavier;
  // 0 and 20 lie just outside the valid range of 1 to 19.
  for (int n : {0, 20, -1, 1000}) {
    testing::internal::CaptureStdout();
    clavier.ModifierTouche(n, true);
    EXPECT_FALSE(clavier.EtatTouche(n));
    EXPECT_FALSE(clavier.AppuiTouche(n));
    EXPECT_FALSE(clavier.RelacheTouche(n));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Touche non gérée\nTouche non gérée\nTouche non gérée\nTouche non gérée\n")
        << "touche " << n;
  }
  for (int n = 1; n < NOMBRE_TOUCHES; ++n) EXPECT_FALSE(clavier.m_enfoncee[n]);
}

}  // namespace
