/*
 * Turns a colour name or number into a colour value. The name table is tried first, ignoring case;
 * text that matches no name must be a complete number, or the result is empty.
 */
#include "editor/completion/colornames.h"

#include <charconv>
#include <utility>

#include "platform/text/wintext.h"

namespace {

constexpr TColor System(int index) { return SystemColor(index); }

// Plain colours hold red in the lowest byte and blue in the third: clRed is 0x0000FF, clBlue
// 0xFF0000. Two names may share a value, as clSilver and clLtGray do, because the search goes by
// name.
constexpr std::pair<const char*, TColor> kColorNames[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", clNone},
    {"clScrollBar", System(0)},
    {"clBackground", System(1)},
    {"clActiveCaption", System(2)},
    {"clInactiveCaption", System(3)},
    {"clMenu", System(4)},
    {"clWindow", System(5)},
    {"clWindowFrame", System(6)},
    {"clMenuText", System(7)},
    {"clWindowText", System(8)},
    {"clCaptionText", System(9)},
    {"clActiveBorder", System(10)},
    {"clInactiveBorder", System(11)},
    {"clAppWorkSpace", System(12)},
    {"clHighlight", System(13)},
    {"clHighlightText", System(14)},
    {"clBtnFace", System(15)},
    {"clBtnShadow", System(16)},
    {"clGrayText", System(17)},
    {"clBtnText", System(18)},
    {"clInactiveCaptionText", System(19)},
    {"clBtnHighlight", System(20)},
    {"cl3DDkShadow", System(21)},
    {"cl3DLight", System(22)},
    {"clInfoText", System(23)},
    {"clInfoBk", System(24)},
};

}  // namespace

std::optional<TColor> IdentToColor(std::string_view text) {
  for (const auto& [name, color] : kColorNames)
    if (wintext::SameText(text, name)) return color;
  int base = 10;
  // from_chars knows no "$" prefix, so it is cut off here: "$FF" is read as FF in base 16, giving
  // 255.
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value, base);
  // A lone "$" leaves empty text and is refused. Comparing stop with end refuses trailing
  // characters, as in "12px".
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return static_cast<TColor>(value);
}
