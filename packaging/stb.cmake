# The game decodes its pictures with Debian's stb_image header (libstb-dev), the same header for every platform
# built: virelune_stb(TARGET) lets the target include it, its warnings left to the header's authors.
set(VIRELUNE_STB_DOSSIER /usr/include/stb)

function(virelune_stb cible)
  target_include_directories(${cible} SYSTEM PRIVATE ${VIRELUNE_STB_DOSSIER})
endfunction()
