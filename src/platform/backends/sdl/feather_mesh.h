#pragma once
// The triangles of a frame's shapes in surface pixels, antialiased by feathering: every
// edge of a shape carries a one-pixel band whose alpha ramps from the shape's alpha to zero,
// centred on the true edge, so a pixel's alpha follows how much of it the shape covers.
// What the canvas hands SDL_RenderGeometry on a GPU renderer; the software renderer computes
// the same ramp exactly instead (CoverageRasterizer).

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/math.h"

namespace tracery::platform {

class FeatherMesh {
 public:
  // A stretch of indices whose triangles all need blending, or none do (opaque interiors).
  struct Run {
    int firstIndex = 0;
    int indexCount = 0;
    bool blended = false;
  };

  // Forgets every shape.
  void clear();
  // A thick line with round caps, coloured c0 at p0 shading to c1 at p1.
  void line(Vec2 p0, Vec2 p1, float width, SDL_Color c0, SDL_Color c1);
  // A filled disc.
  void disc(Vec2 centre, float radius, SDL_Color color);
  // The band between radius - width/2 and radius + width/2.
  void ring(Vec2 centre, float radius, float width, SDL_Color color);
  // A filled simple polygon, convex or not, either winding.
  void polygon(std::span<const Vec2> points, SDL_Color color);

  // Whether there is nothing to draw.
  bool empty() const { return indices_.empty(); }
  // The vertices, referenced by indices().
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  // Three indices a triangle, in drawing order.
  const std::vector<int>& indices() const { return indices_; }
  // indices() cut where the need for blending changes.
  const std::vector<Run>& runs() const { return runs_; }

  // Segments of a circle of this radius in pixels: chords stay within a fraction of a pixel.
  static int circleSegments(float radius);

 private:
  int vertex(Vec2 p, SDL_Color c);
  void triangle(int a, int b, int c, bool blended);
  // Triangles of a convex ring of vertices, zigzagging from vertex `top` across to the far
  // side: thin slabs, cheap to rasterize row by row.
  void convexStrip(int first, int count, int top, bool blended);
  // Quads between two rings of vertices of equal length (closed or open).
  void band(int firstA, int firstB, int count, bool closed, bool blended);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Run> runs_;
  std::vector<Vec2> scratch_;  // a polygon's points, fitted
};

}  // namespace tracery::platform
