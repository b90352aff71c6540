// Given to every source file of the game and the tools built for Windows: what MinGW's headers lack or do in a
// way those sources cannot take.
#ifndef VIRELUNE_WINDOWS_POSIX_H
#define VIRELUNE_WINDOWS_POSIX_H

// MinGW's GL headers include all of windows.h unless these are known, and windows.h names macros after words
// the game uses (ChangeMenu, for one). Only the programs' entry and Windows files include windows.h.
#ifndef APIENTRY
#define APIENTRY __stdcall
#endif
#ifndef WINGDIAPI
#define WINGDIAPI __declspec(dllimport)
#endif
#ifndef CALLBACK
#define CALLBACK __stdcall
#endif

// OpenGL 1.2 names the game uses, which Windows' OpenGL 1.1 headers lack; every driver takes them.
#define GL_BGR 0x80E0

#ifdef __cplusplus
extern "C" {
#endif

// setenv as POSIX defines it (0 written, -1 failed), on top of the runtime's _putenv_s.
int setenv(const char* nom, const char* valeur, int remplacer);

#ifdef __cplusplus
}
#endif

#endif
