#include "shell/views/editorstyle.h"

#include <QFontDatabase>
#include <algorithm>

#include "bars/edititems.h"
#include "bars/manager.h"
#include "platform/wintext.h"
#include "shell/commands/commanddesign.h"

namespace {

struct TNamedColor {
  const char* Name;
  TColor Color;
};

const TNamedColor kColors[] = {
    {"Window", clWindow}, {"Window Text", clWindowText},
    {"Black", 0x000000},  {"Maroon", 0x000080},
    {"Green", 0x008000},  {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},
    {"Teal", 0x808000},   {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},
    {"Lime", 0x00FF00},   {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},   {"White", 0xFFFFFF},
};

std::vector<std::string> ColorNames() {
  std::vector<std::string> names;
  for (const TNamedColor& color : kColors) names.push_back(color.Name);
  return names;
}

TbxBarCombo* Box(TbxBarManager& manager, const char* name) {
  return dynamic_cast<TbxBarCombo*>(manager.ItemByName(name));
}

// A listed name's colour, else the "#RRGGBB" the box was given.
TColor ColorOf(const std::string& text) {
  for (const TNamedColor& color : kColors)
    if (text == color.Name) return color.Color;
  return QColorToColor(QColor(QString::fromLatin1(text)));
}

std::string NameOf(TColor color) {
  for (const TNamedColor& named : kColors)
    if (named.Color == color) return named.Name;
  return ColorToQColor(color).name().toUpper().toStdString();
}

// Selects the colour, adding it as "#RRGGBB" when the list lacks it.
void SelectColor(TbxBarCombo* box, TColor color) {
  const std::string name = NameOf(color);
  std::vector<std::string> items = box->Items();
  auto it = std::find(items.begin(), items.end(), name);
  if (it == items.end()) {
    items.push_back(name);
    box->SetItems(items);
    it = items.end() - 1;
  }
  box->SetItemIndex(static_cast<int>(it - items.begin()));
}

}  // namespace

TEditorStyleMenu::TEditorStyleMenu(TbxBarManager& manager, std::function<void()> changed)
    : BGColorBox(Box(manager, kBackgroundBox)),
      FGColorBox(Box(manager, kForegroundBox)),
      EFSMFontBox(Box(manager, kFontBox)) {
  BGColorBox->SetItems(ColorNames());
  FGColorBox->SetItems(ColorNames());
  std::vector<std::string> fonts;
  for (const QString& family : QFontDatabase::families()) fonts.push_back(wintext::FromQt(family));
  EFSMFontBox->SetItems(fonts);
  EFSMFontBox->DropDownCount = 12;
  for (TbxBarCombo* box : {BGColorBox, FGColorBox, EFSMFontBox})
    box->OnChange = [this, changed](TbxBarItem&) {
      if (!suppressed_) changed();
    };
}

void TEditorStyleMenu::Fill(TColor background, TColor foreground, const std::string& fontName) {
  suppressed_ = true;
  SelectColor(BGColorBox, background);
  SelectColor(FGColorBox, foreground);
  const int index = EFSMFontBox->FindNearestItemIndex(fontName);
  if (index >= 0 && wintext::SameText(EFSMFontBox->Items()[index], fontName))
    EFSMFontBox->SetItemIndex(index);
  else
    EFSMFontBox->SetText(fontName);
  suppressed_ = false;
}

TColor TEditorStyleMenu::Background() const { return ColorOf(BGColorBox->Text()); }
TColor TEditorStyleMenu::Foreground() const { return ColorOf(FGColorBox->Text()); }
std::string TEditorStyleMenu::FontName() const { return EFSMFontBox->Text(); }
