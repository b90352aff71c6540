# The suite on the Windows build, run under Wine: every test file but those that need Linux itself.
# Where a test file is left out, the reason is given beside it.
# Found when ctest starts, under Wine, rather than by running each program at the end of its build.
set(DECOUVERTE_DES_TESTS DISCOVERY_MODE PRE_TEST)
# The console's messages, as in the Windows tools (the games show a message box).
set(SOURCES_DE_CHAQUE_TEST ${PROJECT_SOURCE_DIR}/src/messagejoueur.cpp)
# The virtual gamepad is SDL 2's virtual joystick, loaded from Linux's library; the Windows tests play the
# real gamepad path in windows/essais.
list(REMOVE_ITEM SUPPORT_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/support/manette_virtuelle.cpp)
list(REMOVE_ITEM TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_manette.cpp)
# The window's icon is read back through X11's own calls.
list(REMOVE_ITEM TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_icone.cpp)
# Linux's own measures and switches: the software renderer's threads (/proc/self/task, Mesa's llvmpipe
# variable), the memory given back by glibc (malloc_trim) and the resident memory (/proc/self/status).
list(REMOVE_ITEM TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_moteur.cpp ${CMAKE_CURRENT_SOURCE_DIR}/test_rechargements.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_pages_vierges.cpp)
# They run the Linux replay tool, sox or SDL's disk audio driver through a POSIX shell and environment; the
# Windows tests replay and listen to the Windows programs in windows/essais.
list(REMOVE_ITEM TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_script.cpp ${CMAKE_CURRENT_SOURCE_DIR}/test_son_disque.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/test_son_entendu.cpp)
# They run the Linux trial and solver programs through a POSIX shell (popen, exit statuses of sys/wait.h);
# windows/essais runs the Windows ones.
list(REMOVE_ITEM TEST_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/test_essai.cpp ${CMAKE_CURRENT_SOURCE_DIR}/test_solveur_preuve.cpp)
