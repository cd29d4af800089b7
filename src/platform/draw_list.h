#pragma once
// The frame as data: the primitives of every active renderer, in drawing order. Backends
// replay it into their Canvas, and skip presenting a frame equal to the last one.

#include <string>
#include <variant>
#include <vector>

#include "platform/canvas.h"

namespace tracery::platform {

class World;

struct DrawLine {
  Vec2 p0, p1;
  float width;
  Color c0, c1;
  friend bool operator==(const DrawLine&, const DrawLine&) = default;
};
struct DrawDisc {
  Vec2 centre;
  float radius;
  Color color;
  friend bool operator==(const DrawDisc&, const DrawDisc&) = default;
};
struct DrawRing {
  Vec2 centre;
  float radius, width;
  Color color;
  friend bool operator==(const DrawRing&, const DrawRing&) = default;
};
struct DrawPolygon {
  std::vector<Vec2> points;
  Color color;
  friend bool operator==(const DrawPolygon&, const DrawPolygon&) = default;
};
struct DrawText {
  std::string text;
  Vec2 at;
  float size;
  Color color;
  TextAlign align;
  bool bold = false;
  friend bool operator==(const DrawText&, const DrawText&) = default;
};

using DrawCommand = std::variant<DrawLine, DrawDisc, DrawRing, DrawPolygon, DrawText>;

// A canvas that records what is drawn; the recording replays into any other canvas, with
// the bottom strip it was recorded for and the points where the clip was switched.
class DrawList final : public Canvas {
 public:
  void begin(Color background) override {
    background_ = background;
    commands_.clear();
    clips_.clear();
  }
  void reserveBottom(float share) override { reservedBottom_ = share; }
  void setClipToFrame(bool enabled) override { clips_.push_back({commands_.size(), enabled}); }
  void line(Vec2 p0, Vec2 p1, float width, Color c0, Color c1) override {
    commands_.push_back(DrawLine{p0, p1, width, c0, c1});
  }
  void disc(Vec2 centre, float radius, Color color) override { commands_.push_back(DrawDisc{centre, radius, color}); }
  void ring(Vec2 centre, float radius, float width, Color color) override {
    commands_.push_back(DrawRing{centre, radius, width, color});
  }
  void polygon(std::span<const Vec2> points, Color color) override {
    commands_.push_back(DrawPolygon{{points.begin(), points.end()}, color});
  }
  void text(const std::string& t, Vec2 at, float size, Color color, TextAlign align) override {
    commands_.push_back(DrawText{t, at, size, color, align});
  }
  void boldText(const std::string& t, Vec2 at, float size, Color color, TextAlign align) override {
    commands_.push_back(DrawText{t, at, size, color, align, true});
  }
  void end() override {}

  // Draws the recording into `canvas`, begin to end.
  void replay(Canvas& canvas) const;
  const std::vector<DrawCommand>& commands() const { return commands_; }
  Color background() const { return background_; }
  // The share of the height kept free at the bottom.
  float reservedBottom() const { return reservedBottom_; }
  // Where the clip was switched: before the command at `at`, on or off.
  struct ClipSwitch {
    std::size_t at;
    bool toFrame;
    friend bool operator==(const ClipSwitch&, const ClipSwitch&) = default;
  };
  const std::vector<ClipSwitch>& clipSwitches() const { return clips_; }
  friend bool operator==(const DrawList& a, const DrawList& b) {
    return a.background_ == b.background_ && a.reservedBottom_ == b.reservedBottom_ && a.clips_ == b.clips_ &&
           a.commands_ == b.commands_;
  }

 private:
  Color background_{};
  float reservedBottom_ = 0;
  std::vector<ClipSwitch> clips_;
  std::vector<DrawCommand> commands_;
};

// Draws every active renderer of the world (lines, sprites, texts) into `canvas`, sorted
// by sorting order and then from far to near (larger z first), framed by begin/end. What is
// drawn is what the main camera sees (CameraView), in the design frame's units.
void drawWorld(World& world, Canvas& canvas, Color background);

}  // namespace tracery::platform
