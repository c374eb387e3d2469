#pragma once
// The "Editor Style" sub-menu's boxes: background and foreground colour combos and the editor
// font combo, the design's items of those names. The colours are kept as given, system colours
// included. Filling the boxes reports no change; a choice made in a box calls back.
#include <functional>
#include <string>

#include "platform/style/color.h"

class TbxBarColorCombo;
class TbxBarFontNameCombo;
class TbxBarManager;

class TEditorStyleMenu {
 public:
  TEditorStyleMenu(TbxBarManager& manager, std::function<void()> changed);

  void Fill(TColor background, TColor foreground, const std::string& fontName);
  TColor Background() const;
  TColor Foreground() const;
  std::string FontName() const;  // empty when the box is empty

  TbxBarColorCombo* BGColorBox;
  TbxBarColorCombo* FGColorBox;
  TbxBarFontNameCombo* EFSMFontBox;

 private:
  bool suppressed_ = false;
};
