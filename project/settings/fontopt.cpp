/*
 * Reads and writes one token style as a profile value, two colours and two flags joined by "#".
 * Reading picks the old four-key layout or the one-key form by a program-wide switch; writing
 * knows only the one-key form. In the one-key form a colour that cannot be parsed becomes clNone.
 * The caption is not stored, and loading leaves it alone.
 */
#include "project/settings/fontopt.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/settings/inifile.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/settings/storedtext.h"
#include "project/text/textroutines.h"

namespace {

// A signed 32-bit number, decimal or hexadecimal after "$" or "0x"; false when not a number.
bool ParseColor(std::string_view text, TColor& out) {
  int base = 10;
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.starts_with("$")) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  if (negative) value = -value;
  // The range spans signed and unsigned 32-bit numbers: Signed can write negative decimals, while
  // "$FFFFFFFF" arrives here as 4294967295.
  if (value < INT32_MIN || value > UINT32_MAX) return false;
  out = static_cast<TColor>(value);
  return true;
}

TColor ColorOrNotSet(std::string_view text) {
  TColor color = clNone;
  return ParseColor(text, color) ? color : clNone;
}

std::string Signed(TColor color) { return std::to_string(static_cast<std::int32_t>(color)); }

}  // namespace

TFontOpt::TFontOpt(std::string caption, TColor background, TColor foreground, bool bold,
                   bool italic)
    : Background(background),
      Foreground(foreground),
      Bold(bold),
      Italic(italic),
      Caption(std::move(caption)) {}

void TFontOpt::Assign(const TFontOpt& source) { *this = source; }

bool TFontOpt::LoadFromIni(const TMemIniFile& ini, std::string_view section, std::string_view key) {
  std::string k(key);
  if (Program().OldColorFormat) {
    Background = static_cast<TColor>(ini.ReadInteger(section, k + "BGC", clNone));
    Foreground = static_cast<TColor>(ini.ReadInteger(section, k + "FGC", clNone));
    Bold = ini.ReadBool(section, k + "BOLD", false);
    Italic = ini.ReadBool(section, k + "ITALIC", false);
    return true;
  }
  std::string value = ReadProfileText(ini, section, key, "");
  // No stored value is no failure: the style is reset and only its Caption survives.
  if (value.empty()) {
    *this = TFontOpt(Caption, clNone, clNone, false, false);
    return true;
  }
  std::vector<std::string> pieces = SplitToList(value, "#");
  Background = ColorOrNotSet(pieces[0]);
  // A short value is applied as far as it goes: "255" sets Background to 255, then returns false
  // with Foreground, Bold and Italic as they were.
  if (pieces.size() < 2) return false;
  Foreground = ColorOrNotSet(pieces[1]);
  if (pieces.size() < 3) return false;
  Bold = pieces[2] == "1";
  if (pieces.size() < 4) return false;
  Italic = pieces[3] == "1";
  return true;
}

// Background 255, Foreground 0 and bold without italic give "255#0#1#0".
std::string TFontOpt::StoredForm() const {
  return Signed(Background) + "#" + Signed(Foreground) + "#" + (Bold ? "1" : "0") + "#" +
         (Italic ? "1" : "0");
}

void TFontOpt::SaveToIni(TMemIniFile& ini, std::string_view section, std::string_view key) const {
  ini.WriteString(section, key, StoredForm());
}
