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

void DrawList::replay(Canvas& canvas) const {
  canvas.reserveBottom(reservedBottom_);
  canvas.begin(background_);
  std::size_t nextClip = 0;
  bool clipped = true;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    for (; nextClip < clips_.size() && clips_[nextClip].at <= i; ++nextClip) {
      clipped = clips_[nextClip].toFrame;
      canvas.setClipToFrame(clipped);
    }
    const DrawCommand& c = commands_[i];
    std::visit(
        [&](const auto& cmd) {
          using T = std::decay_t<decltype(cmd)>;
          if constexpr (std::is_same_v<T, DrawLine>) canvas.line(cmd.p0, cmd.p1, cmd.width, cmd.c0, cmd.c1);
          else if constexpr (std::is_same_v<T, DrawDisc>) canvas.disc(cmd.centre, cmd.radius, cmd.color);
          else if constexpr (std::is_same_v<T, DrawRing>) canvas.ring(cmd.centre, cmd.radius, cmd.width, cmd.color);
          else if constexpr (std::is_same_v<T, DrawPolygon>) canvas.polygon(cmd.points, cmd.color);
          else if (cmd.bold) canvas.boldText(cmd.text, cmd.at, cmd.size, cmd.color, cmd.align);
          else canvas.text(cmd.text, cmd.at, cmd.size, cmd.color, cmd.align);
        },
        c);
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

// Draws into `out` what a camera sees: every position through the view into the frame, every
// length scaled with it, so a moved or zoomed camera moves the picture as it moves input.
class ViewCanvas final : public Canvas {
 public:
  ViewCanvas(Canvas& out, const CameraView& view) : out_(out), view_(view) {}
  void begin(Color background) override { out_.begin(background); }
  void line(Vec2 p0, Vec2 p1, float width, Color c0, Color c1) override {
    out_.line(view_.toFrame(p0), view_.toFrame(p1), width * view_.scale, c0, c1);
  }
  void disc(Vec2 centre, float radius, Color color) override {
    out_.disc(view_.toFrame(centre), radius * view_.scale, color);
  }
  void ring(Vec2 centre, float radius, float width, Color color) override {
    out_.ring(view_.toFrame(centre), radius * view_.scale, width * view_.scale, color);
  }
  void polygon(std::span<const Vec2> points, Color color) override {
    points_.clear();
    for (const Vec2 p : points) points_.push_back(view_.toFrame(p));
    out_.polygon(points_, color);
  }
  void text(const std::string& t, Vec2 at, float size, Color color, TextAlign align) override {
    out_.text(t, view_.toFrame(at), size * view_.scale, color, align);
  }
  void boldText(const std::string& t, Vec2 at, float size, Color color, TextAlign align) override {
    out_.boldText(t, view_.toFrame(at), size * view_.scale, color, align);
  }
  void end() override { out_.end(); }

 private:
  Canvas& out_;
  CameraView view_;
  std::vector<Vec2> points_;
};

}  // namespace

void drawWorld(World& world, Canvas& target, Color background) {
  // The default view is the frame itself: the picture goes straight to the target.
  const Camera* camera = world.mainCamera();
  const CameraView view = camera ? camera->view() : CameraView{};
  ViewCanvas viewed(target, view);
  Canvas& canvas = view == CameraView{} ? target : static_cast<Canvas&>(viewed);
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
  stableSort(items, [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.z > b.z;  // far first: the camera looks along +z
  });
  canvas.begin(background);
  for (const Item& item : items) {
    if (auto* l = componentCast<LineRenderer>(item.renderer)) {
      const LinePlacement place{{l->positions[0].x, l->positions[0].y},
                                {l->positions[1].x, l->positions[1].y},
                                l->width,
                                l->startColor,
                                l->endColor};
      const ShapeLibrary::DrawLine* style = l->style.empty() ? nullptr : ShapeLibrary::findLineStyle(l->style);
      if (style) {
        (*style)(canvas, place);
      } else {
        canvas.line(place.p0, place.p1, place.width, place.c0, place.c1);
      }
    } else if (auto* s = componentCast<SpriteRenderer>(item.renderer)) {
      const ShapeLibrary::Draw* draw = ShapeLibrary::find(s->shape);
      if (!draw) continue;
      const Transform& t = s->transform();
      const Vec3 p = t.position(), sc = t.lossyScale();
      ShapePlacement place{{p.x, p.y}, {s->size.x * sc.x, s->size.y * sc.y}, t.eulerAngles().z, s->color};
      if (place.size.x == 0 || place.size.y == 0) continue;  // scaled to nothing
      (*draw)(canvas, place);
    } else if (auto* tl = componentCast<TextLabel>(item.renderer)) {
      const Transform& t = tl->transform();
      const Vec3 p = t.position(), sc = t.lossyScale();
      const float size = tl->fontSize / 100.0f * sc.y;
      if (size <= 0 || tl->text.empty()) continue;
      if (tl->bold) {
        canvas.boldText(tl->text, {p.x, p.y}, size, tl->color, tl->alignment);
      } else {
        canvas.text(tl->text, {p.x, p.y}, size, tl->color, tl->alignment);
      }
    }
  }
  canvas.end();
}

}  // namespace tracery::platform
