/*
 * Forwards a press on one entry of the designs list to the editor; without an editor the press
 * does nothing.
 */
#include "editor/design_entry.h"

#include "editor/figure_editor.h"

namespace tracery {

void DesignEntry::describe(platform::TypeBuilder<DesignEntry>& t) {
  t.field("index", &DesignEntry::index).field("editor", &DesignEntry::editor).op("ClickButton", &DesignEntry::ClickButton);
}

void DesignEntry::ClickButton() {
  if (FigureEditor* e = editor.get()) e->OpenDesign(index);
}

}  // namespace tracery
