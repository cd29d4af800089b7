/*
 * Records a frame as a list of plain commands, then compares, transforms or replays it. drawWorld
 * gathers the visible renderers, sorts them, lets each one append its primitives and finally maps
 * the whole recording through the camera. Replay walks the commands in order and slips the clip
 * switches back in at the indices where they were recorded.
 */
#include "platform/draw_list.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/shape_library.h"
#include "platform/sprite_renderer.h"
#include "platform/stable_sort.h"
#include "platform/text_label.h"
#include "platform/world.h"

namespace tracery::platform {

DrawCommand& DrawList::add(DrawCommand::Kind kind) {
  // The reference holds only until the next command is added, since the vector may then move its
  // storage.
  DrawCommand& c = commands_.emplace_back();
  c.kind = kind;
  return c;
}

void DrawList::line(Vec2 p0, Vec2 p1, float width, Color c0, Color c1) {
  DrawCommand& c = add(DrawCommand::Kind::Line);
  c.p0 = p0;
  c.p1 = p1;
  c.width = width;
  c.color = c0;
  c.c1 = c1;
}

void DrawList::disc(Vec2 centre, float radius, Color color) {
  DrawCommand& c = add(DrawCommand::Kind::Disc);
  c.p0 = centre;
  c.size = radius;
  c.color = color;
}

void DrawList::ring(Vec2 centre, float radius, float width, Color color) {
  DrawCommand& c = add(DrawCommand::Kind::Ring);
  c.p0 = centre;
  c.size = radius;
  c.width = width;
  c.color = color;
}

void DrawList::polygon(std::span<const Vec2> points, Color color) {
  DrawCommand& c = add(DrawCommand::Kind::Polygon);
  // The points are copied, so the caller's span need not outlive the call.
  c.points.assign(points.begin(), points.end());
  c.color = color;
}

void DrawList::text(const std::string& t, Vec2 at, float size, Color color, TextAlign align) {
  DrawCommand& c = add(DrawCommand::Kind::Text);
  c.text = t;
  c.p0 = at;
  c.size = size;
  c.color = color;
  c.align = align;
}

void DrawList::boldText(const std::string& t, Vec2 at, float size, Color color, TextAlign align) {
  text(t, at, size, color, align);
  // text() has just appended its command, so the last one is the one to mark bold.
  commands_.back().bold = true;
}

bool operator==(const DrawList& a, const DrawList& b) {
  return a.background_ == b.background_ && a.reservedBottom_ == b.reservedBottom_ && a.clips_ == b.clips_ &&
         a.commands_ == b.commands_;
}

// Changes the commands in place, so a second call would apply the view twice. At scale 2 a ring of
// radius 1 and width 0.1 becomes radius 2 and width 0.2; p0 is mapped after the switch for every
// kind but polygons.
void DrawList::mapThrough(const CameraView& view) {
  for (DrawCommand& c : commands_) {
    switch (c.kind) {
      case DrawCommand::Kind::Line:
        c.p1 = view.toFrame(c.p1);
        c.width *= view.scale;
        break;
      case DrawCommand::Kind::Ring: c.width *= view.scale; [[fallthrough]];
      case DrawCommand::Kind::Disc:
      case DrawCommand::Kind::Text: c.size *= view.scale; break;
      case DrawCommand::Kind::Polygon:
        for (Vec2& p : c.points) p = view.toFrame(p);
        continue;  // a polygon has only its points
    }
    c.p0 = view.toFrame(c.p0);
  }
}

void DrawList::replay(Canvas& canvas) const {
  canvas.reserveBottom(reservedBottom_);
  canvas.begin(background_);
  std::size_t nextClip = 0;
  // Matches the state a canvas is expected to start in, so a recording without switches makes no
  // clip calls.
  bool clipped = true;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    // Applies every switch recorded before command i, in order: with switches at 0 and 3, the
    // second takes effect just before the fourth command. One recorded after the last command
    // affects nothing and is not replayed.
    for (; nextClip < clips_.size() && clips_[nextClip].at <= i; ++nextClip) {
      clipped = clips_[nextClip].toFrame;
      canvas.setClipToFrame(clipped);
    }
    const DrawCommand& c = commands_[i];
    switch (c.kind) {
      case DrawCommand::Kind::Line: canvas.line(c.p0, c.p1, c.width, c.color, c.c1); break;
      case DrawCommand::Kind::Disc: canvas.disc(c.p0, c.size, c.color); break;
      case DrawCommand::Kind::Ring: canvas.ring(c.p0, c.size, c.width, c.color); break;
      case DrawCommand::Kind::Polygon: canvas.polygon(c.points, c.color); break;
      case DrawCommand::Kind::Text:
        if (c.bold) canvas.boldText(c.text, c.p0, c.size, c.color, c.align);
        else canvas.text(c.text, c.p0, c.size, c.color, c.align);
        break;
    }
  }
  // The next frame starts clipped again: nothing is left switched off.
  if (!clipped) canvas.setClipToFrame(true);
  canvas.end();
}

