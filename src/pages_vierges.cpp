// Zero pages from the system: VirtualAlloc on Windows, an anonymous mapping elsewhere.
#include "pages_vierges.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <new>

#ifdef _WIN32

void* PagesVierges(std::size_t octets) {
  void* pages = VirtualAlloc(nullptr, octets, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (pages == nullptr) throw std::bad_alloc();
  return pages;
}

void RendrePagesVierges(void* pages, std::size_t) {
  if (pages != nullptr) VirtualFree(pages, 0, MEM_RELEASE);
}

#else

void* PagesVierges(std::size_t octets) {
  void* pages = mmap(nullptr, octets, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return pages;
}

void RendrePagesVierges(void* pages, std::size_t octets) {
  if (pages != nullptr) munmap(pages, octets);
}

#endif
