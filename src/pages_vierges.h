// Memory taken from the system in whole pages that read as zeros until written, for the level grid.
#ifndef VIRELUNE_PAGES_VIERGES_H
#define VIRELUNE_PAGES_VIERGES_H

#include <cstddef>

// A page the program never writes costs no memory, so a large table that is mostly zeros costs only what
// is written into it. calloc cannot promise that: glibc, for one, serves a block of a size it has freed
// before from its heap and clears it byte by byte. Throws std::bad_alloc when the system refuses.
void* PagesVierges(std::size_t octets);
// Gives back what PagesVierges(octets) returned; nullptr is accepted and does nothing.
void RendrePagesVierges(void* pages, std::size_t octets);

#endif
