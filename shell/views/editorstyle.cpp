/*
 * Links three toolbar boxes, found by name in the bar manager, to one callback. Fill loads them
 * with the current style, and the getters read the user's choice back from them. The boxes are not
 * owned here, and the design must hold all three with the expected types.
 */
#include "shell/views/editorstyle.h"

#include "bars/model/manager.h"
#include "barsext/items/colorcombo.h"
#include "barsext/items/fontnamecombo.h"
#include "shell/commands/commanddesign.h"

namespace {

template <class Box>
Box* Find(TbxBarManager& manager, const char* name) {
  return dynamic_cast<Box*>(manager.ItemByName(name));
}

}  // namespace

TEditorStyleMenu::TEditorStyleMenu(TbxBarManager& manager, std::function<void()> changed)
    : BGColorBox(Find<TbxBarColorCombo>(manager, kBackgroundBox)),
      FGColorBox(Find<TbxBarColorCombo>(manager, kForegroundBox)),
      EFSMFontBox(Find<TbxBarFontNameCombo>(manager, kFontBox)) {
  for (TbxBarCustomCombo* box :
       std::initializer_list<TbxBarCustomCombo*>{BGColorBox, FGColorBox, EFSMFontBox})
    box->OnChange = [this, changed](TbxBarItem&) {
      // The handler captures this, so the object must stay in place while the boxes can report
      // changes.
      if (!suppressed_) changed();
    };
}

void TEditorStyleMenu::Fill(TColor background, TColor foreground, const std::string& fontName) {
  // Setting a box may fire OnChange; the flag keeps that from being taken for a user's choice.
  suppressed_ = true;
  BGColorBox->SetColor(background);
  FGColorBox->SetColor(foreground);
  EFSMFontBox->SetCurText(fontName);
  suppressed_ = false;
}

TColor TEditorStyleMenu::Background() const { return BGColorBox->Color(); }
TColor TEditorStyleMenu::Foreground() const { return FGColorBox->Color(); }
std::string TEditorStyleMenu::FontName() const { return EFSMFontBox->Text(); }
