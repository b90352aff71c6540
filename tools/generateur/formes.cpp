// Distance functions of segments, polygons, rectangles, circles and stars.
#include "formes.h"

#include <algorithm>
#include <cmath>

// Measures how far a point lies from flat shapes, in whatever unit the coordinates use.
// DistancePolygone takes its magnitude from DistanceSegment and its sign from a crossing test.
// Couverture turns a signed distance into opacity and expects pixels, so distances in other units
// must be scaled first.
double DistanceSegment(Point2 p, Point2 a, Point2 b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double longueur2 = vx * vx + vy * vy;
  double t = longueur2 > 0.0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / longueur2 : 0.0;
  t = std::min(1.0, std::max(0.0, t));
  return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

double DistancePolygone(Point2 p, const std::vector<Point2>& sommets) {
  double distance = 1e30;
  bool dedans = false;
  // Starting j at the last vertex includes the closing edge. An empty list skips the loop and
  // leaves 1e30, far outside.
  for (std::size_t i = 0, j = sommets.size() - 1; i < sommets.size(); j = i++) {
    const Point2 a = sommets[i], b = sommets[j];
    distance = std::min(distance, DistanceSegment(p, a, b));
    // Even-odd crossing test along +x.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) dedans = !dedans;
  }
  return dedans ? -distance : distance;
}

double DistanceRectangle(Point2 p, Point2 centre, double demiLargeur, double demiHauteur) {
  const double dx = std::fabs(p.x - centre.x) - demiLargeur, dy = std::fabs(p.y - centre.y) - demiHauteur;
  // The first term is the distance to the nearest side or corner from outside; the second is
  // negative only inside.
  return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0);
}

double DistanceCercle(Point2 p, Point2 centre, double rayon) {
  return std::hypot(p.x - centre.x, p.y - centre.y) - rayon;
}

std::vector<Point2> Etoile(Point2 centre, int branches, double rayonExterieur, double rayonInterieur) {
  std::vector<Point2> sommets;
  for (int i = 0; i < 2 * branches; ++i) {
    const double angle = M_PI * i / branches;
    const double r = (i % 2 == 0) ? rayonExterieur : rayonInterieur;
    sommets.push_back(Point2{centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)});
  }
  return sommets;
}

// An edge through the sample gives 0.5; half a pixel either way reaches 1 or 0.
double Couverture(double distance) { return std::min(1.0, std::max(0.0, 0.5 - distance)); }
