// Entering and leaving the 640 x 480 overlay space shared by text, head-up display and menu.
#include "overlay.h"

#include "entetes_gl.h"

void DebutOverlay() {
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0.0, LARGEUR_OVERLAY, 0.0, HAUTEUR_OVERLAY);
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
}

void FinOverlay() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
}
