#pragma once
// The look of the scenes in one place: palette, sizes, depths, drawing order, placements and
// the names of the vector shapes sprites draw. Positions and sizes are world units (the
// design frame is (-2.4, -4)-(2.4, 4), 100 design units to one world unit).

#include "platform/math.h"

namespace tracery::theme {

using platform::Color;
using platform::Vec3;

// ---- shapes (drawn by the shape library; artwork points along +x, hands along +y) ----
inline constexpr const char* kShapePoint = "point";
inline constexpr const char* kShapeArrow = "arrow";
inline constexpr const char* kShapeTip = "tip";
inline constexpr const char* kShapeClockFace = "clockFace";
inline constexpr const char* kShapeClockHandLong = "clockHandLong";    // from the box centre up
inline constexpr const char* kShapeClockHandShort = "clockHandShort";  // from the box centre up
inline constexpr const char* kShapePanel = "panel";

// ---- palette ----
inline constexpr Color kPointColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kTipColor{1.0f, 1.0f, 1.0f, 0.9f};
inline constexpr Color kRubberBandColor{1.0f, 1.0f, 1.0f, 0.8f};
inline constexpr Color kClockColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kPanelColor{0.08f, 0.10f, 0.16f, 0.96f};
inline constexpr Color kPanelTextColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// ---- board ----
inline constexpr float kPointFirstTouchRadius = 0.3f;  // until the first press; then 0.05
inline constexpr float kPointDiameter = 0.26f;
inline constexpr float kLineWidth = 0.1f;
inline constexpr Vec3 kArrowSize{0.3f, 0.24f, 0};
// The tip's collider: with the points' 0.05 it stays below the 0.22 that separates any point
// from a line it does not end, so a stroke along a line touches only that line's ends.
inline constexpr float kTipRadius = 0.1f;
inline constexpr float kTipDiameter = 0.22f;
inline constexpr float kRubberBandWidth = 0.06f;

// Depths: the camera looks along +z from z = -10, so smaller z is nearer. Lines lie behind
// the points; the tip lies behind the points too, so a press where both are goes to the point.
inline constexpr float kLineDepth = 0.0f;
inline constexpr float kTipDepth = -0.5f;
inline constexpr float kPointDepth = -1.0f;
inline constexpr float kPanelDepth = -3.0f;

// Drawing order (lower first).
inline constexpr int kOrderLine = 0;
inline constexpr int kOrderRubberBand = 1;
inline constexpr int kOrderArrow = 2;
inline constexpr int kOrderPoint = 3;
inline constexpr int kOrderTip = 4;
inline constexpr int kOrderClock = 5;
inline constexpr int kOrderLabel = 10;
inline constexpr int kOrderPanel = 100;
inline constexpr int kOrderPanelText = 101;

// Where templates and the tip wait: well off the screen, even in a tall letterboxed window.
inline constexpr Vec3 kTemplateParking{0.0f, -20.0f, 0.0f};
inline constexpr Vec3 kTipStart{0.0f, -20.0f, kTipDepth};

// ---- level clock (top margin, above the figure: the figure starts 1.1 below the top) ----
inline constexpr float kTopBarY = 3.45f;
inline constexpr Vec3 kLevelLabelPosition{-2.2f, kTopBarY, -1.0f};
inline constexpr int kLevelLabelFontSize = 34;
inline constexpr Vec3 kClockFacePosition{1.05f, kTopBarY, -1.0f};
inline constexpr float kClockFaceDiameter = 0.7f;
inline constexpr Vec3 kClockHandLongSize{0.05f, 0.62f, 0};
inline constexpr Vec3 kClockHandShortSize{0.07f, 0.44f, 0};
inline constexpr Vec3 kTimeLabelPosition{2.25f, kTopBarY, -1.0f};
inline constexpr int kTimeLabelFontSize = 32;

// ---- finish panel (its content is drawn at scale 1 once the panel reaches 73.125) ----
inline constexpr float kFinishScale = 73.125f;
inline constexpr Vec3 kFinishPosition{0.0f, 0.3f, kPanelDepth};
inline constexpr Vec3 kFinishPanelSize{4.0f, 3.2f, 0};
inline constexpr Vec3 kFinishMessagePosition{0.0f, 0.85f, 0};
inline constexpr int kFinishMessageFontSize = 64;

}  // namespace tracery::theme