namespace {

struct Item {
  int order;
  float z;
  std::size_t sequence;
  Component* renderer;
};

}  // namespace

// Works in two passes because drawing order is known only once all the renderers are collected.
// Disabled components and those on inactive objects are left out, and components of other classes
// are ignored.
void drawWorld(World& world, DrawList& canvas, Color background) {
  std::vector<Item> items;
  std::size_t seq = 0;
  for (Component* c : world.liveComponents()) {
    if (!c->enabled || !c->gameObject().activeInHierarchy()) continue;
    if (auto* l = componentCast<LineRenderer>(c)) {
      items.push_back({l->sortingOrder, l->transform().position().z, seq++, c});
    } else if (auto* s = componentCast<SpriteRenderer>(c)) {
      items.push_back({s->sortingOrder, s->transform().position().z, seq++, c});
    } else if (auto* t = componentCast<TextLabel>(c)) {
      items.push_back({t->sortingOrder, t->transform().position().z, seq++, c});
    }
  }
  // Equal order and z compare as neither first, leaving the order of liveComponents to the stable
  // sort. Items of (order 0, z 2), (order 1, z 9) and (order 0, z 5) are drawn as z 5, z 2, z 9.
  stableSort(items, [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.z > b.z;  // far first: the camera looks along +z
  });
  // Drops the previous commands and clip switches but keeps the reserved bottom share, which may
  // therefore be set before this call.
  canvas.begin(background);
  for (const Item& item : items) {
    if (auto* l = componentCast<LineRenderer>(item.renderer)) {
      // The ends are taken from positions as they stand; the transform only supplied the depth for
      // sorting.
      const LinePlacement place{{l->positions[0].x, l->positions[0].y},
                                {l->positions[1].x, l->positions[1].y},
                                l->width,
                                l->startColor,
                                l->endColor};
      // An unnamed style skips the lookup, and a name the library does not know falls back to the
      // plain line.
      const ShapeLibrary::DrawLine* style = l->style.empty() ? nullptr : ShapeLibrary::findLineStyle(l->style);
      if (style) {
        (*style)(canvas, place);
      } else {
        canvas.line(place.p0, place.p1, place.width, place.c0, place.c1);
      }
    } else if (auto* s = componentCast<SpriteRenderer>(item.renderer)) {
      const ShapeLibrary::Draw* draw = ShapeLibrary::find(s->shape);
      // Unlike a line, a sprite whose shape is not found has no fallback and draws nothing.
      if (!draw) continue;
      const Transform& t = s->transform();
      const Vec3 p = t.position(), sc = t.lossyScale();
      ShapePlacement place{{p.x, p.y}, {s->size.x * sc.x, s->size.y * sc.y}, t.eulerAngles().z, s->color};
      if (place.size.x == 0 || place.size.y == 0) continue;  // scaled to nothing
      (*draw)(canvas, place);
    } else if (auto* tl = componentCast<TextLabel>(item.renderer)) {
      const Transform& t = tl->transform();
      const Vec3 p = t.position(), sc = t.lossyScale();
      // Font size 50 at a vertical scale of 2 gives a size of 1; the horizontal scale plays no
      // part. A zero or negative scale hides the text.
      const float size = tl->fontSize / 100.0f * sc.y;
      if (size <= 0 || tl->text.empty()) continue;
      if (tl->bold) {
        canvas.boldText(tl->text, {p.x, p.y}, size, tl->color, tl->alignment);
      } else {
        canvas.text(tl->text, {p.x, p.y}, size, tl->color, tl->alignment);
      }
    }
  }
  // What the camera sees: a moved or zoomed camera moves the picture as it moves input. The
  // default view is the frame itself.
  const Camera* camera = world.mainCamera();
  // Without a main camera the default view applies, and the recording stays as drawn.
  const CameraView view = camera ? camera->view() : CameraView{};
  if (!(view == CameraView{})) canvas.mapThrough(view);
  canvas.end();
}

}  // namespace tracery::platform
