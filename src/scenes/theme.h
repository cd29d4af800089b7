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
inline constexpr const char* kShapeEmblem = "emblem";  // the game's mark: a small traced figure
inline constexpr const char* kShapeRing = "ring";        // a pulse round a point; the editor's marks
inline constexpr const char* kShapeChevron = "chevron";  // along +x: the way a hint goes
inline constexpr const char* kShapeHalo = "halo";        // a glow round a button
inline constexpr const char* kShapeHand = "hand";        // a fingertip at the box centre, the finger below right
inline constexpr const char* kShapeCard = "card";        // a lesson's card over a dimmed frame
inline constexpr const char* kShapeStar = "star";        // a level finished with no hint and no wrong move

// Line styles (drawn by the shape library from a line renderer's colours).
inline constexpr const char* kLineStyleBoard = "board-line";  // a board line: its look follows its state

// ---- palette ----
// The background of every screen, letterbox bars included: a dark, calm blue-black.
inline constexpr Color kBackground{0x0b / 255.0f, 0x0d / 255.0f, 0x17 / 255.0f, 1.0f};
// A little lighter than the background: faces of the clock and the advert cards.
inline constexpr Color kSurfaceColor{0.10f, 0.12f, 0.20f, 1.0f};
// Thin edges of panels, tiles and cards.
inline constexpr Color kEdgeColor{1.0f, 1.0f, 1.0f, 0.10f};
// Soft shadow under buttons and panels.
inline constexpr Color kShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
// The full-screen dimming behind the finish panel once it has zoomed in.
inline constexpr Color kScrimColor{0.02f, 0.03f, 0.06f, 0.55f};
inline constexpr Color kPointColor{0.93f, 0.95f, 1.0f, 1.0f};
inline constexpr Color kTipColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kRubberBandColor{0.85f, 0.90f, 1.0f, 0.55f};
inline constexpr Color kClockColor{0.80f, 0.84f, 0.94f, 1.0f};
inline constexpr Color kClockSecondHandColor{1.0f, 0.55f, 0.42f, 1.0f};
inline constexpr Color kLabelColor{0.90f, 0.92f, 0.98f, 1.0f};
inline constexpr Color kMutedTextColor{0.58f, 0.62f, 0.74f, 1.0f};
inline constexpr Color kPanelColor{0.10f, 0.12f, 0.21f, 1.0f};
inline constexpr Color kPanelTextColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
// The highlight of interactive things (switch knobs, chevrons on buttons).
inline constexpr Color kKnobColor{0.97f, 0.98f, 1.0f, 1.0f};

// ---- how a line shows its state besides its colour (multiples of the line's width) ----
// Two passes left: two rails with a dark gap between them.
inline constexpr float kDoubleLineWidth = 1.3f;
inline constexpr float kDoubleLineGap = 0.42f;
// Done: a thinner core in a soft glow.
inline constexpr float kDoneLineCore = 0.62f;
inline constexpr float kDoneLineGlow = 1.5f;
inline constexpr int kDoneGlowPasses = 1;
inline constexpr float kDoneGlowAlpha = 0.28f;  // per glow pass

// ---- board ----
inline constexpr float kPointFirstTouchRadius = 0.3f;  // until the first press; then 0.05
// A point takes presses within a finger's reach whatever its collider's radius: 28 design
// units, or 22 screen pixels where those are larger (a small window).
inline constexpr float kPointTouchTarget = 0.28f;
inline constexpr float kPointTouchTargetPixels = 22.0f;
inline constexpr float kPointDiameter = 0.26f;
inline constexpr float kLineWidth = 0.09f;
inline constexpr Vec3 kArrowSize{0.34f, 0.27f, 0};
// The arrow's dark outline (at its own size): wider than the half of a line that crosses it.
inline constexpr float kArrowOutline = 0.05f;
// The tip's collider: with the points' 0.05 it stays below the 0.22 that separates any point
// from a line it does not end, so a stroke along a line touches only that line's ends. Of
// the radii `tracery levels touch-model` tries, this one lets the fewest modelled finger
// strokes miss a point they meant or touch one they did not.
inline constexpr float kTipRadius = 0.165f;
inline constexpr float kTipDiameter = 0.22f;
inline constexpr float kRubberBandWidth = 0.035f;

// Depths: the camera looks along +z from z = -10, so smaller z is nearer. Lines lie behind
// the points; the tip lies behind the points too, so a press where both are goes to the point.
inline constexpr float kLineDepth = 0.0f;
inline constexpr float kTipDepth = -0.5f;
inline constexpr float kPointDepth = -1.0f;
inline constexpr float kPanelDepth = -3.0f;

