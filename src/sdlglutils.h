// Bridges between SDL surfaces and OpenGL: textures from picture files, screenshots, cursors, helpers.
#ifndef VIRELUNE_SDLGLUTILS_H
#define VIRELUNE_SDLGLUTILS_H

#include <SDL.h>

#include <functional>
#include <string>

#include "entetes_gl.h"

// Picture file to a mipmapped RGBA texture, flipped so that (0, 0) is the picture's bottom left.
// mipmapsSeules true: trilinear filtering only; false: also 8x anisotropic filtering where the
// renderer filters anisotropically without stalling (see AnisotropieFiable).
// Returns 0 (no texture) when the file cannot be read. A file already loaded with the same flag
// gives back the same texture, so rebuilding a level creates no new textures.
GLuint loadTexture(const char* chemin, bool mipmapsSeules = true);

// Picture file to an RGBA texture without mipmaps, filtered bilinearly: for a picture the screen shows at
// its own size or larger wherever it appears (the sky's faces), which would never read its mipmaps. It
// saves their third more memory and their building at start-up (a few tens of milliseconds for the sky
// on the processor). Same flip, sharing and 0 on failure as loadTexture.
GLuint ChargerTextureBilineaire(const char* chemin);

// Whether the renderer named by GL_RENDERER can be given anisotropic filtering: any renderer on a
// graphics card can, a software renderer cannot. Mesa's llvmpipe once kept a single frame for 15 s at
// 800 x 600 on a box face grazed by the fly-over camera (8x anisotropic reads on an almost edge-on face),
// which froze the menu for as long; in the browser, SwiftShader spent half of each frame on it. Software
// renderers (Mesa's llvmpipe and softpipe, SwiftShader, Windows' basic render driver and those that call
// themselves software) get trilinear filtering only. False too when no renderer is known (no GL context).
// In the browser GL_RENDERER names the renderer behind WebGL where the browser tells it.
bool AnisotropieFiable(const char* moteurDeRendu);

// The live texture made earlier under the same key, or a new one, bound, that envoyer fills (its pixels and
// parameters; false = failed: 0, nothing kept). Every texture of the game is made through here, so
// rebuilding a level creates no new textures, and a new GL context gets them all back (RefaireTextures).
GLuint TextureUnique(const std::string& cle, const std::function<bool()>& envoyer);

// After the GL context was made anew (a video mode set again): every texture kept by TextureUnique is filled
// again under its own name, so the objects holding those names draw as before.
void RefaireTextures();

// Number of textures kept alive by TextureUnique (one per file and settings).
unsigned int NombreTexturesChargees();

// Deletes every texture TextureUnique keeps; for when the GL context goes away.
void LibererTextures();

// New surface with the rows of the given one in reverse order; the caller frees both.
SDL_Surface* flipSurface(SDL_Surface* surface);

// Saves the current viewport as a BMP file: 0 when written, -1 when writing failed.
int takeScreenshot(const char* chemin);

// Red, green and blue axis lines of the given length from the origin.
void drawAxis(double echelle = 1.0);

// Switches to the largest full-screen OpenGL mode; writes its size where the pointers are not null.
int initFullScreen(unsigned int* largeur = nullptr, unsigned int* hauteur = nullptr);

// Black ('X'), white ('.') and transparent cursor from an XPM picture held in memory.
SDL_Cursor* cursorFromXPM(const char* image[]);

#endif
