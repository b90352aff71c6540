// The anonymous private mappings the game makes, on Windows: committed pages that read as zeros until written.
#ifndef VIRELUNE_WINDOWS_SYS_MMAN_H
#define VIRELUNE_WINDOWS_SYS_MMAN_H

#include <stddef.h>
#include <sys/types.h>

#define PROT_READ 1
#define PROT_WRITE 2
#define MAP_PRIVATE 2
#define MAP_ANONYMOUS 0x20
#define MAP_FAILED ((void*)-1)

#ifdef __cplusplus
extern "C" {
#endif

// Only MAP_PRIVATE | MAP_ANONYMOUS without a file (fd -1) and a system-chosen address: MAP_FAILED otherwise.
void* mmap(void* adresse, size_t taille, int protection, int options, int fichier, off_t decalage);
int munmap(void* adresse, size_t taille);

#ifdef __cplusplus
}
#endif

#endif
