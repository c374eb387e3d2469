// HTML text routines: tags, entities, colours and charset names.
#include <cstdio>
#include <span>
#include <utility>

#include "platform/text/textutil.h"
#include "platform/text/wintext.h"
#include "project/html/htmlscan.h"
#include "project/text/textroutines.h"

namespace {

// Copies the tag starting with the "<" at start, changing the case of element and attribute
// names; returns the position after the tag.
size_t CopyTag(std::string_view text, size_t start, char (*changeCase)(char), std::string& out) {
  // A letter changes case only while name is set and the other two flags are clear.
  bool name = true, quoted = false, declaration = false;
  out.push_back('<');
  size_t i = start + 1;
  for (; i < text.size() && text[i] != '>'; ++i) {
    char c = text[i];
    // Only a "!" directly after the "<" counts, so "<!DOCTYPE html>" is copied as it is.
    if (c == '!' && i == start + 1) {
      declaration = true;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == '=') {
      name = false;
    } else if (IsHtmlBlank(c)) {
      // A blank starts the next attribute name unless it follows "=", where the value is still to
      // come. In "<a href=x id=y>" the blank after x turns name on again, so a, href and id change
      // while x and y do not.
      name = text[i - 1] != '=';
    }
    out.push_back(name && !quoted && !declaration ? changeCase(c) : c);
  }
  if (i < text.size()) out.push_back(text[i++]);
  return i;
}

// A "<" starts a tag when a name, "/", "!" or "?" follows it; any other is text, and so is a tag
// left open at the end.
bool StartsTag(std::string_view text, size_t at) {
  if (text[at] != '<' || at + 1 >= text.size()) return false;
  const char next = text[at + 1];
  // Upper and lower case differ only for a letter, so this is the letter test. In "a < b" a space
  // follows, and the "<" stays text.
  return wintext::AsciiUpper(next) != wintext::AsciiLower(next) || next == '/' || next == '!' ||
         next == '?';
}

std::string ChangeTagCase(std::string_view text, char (*changeCase)(char)) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // Comments are tested before tags, because "<!" also passes StartsTag and a comment may
    // contain ">". One that is never closed runs to the end of the text.
    if (text.compare(i, 4, "<!--") == 0) {
      size_t close = text.find("-->", i + 4);
      size_t end = close == std::string_view::npos ? text.size() : close + 3;
      out.append(text.substr(i, end - i));
      i = end;
    } else if (StartsTag(text, i) && text.find('>', i) != std::string_view::npos) {
      i = CopyTag(text, i, changeCase, out);
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

using Entity = std::pair<std::string_view, std::string_view>;  // entity, character

constexpr Entity kSymbolEntities[] = {
    {"&copy;", "©"},  {"&quot;", "\""}, {"&reg;", "®"},   {"&trade;", "™"},
    {"&laquo;", "«"}, {"&raquo;", "»"}, {"&ndash;", "–"}, {"&mdash;", "—"},
};
// Decoded in this order ("&amp;" last), encoded in the reverse order ("&" first).
constexpr Entity kMarkupEntities[] = {
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&nbsp;", " "},
    {"&amp;", "&"},
};

std::string Decode(std::string text, std::span<const Entity> entities) {
  // Each replacement works on the result of the one before, so the order counts. "&amp;lt;"
  // becomes "&lt;" in the last step and stays so; with "&amp;" first it would go on to become "<".
  for (auto [entity, character] : entities) text = ReplaceText(text, entity, character, false);
  return text;
}

std::string Encode(std::string text, std::span<const Entity> entities) {
  // Going backwards escapes "&" before the other entities bring in their own. Otherwise "<" would
  // end up as "&amp;lt;".
  for (auto it = entities.rbegin(); it != entities.rend(); ++it)
    text = ReplaceText(text, it->second, it->first, true);
  return text;
}

bool ParseHex(std::string_view digits, unsigned int& value) {
  value = 0;
  for (char c : digits) {
    // On failure value holds a partial number, so the result must be checked. An empty text
    // succeeds with 0.
    if (HexDigitValue(c) < 0) return false;
    value = value * 16 + static_cast<unsigned int>(HexDigitValue(c));
  }
  return true;
}

}  // namespace

std::string StripTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  // A "<" that starts no tag, and a tag left open at the end, are text.
  for (size_t open = text.find('<'); open != std::string_view::npos;
       open = text.find('<', open + 1)) {
    const size_t close = text.find('>', open + 1);
    // With no ">" left, no later tag can close either, so the rest is kept as text.
    if (close == std::string_view::npos) break;
    // from stays where it is, so this "<" is copied along with the text up to the next real tag:
    // "a < b <i>c</i>" gives "a < b c".
    if (!StartsTag(text, open)) continue;
    out.append(text.substr(from, open - from));
    from = close + 1;
    // The search then resumes after this ">", so a "<" inside the tag is not examined.
    open = close;
  }
  out.append(text.substr(from));
  return out;
}