// Drawing order (lower first).
inline constexpr int kOrderHintLine = -1;  // a hint's glow, under the line it lights
inline constexpr int kOrderLine = 0;
inline constexpr int kOrderRubberBand = 1;
inline constexpr int kOrderArrow = 2;
inline constexpr int kOrderPoint = 3;
inline constexpr int kOrderTip = 4;
inline constexpr int kOrderClock = 5;
inline constexpr int kOrderHelp = 6;  // pulses and the hint's chevron, over the points
inline constexpr int kOrderLabel = 10;
inline constexpr int kOrderPanel = 100;
inline constexpr int kOrderPanelText = 101;

// Where templates and the tip wait: well off the screen, even in a tall letterboxed window.
inline constexpr Vec3 kTemplateParking{0.0f, -20.0f, 0.0f};
// Away from the parked templates, so the waiting tip never touches the point template.
inline constexpr Vec3 kTipStart{5.0f, -20.0f, kTipDepth};

// ---- level clock (top margin, above the figure: the figure starts 1.1 below the top), and
// under it the line that says the stroke is at a dead end ----
inline constexpr float kTopBarY = 3.45f;  // the menus' top bar
inline constexpr float kClockRowY = 3.6f;
inline constexpr Vec3 kLevelLabelPosition{-2.2f, kClockRowY, -1.0f};
inline constexpr int kLevelLabelFontSize = 34;
inline constexpr Vec3 kClockFacePosition{0.62f, kClockRowY, -1.0f};
inline constexpr float kClockFaceDiameter = 0.56f;
inline constexpr Vec3 kClockHandLongSize{0.045f, 0.5f, 0};
inline constexpr Vec3 kClockHandShortSize{0.06f, 0.35f, 0};
inline constexpr Vec3 kTimeLabelPosition{2.25f, kClockRowY, -1.0f};
inline constexpr int kTimeLabelFontSize = 32;
inline constexpr Vec3 kDeadEndPosition{0.0f, 3.17f, -1.0f};

// ---- stroke help: wrong moves, dead ends, hints ----
inline constexpr float kHelpDepth = -1.2f;
inline constexpr Vec3 kPulseRingSize{0.42f, 0.42f, 0};
inline constexpr Color kHintColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 0.35f};  // the glow along a hinted line
inline constexpr float kHintLineWidth = 0.26f;
inline constexpr Vec3 kHintChevronSize{0.2f, 0.2f, 0};
inline constexpr Color kDeadEndColor{1.0f, 0.55f, 0.42f, 1.0f};
inline constexpr int kDeadEndFontSize = 22;
inline constexpr float kHaloMargin = 0.16f;  // how far a button's halo reaches beyond it

// ---- lessons: level 1's demonstrating hand, the cards of the new line kinds ----
inline constexpr Vec3 kHandSize{0.8f, 0.8f, 0};
inline constexpr Color kHandColor{0.97f, 0.98f, 1.0f, 0.92f};
inline constexpr float kLessonDepth = -3.5f;  // nearer than everything, the finish panel too
inline constexpr int kOrderCard = 110;        // the card, its example and its words above it
inline constexpr Vec3 kIntroCardCentre{0.0f, 0.3f, 0};
inline constexpr Vec3 kIntroCardSize{4.3f, 3.3f, 0};
inline constexpr float kIntroExampleY = 1.0f, kIntroExampleHalfLength = 1.25f;  // from the card's centre
inline constexpr float kIntroSentenceY = -0.2f, kIntroSentenceStep = 0.36f, kIntroTapY = -1.2f;
inline constexpr int kIntroFontSize = 24, kIntroTapFontSize = 19;

// ---- finish panel (its content is drawn at scale 1 once the panel reaches 73.125) ----
inline constexpr float kFinishScale = 73.125f;
inline constexpr Vec3 kFinishPosition{0.0f, 0.3f, kPanelDepth};
inline constexpr Vec3 kFinishPanelSize{4.0f, 2.8f, 0};
inline constexpr Vec3 kFinishMessagePosition{0.0f, 0.62f, 0};
inline constexpr int kFinishMessageFontSize = 64;
// The finish's record under the message: "Best 00 : 42", "New best!", a daily streak.
inline constexpr Vec3 kFinishRecordPosition{0.0f, 0.0f, 0};
inline constexpr int kFinishRecordFontSize = 30;

