#pragma once
// The "Editor Style" sub-menu: background and foreground colour boxes and the editor font box,
// embedded as menu items. Filling the boxes reports no change.
#include <functional>
#include <string>

#include "editor/render/colors.h"

class QComboBox;
class QFontComboBox;
class QMenu;

class TEditorStyleMenu {
 public:
  TEditorStyleMenu(QMenu* menu, std::function<void()> changed);

  void Fill(TColor background, TColor foreground, const std::string& fontName);
  TColor Background() const;
  TColor Foreground() const;
  std::string FontName() const;  // empty when the box is empty

  QComboBox* BGColorBox;
  QComboBox* FGColorBox;
  QFontComboBox* EFSMFontBox;

 private:
  bool suppressed_ = false;
};
