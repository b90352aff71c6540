# The suite on the web build, run by Node: the rule tables, which need no window, GL or sound. Node has no
# canvas to draw into and no audio device: the tests that draw or play stay on the desktop builds, and
# web/essais plays the page itself in a browser.
set(TEST_SOURCES)
foreach(nom chrono clavier duree lienniveau niveaux_livres pages_vierges reglesdujeu solveur_bilan solveur_lecture
    solveur_regles vecteur_quaternion)
  list(APPEND TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_${nom}.cpp)
endforeach()
# Only what the rule tables use: the drawing and the gamepad helpers need a GL context or Linux's SDL 2.
set(SUPPORT_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/support/contexte_gl.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/dossier_de_jeu.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/support/dossier_temporaire.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/lignes_niveau.cpp)
# The tests read the repository's files straight from the disk, as the desktop tests do. The program is
# compiled as it loads: Node's fetch cannot read a file path.
add_link_options(-sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sLEGACY_GL_EMULATION=1
  -sWASM_ASYNC_COMPILATION=0)
# Left out, each for the test's own reason: SDL 1.2's key numbers, which the browser's SDL numbers as SDL 2
# does (the game names its keys, never their numbers); GoogleTest's capture of the standard output, which
# reopens file descriptors Node's does not have; the level read with its boxes' texture, which needs the page;
# the resident memory of grids taken again, which the browser's heap clears (it has no pages to map afresh).
set(LAISSES_AU_BUREAU Clavier.LiaisonsDesDixNeufTouches Clavier.NumeroHorsTableRefuseAvecMessage
  Vecteur3D.PrintfEcritLeFormatDuJeu Quaternion.PrintEcritLesComposantes AccordAvecLeJeu.MemesCasesEtMemesObjetsQueLeJeu
  PagesVierges.DesGrillesRepriesNeCoutentRienAvantDEtreEcrites)
list(JOIN LAISSES_AU_BUREAU ":" FILTRE)
set(DECOUVERTE_DES_TESTS DISCOVERY_MODE PRE_TEST TEST_FILTER -${FILTRE})
