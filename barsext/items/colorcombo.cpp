/*
 * Keeps a colour and the selected entry of a combo in step, in both directions. Choosing an entry
 * reaches Change, which takes the colour from it; setting the colour looks up its entry and
 * selects that, with settingColor_ raised so that Change leaves the colour alone. The automatic
 * entry, while shown, takes index 0 and moves the standard colours up by one, so index lookups
 * allow for that shift.
 */
#include "barsext/items/colorcombo.h"

#include <QFontMetrics>

#include "bars/model/strings.h"
#include "bars/paint/painter.h"
#include "look/drawtextflags.h"
#include "platform/desktop/desktop.h"

namespace {

struct TStandardColor {
  TBarString name;
  TColor color;
};

// Values hold red in the lowest byte and blue in the highest of the three: Red is 0x0000FF, Blue
// 0xFF0000. The order here is the order of the entries.
constexpr TStandardColor kStandardColors[TbxBarColorCombo::kStandardColorCount] = {
    {TBarString::Black, 0x000000}, {TBarString::Maroon, 0x000080},  {TBarString::Green, 0x008000},
    {TBarString::Olive, 0x008080}, {TBarString::Navy, 0x800000},    {TBarString::Purple, 0x800080},
    {TBarString::Teal, 0x808000},  {TBarString::Gray, 0x808080},    {TBarString::Silver, 0xC0C0C0},
    {TBarString::Red, 0x0000FF},   {TBarString::Lime, 0x00FF00},    {TBarString::Yellow, 0x00FFFF},
    {TBarString::Blue, 0xFF0000},  {TBarString::Fuchsia, 0xFF00FF}, {TBarString::Aqua, 0xFFFF00},
    {TBarString::White, 0xFFFFFF},
};

// Raised while Color is being set, so that the change does not re-derive it from the entry.
class TSettingColor {
 public:
  // The former value is saved rather than assumed false, so an inner scope leaves the flag raised
  // for an outer one.
  explicit TSettingColor(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~TSettingColor() { flag_ = saved_; }

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

TbxBarColorCombo::TbxBarColorCombo(QObject* owner)
    : TbxBarCustomCombo(owner),
      autoColorText_(BarString(TBarString::Automatic)),
      customColorText_(BarString(TBarString::CustomColor)) {
  DropDownCount = 16;
  SetItems(Entries());
  // Without the automatic entry, index 0 is Black, which agrees with the initial color_.
  SetItemIndex(0);
}

TColor TbxBarColorCombo::StandardColor(int index) { return kStandardColors[index].color; }

std::vector<std::string> TbxBarColorCombo::Entries() const {
  std::vector<std::string> entries;
  if (showAutoColor_) entries.push_back(autoColorText_);
  for (const TStandardColor& standard : kStandardColors)
    entries.push_back(BarString(standard.name));
  return entries;
}

// An index outside the entries, -1 included, gives the current colour. A custom colour therefore
// survives Change and supplies its own swatch.
TColor TbxBarColorCombo::GetEntryColor(int index) const {
  const int first = showAutoColor_ ? 1 : 0;
  if (index < 0 || index >= kStandardColorCount + first) return color_;
  if (index < first) return autoColor_;
  return StandardColor(index - first);
}

// The automatic colour must match bit for bit and is tried first; standard colours match by RGB,
// so a system colour that resolves to black finds Black.
int TbxBarColorCombo::FindColorEntry(TColor value) const {
  const int first = showAutoColor_ ? 1 : 0;
  if (showAutoColor_ && value == autoColor_) return 0;
  for (int i = 0; i < kStandardColorCount; ++i)
    if (ColorToRGB(StandardColor(i)) == ColorToRGB(value)) return i + first;
  return -1;
}

void TbxBarColorCombo::SetColor(TColor value) {
  if (value == color_) return;
  color_ = value;
  TSettingColor setting(settingColor_);
  const int entry = FindColorEntry(value);
  // Two colours can share an entry, such as two custom ones at -1. The index then does not move,
  // so the repaint and the change notice are made here.
  if (entry == ItemIndex()) {
    RepaintLinks();
    Change();
  } else {
    SetItemIndex(entry);
  }
}

void TbxBarColorCombo::Change() {
  if (!settingColor_) color_ = GetEntryColor(ItemIndex());
  TbxBarCustomCombo::Change();
}

void TbxBarColorCombo::CaptureColor(TColor color) {
  capturedColor_ = color;
  colorCaptured_ = true;
}

void TbxBarColorCombo::DoClick() {
  const bool captured = colorCaptured_;
  // Cleared before anything can return, so a capture serves one click even when a handler or
  // ReadOnly ends it early.
  colorCaptured_ = false;
  TbxBarCustomCombo::DoClick();
  if (OnClick || ReadOnly) return;
  unsigned int color = ColorToRGB(captured ? capturedColor_ : color_);
  // A refused choice leaves color_ untouched, so a system colour is not reduced to its RGB value.
  if (desktop::Get().PickColor(color)) SetColor(color);
}

int TbxBarColorCombo::MeasureItem(const QFont& font) const {
  if (ItemHeight > 0) return ItemHeight;
  return QFontMetrics(font).height() + 4;
}

int TbxBarColorCombo::MeasureItemWidth(int index, int textWidth) const {
  return TbxBarCustomCombo::MeasureItemWidth(index, textWidth) + kSwatchWidth;
}

// A custom colour that is neither an RGB value nor a system colour gets no swatch.
void TbxBarColorCombo::DrawItem(TDC& dc, const TRect& rect, int index, TColor background,
                                TColor text) const {
  // Only index -1 can lack a swatch; its text then starts at the left edge instead of after the
  // swatch's width.
  const bool swatch = !(index == -1 && color_ > 0xFF000018u);
  TRect place = rect;
  if (swatch) {
    place.Left += kSwatchWidth;
    const TRect box{rect.Left, rect.Top, place.Left, rect.Bottom};
    TbxBarItemControlPainter::DrawColorSwatch(dc, box, background, GetEntryColor(index));
  }
  place.Left += 1;
  const bool entry = index >= 0 && index < static_cast<int>(Items().size());
  dc.DrawText(entry ? Items()[index] : customColorText_, place,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, text);
}

// Selects the entry again after the list or the automatic colour changed, keeping color_ as it is.
// The index alone is not proof: if both the colour and AutoColor are black, hiding the automatic
// entry leaves index 0, but its name is now Black, so the text is replaced.
void TbxBarColorCombo::SelectEntryOfColor() {
  TSettingColor setting(settingColor_);
  const int entry = FindColorEntry(color_);
  if (entry == ItemIndex() && entry >= 0 && Items()[entry] != Text())
    SetText(Items()[entry]);  // the entries moved under the index
  else
    SetItemIndex(entry);
}

void TbxBarColorCombo::SetAutoColor(TColor value) {
  autoColor_ = value;
  if (showAutoColor_) SelectEntryOfColor();
  RepaintLinks();
}

void TbxBarColorCombo::SetAutoColorText(const std::string& value) {
  autoColorText_ = value;
  // While the automatic entry is hidden, entry 0 is Black and must not be renamed; the stored text
  // is used when Entries next builds the list.
  if (!showAutoColor_) return;
  std::vector<std::string> entries = Items();
  entries[0] = value;
  SetItems(std::move(entries));
}

void TbxBarColorCombo::SetCustomColorText(const std::string& value) {
  customColorText_ = value;
  RepaintLinks();
}

void TbxBarColorCombo::SetShowCustomColorButton(bool value) {
  showCustomColorButton_ = value;
  RepaintLinks();
}

void TbxBarColorCombo::SetShowAutoColor(bool value) {
  if (value == showAutoColor_) return;
  // Taken before the flag flips. A DropDownCount still equal to the old default follows the number
  // of entries, 16 or 17; another value, say 8, is kept.
  const int oldDefault = showAutoColor_ ? 17 : 16;
  showAutoColor_ = value;
  {
    // Raised while the entries are replaced, so that a change during it cannot read color_ from an
    // index that now means another entry.
    TSettingColor setting(settingColor_);
    SetItems(Entries());
  }
  if (DropDownCount == oldDefault) DropDownCount = showAutoColor_ ? 17 : 16;
  SelectEntryOfColor();
  RepaintLinks();
}

int ColorComboButtonWidth(int height, int controlWidth) {
  // Rounds the height less 4 down to a multiple of 7, then adds the 4 back: height 21 gives 14 + 4
  // = 18. That button needs a control at least 37 wide; at 36 the result is 0.
  const int width = (height - 4) / 7 * 7 + 4;
  return 2 * width < controlWidth ? width : 0;
}
