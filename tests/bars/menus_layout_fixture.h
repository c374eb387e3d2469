#pragma once
// A form whose bars and menus a user has arranged, for saved-layout tests: bars docked at the
// form's edges, floating and in a bar dock control on a sheet, a named sub item, user captions,
// glyphs, paint styles and widths, a hidden link and recent use. Describe gives everything a layout
// keeps as text, to compare managers.
#include <QImage>
#include <string>

#include "bars/dock/bardockcontrol.h"
#include "model_fixture.h"

namespace barstest {

struct LayoutForm : ModelForm {
  TbxBarButton* open;
  TbxBarButton* save;
  TbxBarButton* cut;
  TbxBarButton* copy;
  TbxBarSubItem* fileMenu;
  TbxBarDockControl* paletteDock;

  // The design: `barCount` bars docked at the top, all shown.
  explicit LayoutForm(int barCount = 4);
  // The user's changes to the design.
  void Arrange();
  TbxBar& Bar(int index) { return *manager->Bars().Items(index); }
};

// A 16 x 16 glyph in two colours.
QImage TestGlyph();
std::string Describe(const TbxBarManager& manager);

}  // namespace barstest
