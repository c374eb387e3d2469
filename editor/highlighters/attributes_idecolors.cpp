// Colour schemes of a development environment imported into an attribute.
#include <array>
#include <charconv>
#include <optional>

#include "editor/highlighters/highlighter.h"
#include "platform/text/wintext.h"

namespace {

// The environment's 16 colours (silver before grey).
constexpr std::array<TColor, 16> kIdeColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// The whole text has to be one number that fits an int: "$FF" gives 255, while "12x", a lone "$"
// and an empty text give nothing.
std::optional<int> ParseInteger(std::string_view text) {
  int base = 10;
  if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

// The index is decimal or "$" text: "9" gives 0x0000FF, while "-1" and "16" fall outside the table
// and give nothing.
std::optional<TColor> IdeColor(std::string_view index) {
  std::optional<int> i = ParseInteger(index);
  if (!i || *i < 0 || *i >= static_cast<int>(kIdeColors.size())) return {};
  return kIdeColors[static_cast<size_t>(*i)];
}

// A colour name ("clRed") or number ("$0000FF", "255") as colour settings write them.
std::optional<TColor> ColorFromText(std::string_view text) {
  static const std::pair<const char*, TColor> kNames[] = {
      {"clBlack", 0x000000},         {"clMaroon", 0x000080},  {"clGreen", 0x008000},
      {"clOlive", 0x008080},         {"clNavy", 0x800000},    {"clPurple", 0x800080},
      {"clTeal", 0x808000},          {"clGray", 0x808080},    {"clSilver", 0xC0C0C0},
      {"clRed", 0x0000FF},           {"clLime", 0x00FF00},    {"clYellow", 0x00FFFF},
      {"clBlue", 0xFF0000},          {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
      {"clWhite", 0xFFFFFF},         {"clNone", clNone},      {"clWindow", clWindow},
      {"clWindowText", clWindowText}};
  for (const auto& [name, color] : kNames)
    if (wintext::SameText(text, name)) return color;
  std::optional<int> value = ParseInteger(text);
  if (!value) return {};
  return static_cast<TColor>(*value);
}

// Any text but these two counts as true, an empty one included.
bool IsTrueText(std::string_view text) { return !wintext::SameText(text, "FALSE") && text != "0"; }

// Cuts the text up to the next comma (all of it when there is none).
std::string_view SplitFirstField(std::string_view& text) {
  const size_t comma = text.find(',');
  // Without a comma, substr cuts the count npos down to the text's length, so the last field comes
  // out whole. Further calls then return empty fields.
  std::string_view field = text.substr(0, comma);
  text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  return field;
}

// What both layout readers return, with the default colours already put in as clWindow and
// clWindowText.
struct TIdeStyle {
  TColor background, foreground;
  TFontStyles style;
};

// Field 2 holds the style letters, fields 3 and 4 are "1" for the default foreground and
// background, and fields 5 and 6 are colour indexes. So "x,y,BI,0,1,9,0" gives bold italic in
// 0x0000FF on clWindow; the last index is not read.
std::optional<TIdeStyle> ReadOldLayout(RegRoot root, std::string_view key, std::string_view name) {
  TRegistry registry(root);
  if (!registry.OpenKeyReadOnly(key) || !registry.ValueExists(name)) return {};
  std::string_view rest;
  const std::string value = registry.ReadString(name);
  // The fields are views into value, which therefore has to live until the last of them is read.
  rest = value;
  std::array<std::string_view, 7> fields;
  for (auto& field : fields) field = SplitFirstField(rest);
  TIdeStyle result{clWindow, clWindowText, 0};
  for (char letter : fields[2]) {
    if (letter == 'B') result.style |= fsBold;
    if (letter == 'I') result.style |= fsItalic;
    if (letter == 'U') result.style |= fsUnderline;
  }
  // A value cut short leaves this field empty, which is not "1"; the empty index then fails to
  // parse and the whole scheme is refused.
  if (fields[3] != "1") {
    std::optional<TColor> color = IdeColor(fields[5]);
    if (!color) return {};
    result.foreground = *color;
  }
  if (fields[4] != "1") {
    std::optional<TColor> color = IdeColor(fields[6]);
    if (!color) return {};
    result.background = *color;
  }
  return result;
}

// "<which> Color" as an index of the 16 colours, else "<which> Color New" as colour text.
std::optional<TColor> ReadNewColor(const TRegistry& registry, const std::string& which) {
  const std::string indexName = which + " Color";
  // An index that exists decides alone: when it is out of range the colour is missing, even if a
  // "New" value is there as well.
  if (registry.ValueExists(indexName)) {
    std::optional<TColor> color = IdeColor(std::to_string(registry.ReadInteger(indexName)));
    if (color) return color;
    return {};
  }
  if (registry.ValueExists(indexName + " New"))
    return ColorFromText(registry.ReadString(indexName + " New"));
  return {};
}

std::optional<TIdeStyle> ReadNewLayout(RegRoot root, std::string_view key, std::string_view name) {
  TRegistry registry(root);
  if (!registry.OpenKeyReadOnly(std::string(key) + "\\" + std::string(name))) return {};
  std::optional<TColor> foreground = ReadNewColor(registry, "Foreground");
  std::optional<TColor> background = ReadNewColor(registry, "Background");
  // Both colours must be readable even when a default flag replaces them below, so a bad
  // background fails the scheme although "Default Background" is true.
  if (!foreground || !background) return {};
  bool flags[5];
  const char* const kFlagNames[5] = {"Bold", "Italic", "Underline", "Default Foreground",
                                     "Default Background"};
  for (int i = 0; i < 5; ++i) {
    // All five flags are required; a missing one is not taken as false.
    if (!registry.ValueExists(kFlagNames[i])) return {};
    flags[i] = IsTrueText(registry.ReadString(kFlagNames[i]));
  }
  TIdeStyle result{flags[4] ? clWindow : *background, flags[3] ? clWindowText : *foreground, 0};
  if (flags[0]) result.style |= fsBold;
  if (flags[1]) result.style |= fsItalic;
  if (flags[2]) result.style |= fsUnderline;
  return result;
}

}  // namespace

bool TCodeHighlighterAttributes::LoadIdeColors(RegRoot root, std::string_view key,
                                               std::string_view name, bool oldLayout) {
  std::optional<TIdeStyle> scheme;
  // Registry reads can throw, for instance on a value of another type. Nothing has been assigned
  // at this point, so the attribute keeps its old look.
  try {
    scheme = oldLayout ? ReadOldLayout(root, key, name) : ReadNewLayout(root, key, name);
  } catch (const std::exception&) {
    return false;
  }
  if (!scheme) return false;
  // The scheme goes through a temporary attribute so that the three values arrive together and
  // listeners hear of one change, not three. The temporary has no OnChange, and its fields are set
  // directly.
  TCodeHighlighterAttributes source(name_);
  source.background_ = scheme->background;
  source.foreground_ = scheme->foreground;
  source.style_ = scheme->style;
  AssignColorAndStyle(source);
  return true;
}