// ---- menus: buttons, level tiles, switches (at least 0.15 inside the frame's sides; the
// banner advert has the screen's bottom edge to itself, below the frame). Every control is
// at least 0.62 tall: 44 CSS px on the smallest phone the game fits (360 x 640, 73.6 px a
// unit above its banner). ----
inline constexpr const char* kShapeButton = "button";
inline constexpr const char* kShapeTile = "tile";
inline constexpr const char* kShapeLock = "lock";
inline constexpr const char* kShapeTick = "tick";
inline constexpr const char* kShapeArrowLeft = "arrow-left";
inline constexpr const char* kShapeArrowRight = "arrow-right";
inline constexpr const char* kShapeDot = "dot";
inline constexpr const char* kShapeSwitchOn = "switch-on";
inline constexpr const char* kShapeSwitchOff = "switch-off";
inline constexpr Color kButtonColor{0.21f, 0.34f, 0.62f, 1.0f};
inline constexpr Color kButtonDimColor{0.21f, 0.34f, 0.62f, 0.3f};  // a page arrow at the end of the pages
inline constexpr Color kLinkButtonColor{0.15f, 0.18f, 0.29f, 1.0f};
inline constexpr Color kButtonTextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kTitleColor{0.95f, 0.96f, 1.0f, 1.0f};
inline constexpr Color kTileColor{0.15f, 0.18f, 0.29f, 1.0f};
inline constexpr Color kLockColor{0.62f, 0.66f, 0.74f, 1.0f};
inline constexpr Color kTickColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color kStarColor{1.0f, 0.78f, 0.25f, 1.0f};
inline constexpr Color kDotLitColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kDotDimColor{1.0f, 1.0f, 1.0f, 0.3f};
inline constexpr Color kSwitchOnColor{0.16f, 0.68f, 0.47f, 1.0f};
inline constexpr Color kSwitchOffColor{0.30f, 0.33f, 0.42f, 1.0f};
// Menu controls lie nearer than the board's points and tip, behind the finish panel.
inline constexpr float kUiDepth = -2.0f;
inline constexpr int kOrderUi = 20;
inline constexpr int kOrderUiMark = 21;
inline constexpr int kOrderUiText = 22;
inline constexpr int kOrderPanelButton = 102;
inline constexpr int kOrderPanelButtonText = 103;
inline constexpr int kTitleFontSize = 80;
inline constexpr int kHeadingFontSize = 40;
inline constexpr int kButtonFontSize = 34;
inline constexpr int kSmallButtonFontSize = 22;
inline constexpr Vec3 kMenuButtonSize{2.6f, 0.75f, 0};
inline constexpr Vec3 kLinkButtonSize{1.8f, 0.62f, 0};
inline constexpr Vec3 kBarButtonSize{1.25f, 0.62f, 0};      // back / settings in the top bar, arrows
inline constexpr Vec3 kPlayBarButtonSize{1.05f, 0.62f, 0};  // back / replay / hint / skip under the figure
inline constexpr Vec3 kPanelButtonSize{1.5f, 0.64f, 0};
inline constexpr float kBarLeftX = -1.6f, kBarRightX = 1.6f;

// Main menu: title, emblem, the records' row (stars won, the daily streak), Play, Daily and
// Create across the frame, Levels and Settings side by side, the links.
inline constexpr Vec3 kTitlePosition{0.0f, 3.1f, kUiDepth};
inline constexpr Vec3 kEmblemPosition{0.0f, 2.15f, kUiDepth};
inline constexpr float kEmblemSize = 1.05f;
inline constexpr float kRecordsY = 1.35f, kRecordsX = 1.0f;
inline constexpr int kRecordsFontSize = 26;
inline constexpr float kPlayY = 0.7f, kDailyY = -0.15f, kCreateY = -1.0f, kLevelsY = -1.85f, kSettingsY = -1.85f;
inline constexpr float kPairX = 0.67f;  // Levels at -x, Settings at +x
inline constexpr Vec3 kPairButtonSize{1.26f, 0.75f, 0};
inline constexpr int kPairButtonFontSize = 28;
inline constexpr float kLinksY = -2.7f, kLinksX = 1.05f;

// Level scene: a bar of four under the figure (points end 2.8 below the centre, their discs
// 2.93) and the finish panel's two buttons, given relative to the panel's centre in world units.
inline constexpr float kPlayBarY = -3.31f, kPlayBarStep = 1.15f;
inline constexpr float kPanelButtonsY = -0.68f, kPanelButtonsX = 0.95f;
// With Share between Retry and Next (a daily or shared figure): three narrower buttons.
inline constexpr float kPanelThreeX = 1.3f;
inline constexpr Vec3 kPanelThreeButtonSize{1.15f, 0.64f, 0};

