/*
 * Fills a combo with the installed font families and, while a link is active, holds its text to
 * the names listed. Each entry's object is its family's outline flag, which IsTrueType reads back.
 */
#include "barsext/items/fontnamecombo.h"

#include <algorithm>
#include <utility>

#include "platform/desktop/desktop.h"
#include "platform/style/fontfamilies.h"
#include "platform/text/wintext.h"

TbxBarFontNameCombo::TbxBarFontNameCombo(QObject* owner) : TbxBarCustomCombo(owner) {
  DropDownCount = 12;
  SetWidth(160);
  FillFontNames();
  SetSorted(true);
}

void TbxBarFontNameCombo::FillFontNames() {
  std::vector<std::pair<std::string, bool>> families;
  for (const fontfamilies::TFontFamily& family : fontfamilies::InstalledFamilies())
    families.emplace_back(wintext::FromQt(family.name), family.outline);
  // Pairs sort by name and then flag, false first, and unique keeps the first of a run: {A, true}
  // and {A, false} leave {A, false}.
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 families.end());
  std::vector<std::string> names;
  std::vector<int> trueType;
  for (const auto& [name, outline] : families) {
    names.push_back(name);
    trueType.push_back(outline ? 1 : 0);
  }
  SetItems(std::move(names), std::move(trueType));
}

bool TbxBarFontNameCombo::IsTrueType(int index) const { return ItemObject(index) == 1; }

void TbxBarFontNameCombo::SetText(const std::string& value) {
  if (!GetActiveLink()) {
    TbxBarCustomCombo::SetText(value);
    return;
  }
  const int index = FindNearestItemIndex(value);
  // A name without a match is dropped, but an empty one goes on and clears the text.
  if (index < 0 && !value.empty()) return;
  TbxBarCustomCombo::SetText(index < 0 ? value : Items()[index]);
}

void TbxBarFontNameCombo::DoClick() {
  TbxBarCustomCombo::DoClick();
  if (OnClick || ReadOnly) return;
  std::string family = Text();
  // The family picked goes through SetText, so the matching above applies to it too.
  if (desktop::Get().PickFont(family)) SetText(family);
}
