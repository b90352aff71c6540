// The GL and GLU headers as the game's files include them on every platform, with what Windows' lack.
#ifndef VIRELUNE_ENTETES_GL_H
#define VIRELUNE_ENTETES_GL_H

#ifdef _WIN32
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
#endif

#include <GL/gl.h>
#include <GL/glu.h>

// OpenGL 1.2's name for pixels stored blue first, which Windows' OpenGL 1.1 headers lack; every driver
// takes it.
#ifndef GL_BGR
#define GL_BGR 0x80E0
#endif

#endif
