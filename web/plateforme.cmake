# What the web build links the game with: Emscripten's SDL and GL, and the pieces of them the browser's
# build lacks, written here (gl_web, glu_web, sdl_web).
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
add_library(virelune_plateforme INTERFACE)
target_include_directories(virelune_plateforme INTERFACE ${CMAKE_CURRENT_LIST_DIR})
set(VIRELUNE_SOURCES_DE_LA_PLATEFORME ${CMAKE_CURRENT_LIST_DIR}/gl_web.cpp ${CMAKE_CURRENT_LIST_DIR}/glu_web.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl_web.cpp ${CMAKE_CURRENT_LIST_DIR}/affichagesysteme.cpp)
# The page's display is the browser's, and the page runs the game from an entry of its own.
set(VIRELUNE_SOURCES_REMPLACEES ${PROJECT_SOURCE_DIR}/src/affichagesysteme.cpp)
set(VIRELUNE_ENTREE ${CMAKE_CURRENT_LIST_DIR}/principal_web.cpp)
