// The ball the player steers: its position, direction and gravity, its timed moves and its drawing.
#ifndef VIRELUNE_BALLON_H
#define VIRELUNE_BALLON_H

#include <SDL.h>

#include "entetes_gl.h"
#include "quaternion.h"
#include "reglesdujeu.h"
#include "vecteur3D.h"

// The ball's speed on every straight stretch and every fall, cells per second.
constexpr float VITESSE_BALLON = 6.0f;
// Length of a jump, milliseconds.
constexpr float DUREE_SAUT_MS = 500.0f;
// Radius of the ball before it bursts, cells.
constexpr float RAYON_BALLON = 0.15f;

// The engine decides from the grid which move may start and starts it with one call; the ball then
// carries the move on by itself in Maj from the milliseconds elapsed between frames. Positions are in
// cells (world coordinates), the ball at rest sits on the centre of its cell.
class Ballon {
 public:
  bool m_ombreVisible;      // the shadow is drawn; rewritten by the engine every frame
  bool m_enAvance;          // a one-cell step forward is running
  bool m_enDescente;        // a descent over the edge ahead is running
  bool m_enMontee;          // a climb onto the wall ahead is running
  bool m_enSaut;            // a jump is running
  bool m_sautLong;          // set by the engine for a jump across a gap; cleared when the jump ends
  bool m_enChute;           // the ball is falling
  bool m_atterri;           // a jump has just ended; cleared by the engine after the landing sound
  bool m_enDisparition;     // fading out at an exit
  bool m_enCrevaison;       // bursting on a trap
  bool m_creve;             // the ball has burst
  bool m_pesenteurChangee;  // gravity has just turned (climb or descent); cleared by the engine
  Sint16 m_chuteMortelle;   // 1 once the fall into the void has begun; never reset
  int m_etapeDescente;      // phase of the descent, 1 to 4 (0 before the first one)
  int m_etapeMontee;        // phase of the climb, 1 or 2 (0 before the first one)
  Vecteur3D* m_position;
  Vecteur3D* m_direction;     // unit vector along a world axis, perpendicular to gravity
  Vecteur3D* m_destination;   // end point of the current straight stretch
  Vecteur3D* m_finChute;      // end point of the current fall
  Vecteur3D* m_decalage;      // offset of the drawn ball on the arc round an edge; (0, 0, 0) otherwise
  Vecteur3D* m_pesenteur;     // unit vector along a world axis
  Vecteur3D* m_hotspot;       // position plus offset at the start of the latest update: the camera's target
  float m_rayon;              // cells
  float m_vitesse;            // cells per second, for every straight stretch and every fall
  float m_vitesseRotation;    // rolling spin, degrees per second
  float m_elasticite;         // strength of the idle bob and squash; wears away while bursting
  float m_hauteurSaut;        // current height of the jump, cells
  float m_tailleOmbre;        // half side of the shadow square, cells
  float m_dureeSaut;          // milliseconds
  float m_vitesseArc;         // the arc angle falls by m_vitesseArc / 180 radians per second
  float m_fondu;              // fade-out at an exit, 0 (none) to 1 (gone)
  float m_angleArc;           // radians on the arc round an edge, from pi/2 down to 0
  Quaternion* m_orientation;  // rolling orientation of the drawn ball
  Quaternion* m_roulement;    // rotation added by the latest rolling frame
  float m_resteAParcourir;    // cells left in the current straight stretch; holds the overshoot afterwards
  float m_resteChute;         // cells left in the current fall
  GLuint m_texture;           // 0 = no texture
  GLuint m_textureOmbre;      // 0 = no texture
  Uint32 m_tempsPrecedent;    // tick count of the previous update, milliseconds
  Uint32 m_ecoule;            // milliseconds between the previous and the current update
  Uint32 m_debutSaut;         // tick count at which the jump started
  Uint32 m_tempsSaut;         // milliseconds since the jump started
  Uint32 m_temps;             // tick count of the current update

  Ballon();
  ~Ballon();
  Ballon(const Ballon&) = delete;
  Ballon& operator=(const Ballon&) = delete;

  // The setters copy the components: the ball keeps its own vectors.
  void SetPosition(const Vecteur3D* position);
  void SetDirection(const Vecteur3D* direction);
  void SetPesenteur(const Vecteur3D* pesenteur);
  // The ball's own vectors, not copies.
  Vecteur3D* GetPosition() const;
  Vecteur3D* GetDirection() const;
  Vecteur3D* GetPesenteur() const;
  Vecteur3D* GetHotspot() const;

  // One frame at the given tick count (milliseconds): carries on every move that is running.
  void Maj(Uint32 ticks);

  // Each of these starts its move when it is not running, or carries it on one frame when it is.
  void Avance();
  void Monte();
  void Descends();
  void Saute();
  // Quarter turn of the direction about gravity: -1 to the left, +1 to the right. Immediate.
  void Tourne(int sens);
  // Starts a fall of the given number of cells along gravity.
  void Chute(int hauteur);
  // Carries the running fall on one frame.
  void Chute();
  void MortParChute();
  // The argument is not used.
  void Creve(bool inutilise);
  void Disparait();

  void Affiche();
  void Debug() const;

  // Spins the ball for this frame as it rolls without slipping along its direction.
  void Roule();
  // One frame along a straight stretch towards m_destination; true when the stretch has ended there.
  bool ParcourtTroncon();
  // Cells covered in this frame at m_vitesse.
  double Pas() const;
  // From the cell centre to where the ball touches the wall ahead, cells.
  double DistanceAuMur() const;
  // End of the climb's first stretch: the wall ahead becomes the floor.
  void PrendLeMurPourSol();
  // One frame of the arc round the edge ahead.
  void SuitLArc();
  // End of the arc: the face below the edge becomes the floor.
  void PasseLArete();
  // Where the ball is now, as the start of a move.
  Repos<Vecteur3D> ReposActuel() const;
  // Gravity and direction as the move leaves them, at the point of the move where they turn.
  void PrendLesAxesDe(Mouvement mouvement);
  // Height of the idle bob along gravity, cells; 0 once burst or while falling.
  double Rebond() const;
  void AfficheOmbre(double rebond);
};

#endif
