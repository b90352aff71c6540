// The floor of the renderer: the least any frame in the game's window costs, one full-window textured quad.
#ifndef VIRELUNE_BENCH_IMAGE_PLANCHER_H
#define VIRELUNE_BENCH_IMAGE_PLANCHER_H

#include "entetes_gl.h"

class ImagePlancher {
 public:
  // Loads the quad's texture (the sky dome's floor picture); the game's window must be open.
  ImagePlancher();
  // One frame: clears colour and depth, draws the quad over the whole window, flushes and swaps,
  // leaving the matrices and the enabled GL state as it found them.
  void Dessine() const;

 private:
  GLuint m_texture;  // 0 when the picture could not be read: the quad is then drawn untextured
};

#endif