std::string UpperCaseTags(std::string_view text) {
  return ChangeTagCase(text, wintext::AsciiUpper);
}
std::string LowerCaseTags(std::string_view text) {
  return ChangeTagCase(text, wintext::AsciiLower);
}

std::string DecodeEntities(std::string_view text, bool markup) {
  // Symbols are decoded before "&amp;", so "&amp;copy;" ends as the text "&copy;" and not as the
  // sign.
  std::string out = Decode(std::string(text), kSymbolEntities);
  return markup ? Decode(std::move(out), kMarkupEntities) : out;
}

std::string EncodeEntities(std::string_view text, bool markup) {
  std::string out(text);
  // Markup goes first, so that the "&" of "&copy;", added afterwards, is not escaped again.
  if (markup) out = Encode(std::move(out), kMarkupEntities);
  return Encode(std::move(out), kSymbolEntities);
}

std::string ColorToHtmlColor(unsigned int color) {
  // Red is in the lowest byte: 0x0000FF gives "#FF0000", seven characters and the terminator.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return buf;
}

unsigned int HtmlColorToColor(std::string_view text) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"white", "ffffff"},  {"black", "000000"},  {"lime", "00ff00"},   {"red", "ff0000"},
      {"blue", "0000ff"},   {"gray", "808080"},   {"yellow", "ffff00"}, {"fuchsia", "ff00ff"},
      {"purple", "800080"}, {"orange", "ff8000"}, {"teal", "008080"},   {"aqua", "00ffff"},
      {"green", "008000"},  {"silver", "c0c0c0"}, {"maroon", "800000"}, {"olive", "808000"},
  };
  if (text.empty()) return 0;
  if (text.front() == '#') text.remove_prefix(1);
  // Names are compared in lower case and replaced by six digits before the length test below, so
  // "red" is not taken for a three-digit colour.
  std::string rgb = wintext::AsciiLowerCase(text);
  for (auto [name, hex] : kNames)
    if (rgb == name) rgb = hex;
  unsigned int value;
  if (rgb.size() == 3 && ParseHex(rgb, value))  // "#RGB" stands for "#RRGGBB"
    rgb = {rgb[0], rgb[0], rgb[1], rgb[1], rgb[2], rgb[2]};
  // Digits 1-6 as RR GG BB; a shorter text gives fewer digits.
  auto digits = [&rgb](size_t from) { return from < rgb.size() ? rgb.substr(from, 2) : ""; };
  // The pairs are joined as blue, green, red to put red in the lowest byte: "#FF8000" is parsed as
  // "0080FF". Text that is not hexadecimal gives 0, the same value as black.
  return ParseHex(digits(4) + digits(2) + digits(0), value) ? value : 0;
}

int CharsetToCodePage(std::string_view charset) {
  static constexpr std::pair<std::string_view, int> kCharsets[] = {
      {"iso-8859-1", 591},    {"iso-8859-2", 592},    {"iso-8859-3", 593},
      {"iso-8859-4", 594},    {"iso-8859-5", 595},    {"iso-8859-6", 596},
      {"iso-8859-7", 597},    {"windows-1250", 1250}, {"windows-1251", 1251},
      {"windows-1252", 1252}, {"windows-1257", 1257}, {"koi8-r", 8},
      {"koi8-u", 88},         {"utf-8", 80},
  };
  std::string name = wintext::LowerCase(charset);
  // An unknown or empty charset keeps this default.
  int id = 1251;
  for (auto [known, knownId] : kCharsets)
    if (name == known) id = knownId;
  // The number 866 counts only together with "dos" or "alt" somewhere in the name; it then
  // overrides the table's answer.
  bool dos = name.find("dos") != std::string::npos || name.find("alt") != std::string::npos;
  if (name.find("866") != std::string::npos && dos) id = 866;
  return id;
}
