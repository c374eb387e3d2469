#pragma once
// Random expressions in the syntax TPattern and PCRE2 share, each written for both engines, with
// random texts and replacement templates to run them on.
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace patterndiff {

// One expression, template or text, written for TPattern and for PCRE2.
struct Pair {
  std::string ours;
  std::string pcre;
};

class PatternGenerator {
 public:
  explicit PatternGenerator(unsigned seed) : rng_(seed) {}

  Pair Next() {
    groups_ = 0;
    closedGroups_.clear();
    usedBackRef_ = false;
    static const char* const kPrefixes[] = {"", "", "", "", "(?i)", "(?m)", "(?-s)", "(?im)"};
    const std::string prefix = kPrefixes[Pick(8)];
    ignoreCase_ = prefix.find('i') != std::string::npos;
    lineSensitive_ = prefix.find('m') != std::string::npos || prefix == "(?-s)";
    Pair body = Alternatives(0);
    return {prefix + body.ours, prefix + body.pcre};
  }

  // The last expression has line anchors or a dot that stops at line breaks.
  bool LineSensitive() const { return lineSensitive_; }

  // A text for the last expression: usually short, sometimes some kilobytes long.
  std::string Text() {
    const int length = Pick(20) == 0 ? 1000 + Pick(2000) : Pick(13);
    // Case-insensitive back-references differ on purpose: TPattern knows Windows-1251 case.
    const bool cyrillic = !(ignoreCase_ && usedBackRef_);
    // Where lines matter PCRE2 takes the CR of a CR LF for a line end of its own, and skips
    // the position inside the pair; TPattern sees one line break.
    const bool crLf = !lineSensitive_;
    std::string text;
    while (static_cast<int>(text.size()) < length) {
      switch (Pick(12)) {
        case 0: text += cyrillic ? kCyrillic[Pick(kCyrillic.size())] : 'a'; break;
        case 1: text += crLf && Pick(2) ? "\r\n" : "\r"; break;
        default: text += kTextChars[Pick(kTextChars.size())]; break;
      }
      if (!crLf && text.size() >= 2 && text[text.size() - 2] == '\r' && text.back() == '\n')
        text.back() = 'b';
    }
    return text;
  }

  // A replacement template over the last expression's groups.
  Pair Template() {
    static const Pair kPieces[] = {{"$1", "$1"},     {"$2", "$2"},     {"${1}", "${1}"},
                                   {"$&", "$0"},     {"${&}", "${0}"}, {"${}", "${0}"},
                                   {"\\$", "$$"},    {"x", "x"},       {"-", "-"},
                                   {"\\\\", "\\"},   {"$x", "$$x"},    {"$15", "$15"},
                                   {"${2", "$${2"}, {"\\n", "n"}};
    Pair out;
    for (int n = Pick(5); n > 0; --n) {
      const Pair& piece = kPieces[Pick(std::size(kPieces))];
      out.ours += piece.ours;
      out.pcre += piece.pcre;
    }
    return out;
  }

 private:
  // Texts: no vertical tab, which only PCRE2 counts as space.
  static constexpr std::string_view kTextChars = "abcA1 _\n";
  // No digits: a digit after a back-reference would extend its number for PCRE2.
  static constexpr std::string_view kLiteralChars = "abcA _";
  // а, б, я, А, Я, ё, Ё in Windows-1251.
  static constexpr std::string_view kCyrillic = "\xE0\xE1\xFF\xC0\xDF\xB8\xA8";

  int Pick(std::size_t n) { return static_cast<int>(rng_() % n); }

  static Pair Same(std::string text) { return {text, text}; }

  static std::string Hex(unsigned char c) {
    static const char* const kDigits = "0123456789abcdef";
    return std::string("\\x") + kDigits[c >> 4] + kDigits[c & 15];
  }

  // The other case of a Windows-1251 Cyrillic letter.
  static unsigned char OtherCase(unsigned char c) {
    if (c == 0xB8 || c == 0xA8) return c ^ 0x10;
    return c >= 0xC0 ? c ^ 0x20 : c;
  }

  // A Cyrillic letter: PCRE2 does not know its case, so it gets both where case is ignored.
  Pair Cyrillic(bool inClass) {
    const unsigned char c = static_cast<unsigned char>(kCyrillic[Pick(kCyrillic.size())]);
    std::string ours = Pick(2) ? std::string(1, static_cast<char>(c)) : Hex(c);
    std::string pcre = Hex(c);
    if (ignoreCase_) pcre = inClass ? Hex(c) + Hex(OtherCase(c)) : "[" + Hex(c) + Hex(OtherCase(c)) + "]";
    return {ours, pcre};
  }

  Pair Alternatives(int depth) {
    Pair out = Sequence(depth);
    for (int n = Pick(4) == 0 ? 1 + Pick(2) : 0; n > 0; --n) {
      Pair more = Sequence(depth);
      out.ours += "|" + more.ours;
      out.pcre += "|" + more.pcre;
    }
    return out;
  }

  Pair Sequence(int depth) {
    Pair out;
    for (int n = 1 + Pick(3); n > 0; --n) {
      Pair piece = Piece(depth);
      out.ours += piece.ours;
      out.pcre += piece.pcre;
    }
    return out;
  }

  Pair Piece(int depth) {
    Pair atom = Atom(depth);
    static const char* const kQuantifiers[] = {"*", "+", "?", "{2}", "{1,}", "{0,2}", "{1,3}"};
    if (Pick(5) < 3) return atom;
    std::string quantifier = kQuantifiers[Pick(7)];
    if (Pick(3) == 0) quantifier += "?";
    return {atom.ours + quantifier, atom.pcre + quantifier};
  }

  Pair Atom(int depth) {
    switch (Pick(14)) {
      case 0:
      case 1:
      case 2: return Same(std::string(1, kLiteralChars[Pick(kLiteralChars.size())]));
      case 3: return Same(std::string(1, kLiteralChars[Pick(3)]) + kLiteralChars[Pick(3)]);
      case 4: {
        static const char* const kEscapes[] = {"\\d", "\\D", "\\w", "\\W", "\\s",   "\\S",
                                               ".",   "\\x41", "\\x{62}", "\\r", "[\\s\\S]"};
        return Same(kEscapes[Pick(std::size(kEscapes))]);
      }
      case 5: {
        static const Pair kAnchors[] = {{"^", "^"},     {"$", "$"},     {"\\b", "\\b"},
                                        {"\\B", "\\B"}, {"\\A", "\\A"}, {"\\Z", "\\z"}};
        return kAnchors[Pick(std::size(kAnchors))];
      }
      case 6:
      case 7: return Class();
      case 8: return Cyrillic(false);
      case 9:
        // Back-references outside groups only: inside a repetition one to a group that matched
        // the empty text would repeat without end, which PCRE2 stops and this engine reports.
        if (depth == 0 && !closedGroups_.empty()) {
          usedBackRef_ = true;
          return Same("\\" + std::to_string(closedGroups_[Pick(closedGroups_.size())]));
        }
        [[fallthrough]];
      default: {
        if (depth >= 3 || groups_ >= 9) return Same(std::string(1, kLiteralChars[Pick(3)]));
        const int number = ++groups_;
        Pair inner = Alternatives(depth + 1);
        closedGroups_.push_back(number);
        return {"(" + inner.ours + ")", "(" + inner.pcre + ")"};
      }
    }
  }

  Pair Class() {
    static const char* const kItems[] = {"a",   "b",   "c",   "A",   "1",   " ",  "_",
                                         "a-c", "\\d", "\\w", "\\s", "\\-", "\\n", "\\r"};
    Pair out = Same(Pick(3) == 0 ? "[^" : "[");
    for (int n = 1 + Pick(3); n > 0; --n) {
      Pair item = Pick(5) == 0 ? CyrillicClassItem() : Same(kItems[Pick(std::size(kItems))]);
      out.ours += item.ours;
      out.pcre += item.pcre;
    }
    out.ours += "]";
    out.pcre += "]";
    return out;
  }

  // A Cyrillic letter or range; with the r modifier а-я and А-Я include ё and Ё.
  Pair CyrillicClassItem() {
    if (Pick(2)) return Cyrillic(true);
    const std::string small = "\\xe0-\\xff\\xb8", capital = "\\xc0-\\xdf\\xa8";
    if (Pick(2) || ignoreCase_) {
      return {"\xE0-\xFF", ignoreCase_ ? small + capital : small};
    }
    return {"\xC0-\xDF", capital};
  }

  std::mt19937 rng_;
  int groups_ = 0;
  std::vector<int> closedGroups_;
  bool usedBackRef_ = false;
  bool ignoreCase_ = false;
  bool lineSensitive_ = false;
};

}  // namespace patterndiff
