// Zero pages from the system: VirtualAlloc on Windows, an anonymous mapping elsewhere.
#include "pages_vierges.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

#elif defined(__EMSCRIPTEN__)

// The browser's memory is one block that only grows, born zero, and its allocator never gives memory back
// (nor does the browser's mmap, which takes a block from it and clears it whole: 30 MB for a level's grid,
// a long freeze of the page at the game's start). A block taken from the heap is zero from the heap's top
// before it was taken; only what lies below, memory used and given back before, is cleared here.
void* PagesVierges(std::size_t octets) {
  const char* jamaisServie = static_cast<const char*>(sbrk(0));
  char* pages = static_cast<char*>(std::malloc(octets));
  if (pages == nullptr) throw std::bad_alloc();
  if (pages < jamaisServie) std::memset(pages, 0, std::min<std::size_t>(octets, jamaisServie - pages));
  return pages;
}

void RendrePagesVierges(void* pages, std::size_t) { std::free(pages); }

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
