# The window's icon is the desktop entry's 32 x 32 one, built into the game's library so that no file is read
# for it: virelune_icone(TARGET) writes its bytes into icone_png.inc, in a folder the target includes.
set(VIRELUNE_ICONE_PNG ${CMAKE_CURRENT_LIST_DIR}/icones/virelune-32.png)
set(VIRELUNE_ICONE_MODELE ${CMAKE_CURRENT_LIST_DIR}/icone_png.inc.in)

function(virelune_icone cible)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VIRELUNE_ICONE_PNG})
  file(READ ${VIRELUNE_ICONE_PNG} VIRELUNE_ICONE_OCTETS HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," VIRELUNE_ICONE_OCTETS ${VIRELUNE_ICONE_OCTETS})
  configure_file(${VIRELUNE_ICONE_MODELE} ${CMAKE_CURRENT_BINARY_DIR}/genere/icone_png.inc @ONLY)
  target_include_directories(${cible} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/genere)
endfunction()
