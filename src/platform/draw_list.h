#pragma once
// The frame as data: the primitives of every active renderer, in drawing order. Backends
// replay it into their Canvas, and skip presenting a frame equal to the last one.

#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace tracery::platform {

class World;
struct CameraView;

// One recorded primitive: which it is, and the fields that kind uses (the others stay zero),
// one plain struct for every kind so the list is one vector walked by one switch.
struct DrawCommand {
  enum class Kind : unsigned char { Line, Disc, Ring, Polygon, Text };
  Kind kind = Kind::Line;
  bool bold = false;  // a text in the bold face
  TextAlign align = TextAlign::Left;
  Vec2 p0, p1;        // a line's ends; a disc's or ring's centre and a text's anchor in p0
  float width = 0;    // a line's or a ring's width
  float size = 0;     // a disc's or ring's radius, a text's size
  Color color, c1;    // the colour; a line's colour at p1 in c1
  std::string text;
  std::vector<Vec2> points;  // a polygon's
  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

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
  void line(Vec2 p0, Vec2 p1, float width, Color c0, Color c1) override;
  void disc(Vec2 centre, float radius, Color color) override;
  void ring(Vec2 centre, float radius, float width, Color color) override;
  void polygon(std::span<const Vec2> points, Color color) override;
  void text(const std::string& t, Vec2 at, float size, Color color, TextAlign align) override;
  void boldText(const std::string& t, Vec2 at, float size, Color color, TextAlign align) override;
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
  friend bool operator==(const DrawList& a, const DrawList& b);
  // Trades recordings with `other`, storage and all (a frame driver reuses the old picture's).
  void swap(DrawList& other) noexcept {
    std::swap(background_, other.background_);
    std::swap(reservedBottom_, other.reservedBottom_);
    clips_.swap(other.clips_);
    commands_.swap(other.commands_);
  }
  // Maps every command recorded so far through a camera's view: positions into the frame,
  // lengths scaled with it (drawWorld, for a moved or zoomed camera).
  void mapThrough(const CameraView& view);

 private:
  // A new command of `kind` at the end, its fields zero.
  DrawCommand& add(DrawCommand::Kind kind);

  Color background_{};
  float reservedBottom_ = 0;
  std::vector<ClipSwitch> clips_;
  std::vector<DrawCommand> commands_;
};

// Records every active renderer of the world (lines, sprites, texts) into `out`, sorted by
// sorting order and then from far to near (larger z first), framed by begin/end. What is
// recorded is what the main camera sees (CameraView), in the design frame's units.
void drawWorld(World& world, DrawList& out, Color background);

}  // namespace tracery::platform
