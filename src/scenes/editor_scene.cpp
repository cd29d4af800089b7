/*
 * Lays out the figure editor's scene and wires it to a single FigureEditor component on the board
 * object. That component is created early because everything after it either fills one of its
 * fields or calls back into it. Objects the editor changes while it runs (templates, rubber band,
 * verdict lines, some buttons, the designs panel) are linked into its fields, while buttons reach
 * it the other way, through handlers given by name. The templates and the panel are built by
 * helpers that take the editor as a parameter and link their results themselves.
 */
#include <string>

#include "editor/design_entry.h"
#include "editor/figure_editor.h"
#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/line_renderer.h"
#include "platform/sprite_renderer.h"
#include "platform/text_label.h"
#include "platform/world.h"
#include "scenes/scene_builders.h"
#include "scenes/theme.h"
#include "scenes/ui_kit.h"

namespace tracery {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;
using platform::World;

namespace {

// A template waiting off the screen, inactive until the editor clones it.
GameObject& parked(World& world, const char* name) {
  GameObject& o =
      ui::addObject(world, name, nullptr, {theme::kTemplateParking.x, theme::kTemplateParking.y, theme::kUiDepth});
  o.setActive(false);
  return o;
}

// The start ring and the mark ring share this shape, size and order; only the name and colour
// differ.
GameObject& ringTemplate(World& world, const char* name, platform::Color color) {
  GameObject& o = parked(world, name);
  const float d = theme::kEditorRingDiameter * theme::kEditorScale;
  ui::addSprite(o, theme::kShapeRing, {d, d, 0}, color, theme::kOrderTip);
  return o;
}

// The templates the editor draws its figure with: the level scene's look, at the board's scale.
void buildTemplates(World& world, FigureEditor& editor) {
  // Point size, line width and arrow are all multiplied by this one factor, the same constant
  // buildEditorScene stores in boardScale. Scaling only one of them would break the match with the
  // level's proportions.
  const float s = theme::kEditorScale;
  GameObject& point = parked(world, "editorPoint");
  ui::addSprite(point, theme::kShapePoint, {theme::kPointDiameter * s, theme::kPointDiameter * s, 0}, theme::kPointColor,
                theme::kOrderPoint);
  ui::link(editor.pointTemplate, point);

  GameObject& line = parked(world, "editorLine");
  ui::addLine(line, theme::kLineWidth * s, theme::kOrderLine).style = theme::kLineStyleBoard;
  const Vec3 a = theme::kArrowSize;
  // The arrow is a child of the line template, so it belongs to the line and needs no link of its
  // own.
  ui::addSpriteObject(world, "arrow", &line, {}, theme::kShapeArrow, {a.x * s, a.y * s, 0}, {1, 1, 1, 1},
                      theme::kOrderArrow);
  ui::link(editor.lineTemplate, line);

  ui::link(editor.startTemplate, ringTemplate(world, "editorStart", theme::kStartRingColor));
  ui::link(editor.markTemplate, ringTemplate(world, "editorMark", theme::kMarkRingColor));
}

// The list of kept designs over the board: a card that takes the presses it covers, and one
// entry per design that may be kept.
void buildDesignsPanel(World& world, FigureEditor& editor) {
  GameObject& panel =
      ui::addSpriteObject(world, "designsPanel", nullptr,
                          {theme::kEditorBoardPosition.x, theme::kEditorBoardPosition.y, theme::kPanelDepth},
                          theme::kShapeTile, theme::kDesignsPanelSize, theme::kPanelColor, theme::kOrderPanel);
  panel.addComponent<platform::Button>().size = theme::kDesignsPanelSize;  // takes the presses it covers
  // Children are placed relative to the panel's centre, so half its height is its top edge, and
  // the heading sits 0.22 below that.
  const float top = theme::kDesignsPanelSize.y / 2;
  ui::addTextObject(world, "heading", &panel, {0, top - 0.22f, -0.1f}, "Your last designs", theme::kVerdictFontSize,
                    theme::kLabelColor, platform::TextAlign::Center, theme::kOrderPanelText);
  GameObject& none = ui::addTextObject(world, "none", &panel, {0, 0, -0.1f}, "Play, Share or Back keeps a design",
                                       theme::kVerdictFontSize, theme::kMutedTextColor, platform::TextAlign::Center,
                                       theme::kOrderPanelText);
  ui::link(editor.designsEmpty, none);
  // Ten entries fill two columns row by row: n % 2 picks the column and n / 2 the row. Entry 5,
  // for example, is odd and so goes right, in row 2, two steps below the first row.
  for (int n = 0; n < 10; ++n) {
    const float x = (n % 2 == 0 ? -1.0f : 1.0f) * theme::kDesignsColumnX;
    // kDesignsTopY is measured in the scene, but the entry hangs from the panel, which stands at
    // the board's position, so the board's y is taken off first.
    const float y = theme::kDesignsTopY - theme::kEditorBoardPosition.y - static_cast<float>(n / 2) * theme::kDesignsStep;
    GameObject& entry = ui::addButton(world, ("design" + std::to_string(n)).c_str(), &panel,
                                      {{x, y, -0.1f},
                                       theme::kDesignEntrySize,
                                       theme::kShapeButton,
                                       theme::kButtonColor,
                                       "",
                                       theme::kDesignEntryFontSize,
                                       theme::kOrderPanelButton,
                                       theme::kOrderPanelButtonText});
    auto& e = entry.addComponent<DesignEntry>();
    e.index = n;
    ui::link(e.editor, editor);
    ui::bindButton(entry, e, "ClickButton");
    // Labels are appended in the same loop that numbers the entries, so designLabels[n] is the
    // text of the entry whose index is n. Adding or skipping entries must keep the two in step.
    editor.designLabels.emplace_back(ui::labelOf(entry));
  }
  ui::link(editor.designsPanel, panel);
}

}  // namespace

void buildEditorScene(World& world) {
  addSceneCamera(world);

  GameObject& board = ui::addObject(world, "FigureEditor", nullptr, theme::kEditorBoardPosition);
  board.addComponent<platform::Button>().size = theme::kEditorBoardSize;  // takes the board's presses
  FigureEditor& editor = board.addComponent<FigureEditor>();
  // Set before the grid loop below, which asks this editor for the position of each dot.
  editor.boardScale = theme::kEditorScale;
  editor.draftColor = theme::kLinkButtonColor;

  // The grid, one dot per point a tap can add, each named for scripts ("grid_40_120").
  for (int y = FigureEditor::kMinY; y <= FigureEditor::kMaxY; y += FigureEditor::kGrid) {
    // Both loops include their upper bound, so the far edges get dots too as long as the span is a
    // whole number of kGrid steps.
    for (int x = FigureEditor::kMinX; x <= FigureEditor::kMaxX; x += FigureEditor::kGrid) {
      GameObject& dot = world.createObject("grid_" + std::to_string(x) + "_" + std::to_string(y), &board);
      dot.transform().setPosition(editor.designToWorld(static_cast<float>(x), static_cast<float>(y)));
      ui::addSprite(dot, theme::kShapeDot, theme::kGridDotSize, theme::kGridDotColor, theme::kOrderLine);
    }
  }
  buildTemplates(world, editor);

  // Not a template: this one band is what the editor uses. It starts inactive, and the editor is
  // linked to its line component rather than to the object.
  GameObject& band = ui::addObject(world, "editorBand");
  auto& bandLine = ui::addBand(band, theme::kRubberBandWidth, theme::kOrderRubberBand, theme::kRubberBandColor);
  band.setActive(false);
  ui::link(editor.band, bandLine);

  // The object's name matters: FrameDriver::pressBack finds "Back" in the world and clicks its
  // Button, so the back key works here only while this name stays.
  ui::addPlainButton(world, "Back", theme::kBarLeftX, theme::kTopBarY, theme::kBarButtonSize,
                     theme::kSmallButtonFontSize, &editor, "BackButtonClick");
  ui::textOf(ui::addTextObject(world, "title", nullptr, {0, theme::kTopBarY, theme::kUiDepth}, "Create",
                               theme::kHeadingFontSize, theme::kTitleColor, platform::TextAlign::Center,
                               theme::kOrderUiText))
      .bold = true;
  ui::addPlainButton(world, "Designs", theme::kBarRightX, theme::kTopBarY, theme::kBarButtonSize,
                     theme::kSmallButtonFontSize, &editor, "DesignsButtonClick");

  GameObject& del =
      ui::addPlainButton(world, "Delete", -theme::kEditorToolsX, theme::kEditorToolsY, theme::kEditorToolSize,
                         theme::kSmallButtonFontSize, &editor, "DeleteButtonClick");
  ui::link(editor.deleteButton, del);
  ui::addPlainButton(world, "Undo", 0, theme::kEditorToolsY, theme::kEditorToolSize, theme::kSmallButtonFontSize,
                     &editor, "UndoButtonClick");
  GameObject& clear =
      ui::addPlainButton(world, "Clear", theme::kEditorToolsX, theme::kEditorToolsY, theme::kEditorToolSize,
                         theme::kSmallButtonFontSize, &editor, "ClearButtonClick");
  // For Clear the editor gets only the label, so it can change the wording; for Delete it gets the
  // whole object.
  ui::link(editor.clearLabel, ui::labelOf(clear));

  // Two verdict lines, the second one kVerdictStep below the first. Both start empty, since the
  // text comes from the editor.
  for (int k = 0; k < 2; ++k) {
    GameObject& line = ui::addTextObject(world, k == 0 ? "verdict" : "verdict2", nullptr,
                                         {0, theme::kVerdictY - static_cast<float>(k) * theme::kVerdictStep, theme::kUiDepth},
                                         "", theme::kVerdictFontSize, theme::kLabelColor, platform::TextAlign::Center,
                                         theme::kOrderUiText);
    ui::link(k == 0 ? editor.verdictLine : editor.verdictLine2, ui::textOf(line));
  }

  GameObject& play =
      ui::addPlainButton(world, "Play", -theme::kEditorActionsX, theme::kEditorActionsY, theme::kEditorActionSize,
                         theme::kSmallButtonFontSize, &editor, "PlayButtonClick");
  GameObject& share =
      ui::addPlainButton(world, "Share", theme::kEditorActionsX, theme::kEditorActionsY, theme::kEditorActionSize,
                         theme::kSmallButtonFontSize, &editor, "ShareButtonClick");
  // Here the editor gets the Button components themselves. The result of getComponent is
  // dereferenced unchecked, which relies on addPlainButton returning the object that carries the
  // Button.
  ui::link(editor.playButton, *play.getComponent<platform::Button>());
  ui::link(editor.shareButton, *share.getComponent<platform::Button>());

  buildDesignsPanel(world, editor);
}

}  // namespace tracery
