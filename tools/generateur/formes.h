// Signed distances of flat shapes, in pixel units (negative inside), for antialiased drawing.
#ifndef GENERATEUR_FORMES_H
#define GENERATEUR_FORMES_H

#include <vector>

struct Point2 {
  double x, y;
};

double DistanceSegment(Point2 p, Point2 a, Point2 b);
double DistancePolygone(Point2 p, const std::vector<Point2>& sommets);                      // signed
double DistanceRectangle(Point2 p, Point2 centre, double demiLargeur, double demiHauteur);  // signed
double DistanceCercle(Point2 p, Point2 centre, double rayon);                               // signed

// Corners of a star with `branches` points, alternately at the outer and the inner radius, the first point
// straight up (toward smaller y).
std::vector<Point2> Etoile(Point2 centre, int branches, double rayonExterieur, double rayonInterieur);

// Coverage of a pixel by a shape from its signed distance: 1 inside, 0 outside, a one-pixel soft edge.
double Couverture(double distance);

#endif
