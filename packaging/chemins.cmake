# Where an installed Virelune keeps its parts, as folders relative to the prefix, shared by the install rules and the tools.
include(GNUInstallDirs)

# The game's data: data/ and sons/, the working directory of the installed game and tools.
set(VIRELUNE_DONNEES_INSTALLEES ${CMAKE_INSTALL_DATADIR}/virelune)
# The real programs, reached only through their launchers in bin/. A fixed folder for every prefix: the
# multiarch lib/<triplet> folder of a /usr prefix is meant for shared libraries.
set(VIRELUNE_PROGRAMMES_INSTALLES lib/virelune)

# The data folder as seen from bin/ (../share/virelune): the launchers and the tools find it from their own
# location, so an installed tree works under any prefix, also one given only to cmake --install.
file(RELATIVE_PATH VIRELUNE_DONNEES_DEPUIS_BIN /${CMAKE_INSTALL_BINDIR} /${VIRELUNE_DONNEES_INSTALLEES})
