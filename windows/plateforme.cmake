# What the Windows build links the game with: the SDL 1.2 and SDL_mixer that dependances.sh built into
# VIRELUNE_PREFIXE, and Windows' own OpenGL and GLU.
enable_language(RC)
# No libstdc++ or libgcc DLL to ship beside the programs, and no symbols in what players download.
add_link_options(-static-libgcc -static-libstdc++ -static -s)

set(VIRELUNE_PREFIXE "" CACHE PATH "Where dependances.sh installed SDL and SDL_mixer for Windows")
add_library(virelune_plateforme INTERFACE)
target_include_directories(virelune_plateforme SYSTEM INTERFACE ${VIRELUNE_PREFIXE}/include/SDL)
target_link_libraries(virelune_plateforme INTERFACE ${VIRELUNE_PREFIXE}/lib/libSDL_mixer.dll.a
  ${VIRELUNE_PREFIXE}/lib/libSDL.dll.a opengl32 glu32)

# The set-up messages are each program's own: a message box for the games, the console for the tools.
set(VIRELUNE_SOURCES_PROPRES_AUX_PROGRAMMES ${PROJECT_SOURCE_DIR}/src/messagejoueur.cpp)
# The display's system parts are Windows' own.
set(VIRELUNE_SOURCES_REMPLACEES ${PROJECT_SOURCE_DIR}/src/affichagesysteme.cpp)
set(VIRELUNE_SOURCES_DE_LA_PLATEFORME ${CMAKE_CURRENT_LIST_DIR}/affichagesysteme.cpp)

# The test programs run under Wine, in a prefix kept in the build folder, with the DLLs dependances.sh built. A command of its own, with no
# argument: GoogleTest's discovery in CMake 3.25 runs an emulator's first word only.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-essais.sh
  CONTENT "#!/bin/sh\nexec '${CMAKE_CURRENT_LIST_DIR}/wine.sh' '${CMAKE_BINARY_DIR}/wine' '${VIRELUNE_PREFIXE}/bin' \"$@\"\n")
file(CHMOD ${CMAKE_BINARY_DIR}/wine-essais.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-essais.sh)
