// The POSIX calls of posix.h and posix/sys/mman.h, written with the Windows C runtime and memory functions.
#include <windows.h>

#include <cstdlib>

#include "posix.h"
#include "posix/sys/mman.h"

extern "C" int setenv(const char* nom, const char* valeur, int remplacer) {
  // Without remplacer, a variable that already exists keeps its value, and that counts as success.
  if (remplacer == 0 && std::getenv(nom) != nullptr) return 0;
  return _putenv_s(nom, valeur) == 0 ? 0 : -1;
}

extern "C" void* mmap(void* adresse, size_t taille, int protection, int options, int fichier, off_t decalage) {
  // Only private, anonymous, read-write memory placed by the system maps onto the VirtualAlloc
  // call below; any other request is refused.
  if (adresse != nullptr || fichier != -1 || decalage != 0 || options != (MAP_PRIVATE | MAP_ANONYMOUS) ||
      protection != (PROT_READ | PROT_WRITE))
    return MAP_FAILED;
  void* pages = VirtualAlloc(nullptr, taille, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  return pages != nullptr ? pages : MAP_FAILED;
}

// MEM_RELEASE demands a size of 0 and the exact address mmap returned, so the whole block goes
// whatever size is passed.
extern "C" int munmap(void* adresse, size_t) { return VirtualFree(adresse, 0, MEM_RELEASE) ? 0 : -1; }
