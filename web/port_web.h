// Every function the web port defines in place of the browser's own, and why: the rest of the game calls the
// emulations Emscripten ships through their public names.
#ifndef VIRELUNE_WEB_PORT_WEB_H
#define VIRELUNE_WEB_PORT_WEB_H

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

extern "C" {

// ---- SDL (sdl_web.cpp) ----
// The emulation backs each surface with a 2D canvas, which an OpenGL program has not: locking and unlocking
// fail or overwrite the pixels, and 24-bit surfaces come out 4 bytes a pixel. The port's surfaces are plain
// memory in SDL's layout, as on the desktop.
SDL_Surface* SDL_CreateRGBSurface(Uint32 options, int largeur, int hauteur, int profondeur, Uint32 masqueR,
                                  Uint32 masqueG, Uint32 masqueB, Uint32 masqueA);
void SDL_FreeSurface(SDL_Surface* surface);
int SDL_LockSurface(SDL_Surface* surface);
void SDL_UnlockSurface(SDL_Surface* surface);
// The emulation makes the caption the page's title, which names the tab, the history entry and the page for
// screen readers: the page keeps its own title.
void SDL_WM_SetCaption(const char* titre, const char* icone);
// The emulation has no semaphores: the page runs one thread and its sounds play through the browser, not
// through a mixing thread. The one user, virelune-replay's pace to the mixer's blocks (--sounds), then has
// no mixer to follow and says so, as on a desktop without an audio device.
SDL_sem* SDL_CreateSemaphore(Uint32 valeur);
void SDL_DestroySemaphore(SDL_sem* semaphore);
int SDL_SemPost(SDL_sem* semaphore);
int SDL_SemWaitTimeout(SDL_sem* semaphore, Uint32 ms);

// ---- OpenGL 1 (gl_web.cpp) ----
// Immediate mode: the emulation packs a block's attributes into one stream, so each vertex carries them all.
void glBegin(GLenum mode);
void glEnd();
void glVertex2f(GLfloat x, GLfloat y);
void glVertex2fv(const GLfloat* v);
void glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void glVertex3fv(const GLfloat* v);
void glVertex3i(GLint x, GLint y, GLint z);
void glVertex3iv(const GLint* v);
void glVertex3dv(const GLdouble* v);
void glNormal3f(GLfloat x, GLfloat y, GLfloat z);
void glNormal3fv(const GLfloat* v);
void glTexCoord2f(GLfloat s, GLfloat t);
void glTexCoord2fv(const GLfloat* v);
void glTexCoord2iv(const GLint* v);
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void glColor3f(GLfloat r, GLfloat g, GLfloat b);
void glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void glColor3ub(GLubyte r, GLubyte g, GLubyte b);
// Display lists, which the emulation lacks: kept as the texture binds and blocks recorded.
void glBindTexture(GLenum cible, GLuint texture);
GLuint glGenLists(GLsizei nombre);
void glNewList(GLuint liste, GLenum mode);
void glEndList();
void glCallList(GLuint liste);
void glDeleteLists(GLuint premiere, GLsizei nombre);
GLboolean glIsList(GLuint liste);
// Lighting: the emulation lights every light as a directional one; the game's stands at a point.
void glLightfv(GLenum lumiere, GLenum parametre, const GLfloat* valeurs);
void glLightiv(GLenum lumiere, GLenum parametre, const GLint* valeurs);
void glEnable(GLenum capacite);
void glDisable(GLenum capacite);
// Pixel storage and hints WebGL 1 refuses, and the attribute stacks the emulation lacks.
void glPixelStorei(GLenum parametre, GLint valeur);
void glHint(GLenum cible, GLenum mode);
void glPushClientAttrib(GLbitfield masque);
void glPopClientAttrib();
void glPushAttrib(GLbitfield masque);
void glPopAttrib();
// WebGL 1 wants the internal format to be the format, and knows no BGR.
void glTexImage2D(GLenum cible, GLint niveau, GLint formatInterne, GLsizei largeur, GLsizei hauteur, GLint bord,
                  GLenum format, GLenum type, const void* pixels);
// WebGL names itself, not the renderer behind it, which the game needs to know a software one.
const GLubyte* glGetString(GLenum nom);

// ---- GLU (glu_web.cpp) ----
// Emscripten's GLU has neither quadrics nor mipmaps, and its perspective and view calls replace the current
// matrix where GLU multiplies it: the game's calls are made here, as the desktop GLU makes them.
void gluPerspective(GLdouble champ, GLdouble rapport, GLdouble proche, GLdouble loin);
void gluLookAt(GLdouble oeilX, GLdouble oeilY, GLdouble oeilZ, GLdouble cibleX, GLdouble cibleY, GLdouble cibleZ,
               GLdouble hautX, GLdouble hautY, GLdouble hautZ);
GLUquadric* gluNewQuadric();
void gluDeleteQuadric(GLUquadric* quadrique);
void gluQuadricTexture(GLUquadric* quadrique, GLboolean textures);
void gluSphere(GLUquadric* quadrique, GLdouble rayon, GLint tranches, GLint piles);
GLint gluBuild2DMipmaps(GLenum cible, GLint composantes, GLsizei largeur, GLsizei hauteur, GLenum format, GLenum type,
                        const void* donnees);

}  // extern "C"

#endif