// Level select: pages of 4 x 5 tiles. A page object stands 350 page units beside the one in
// view; page units are scaled so that 350 of them make one frame width, which keeps the page
// beside fully out of view.
inline constexpr float kPageUnit = 4.8f / 350.0f;
inline constexpr Vec3 kPagesPosition{0.0f, 0.25f, kUiDepth};
inline constexpr int kPageColumns = 4, kPageRows = 5;
inline constexpr float kTilePitch = 1.05f;
inline constexpr Vec3 kTileSize{0.9f, 0.9f, 0};
inline constexpr Vec3 kTileLabelOffset{0.0f, 0.06f, 0};
inline constexpr Vec3 kLockOffset{0.0f, -0.24f, 0};
inline constexpr Vec3 kLockSize{0.26f, 0.26f, 0};
inline constexpr Vec3 kTickOffset{0.27f, -0.27f, 0};
inline constexpr Vec3 kTickSize{0.3f, 0.3f, 0};
// A passed tile's records: its best time small under the number, its star beside the tick.
inline constexpr Vec3 kBestTimeOffset{-0.12f, -0.28f, 0};
inline constexpr int kBestTimeFontSize = 14;
inline constexpr Vec3 kStarOffset{0.27f, 0.27f, 0};
inline constexpr Vec3 kStarSize{0.28f, 0.28f, 0};
inline constexpr float kArrowsY = -2.95f, kArrowsX = 1.6f, kDotStep = 0.25f;
// Where a swipe may begin: the pages' rows, the frame's width (centred on the pages).
inline constexpr Vec3 kSwipeAreaSize{4.8f, 5.4f, 0};
inline constexpr Vec3 kDotSize{0.14f, 0.14f, 0};

// Figure editor: its tools in two rows at the top, the board (drawn at kEditorScale of the
// level scene's size, its grid centred on the board's object), the verdict and Play / Share
// under it. Every control is at least 0.62 tall.
inline constexpr float kEditorScale = 0.74f;
inline constexpr Vec3 kEditorBoardPosition{0.0f, 0.2f, kUiDepth};
inline constexpr Vec3 kEditorBoardSize{3.24f, 4.42f, 0};  // the grid and a tap's reach around it
inline constexpr float kEditorToolsY = 2.75f, kEditorToolsX = 1.45f;
inline constexpr Vec3 kEditorToolSize{1.2f, 0.62f, 0};
inline constexpr float kVerdictY = -2.22f, kVerdictStep = 0.25f;
inline constexpr int kVerdictFontSize = 18;
inline constexpr float kEditorActionsY = -3.0f, kEditorActionsX = 1.0f;
inline constexpr Vec3 kEditorActionSize{1.6f, 0.62f, 0};
inline constexpr Vec3 kGridDotSize{0.05f, 0.05f, 0};
inline constexpr Color kGridDotColor{1.0f, 1.0f, 1.0f, 0.22f};
inline constexpr Color kStartRingColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color kMarkRingColor{1.0f, 0.25f, 0.25f, 1.0f};
inline constexpr float kEditorRingDiameter = 0.34f;
// The list of kept designs over the board: two columns of five, newest first, a draft (a
// figure that cannot be played yet) in the dimmer colour.
inline constexpr Vec3 kDesignsPanelSize{3.7f, 4.4f, 0};
inline constexpr float kDesignsTopY = 1.76f, kDesignsStep = 0.78f, kDesignsColumnX = 0.9f;
inline constexpr Vec3 kDesignEntrySize{1.7f, 0.62f, 0};
inline constexpr int kDesignEntryFontSize = 18;

// Settings.
inline constexpr float kSwitchX = 1.4f, kSwitchLabelX = -1.95f, kSoundRowY = 1.25f, kMusicRowY = 0.15f;
inline constexpr Vec3 kSwitchSize{1.1f, 0.6f, 0};
inline constexpr float kSwitchRadius = 0.5f;
inline constexpr Vec3 kHeadingPosition{0.0f, 2.5f, kUiDepth};
// The build's small print, low on the screen and above the banner's strip.
inline constexpr Vec3 kBuildLabelPosition{0.0f, -3.0f, kUiDepth};
inline constexpr int kBuildLabelFontSize = 16;

}  // namespace tracery::theme
