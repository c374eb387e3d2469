#pragma once
// Random expressions in the syntax TPattern and PCRE2 share, each written for both engines, with
// random texts and replacement templates to run them on. Some expressions are built around a
// literal that every match, or only some matches, must hold, with texts that hold it at the very
// end, only before other text, or nowhere.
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
    static const char* const kPrefixes[] = {"", "", "", "", "(?i)", "(?m)", "(?-s)", "(?im)"};
    const std::string prefix = Start(kPrefixes[Pick(8)]);
    Pair body = Alternatives(0);
    return {prefix + body.ours, prefix + body.pcre};
  }

  // An expression around a literal: alone, in a group, in every or only one alternative, beside
  // an empty alternative, repeated, optional, or in a group a back-reference repeats; with
  // random pieces before and after it.
  Pair NextWithLiteral() {
    static const char* const kPrefixes[] = {"", "", "(?i)", "(?i)", "(?m)", "(?-s)"};
    const std::string prefix = Start(kPrefixes[Pick(6)]);
    const Pair literal = Literal();
    // Case-insensitive back-references differ on purpose for Cyrillic letters (see Text).
    noBackRefs_ = ignoreCase_ && literal_.find_first_of(kCyrillic) != std::string::npos;
    Pair out = Pick(2) ? Sequence(0) : Same("");
    Append(out, Around(literal));
    if (Pick(2)) Append(out, Sequence(0));
    return {prefix + out.ours, prefix + out.pcre};
  }

  // A text for the last expression of NextWithLiteral: its literal (in either case where case
  // is ignored) at the very end, at the start only, somewhere inside, or nowhere.
  std::string TextAroundLiteral() {
    std::string text = Text();
    const int where = Pick(4);
    if (where < 3)  // none of the literal's letters in the text but the literal itself
      for (char& c : text)
        for (char l : literal_)
          if (Folded(c) == Folded(l)) c = '1';
    std::string literal = literal_;
    if (ignoreCase_)
      for (char& c : literal) c = Pick(2) ? static_cast<char>(OtherCase(c)) : c;
    switch (where) {
      case 0:
        return text + literal;
      case 1:
        return literal + text;
      case 2:
        return text;
      default:
        return text.insert(Pick(text.size() + 1), literal);
    }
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
        case 0:
          text += cyrillic ? kCyrillic[Pick(kCyrillic.size())] : 'a';
          break;
        case 1:
          text += crLf && Pick(2) ? "\r\n" : "\r";
          break;
        default:
          text += kTextChars[Pick(kTextChars.size())];
          break;
      }
      if (!crLf && text.size() >= 2 && text[text.size() - 2] == '\r' && text.back() == '\n')
        text.back() = 'b';
    }
    return text;
  }

  // A replacement template over the last expression's groups.
  Pair Template() {
    static const Pair kPieces[] = {
        {"$1", "$1"},    {"$2", "$2"},   {"${1}", "${1}"}, {"$&", "$0"}, {"${&}", "${0}"},
        {"${}", "${0}"}, {"\\$", "$$"},  {"x", "x"},       {"-", "-"},   {"\\\\", "\\"},
        {"$x", "$$x"},   {"$15", "$15"}, {"${2", "$${2"},  {"\\n", "n"}};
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
  static void Append(Pair& out, const Pair& more) {
    out.ours += more.ours;
    out.pcre += more.pcre;
  }

  // Resets what one expression collects; returns the prefix.
  std::string Start(const std::string& prefix) {
    groups_ = 0;
    closedGroups_.clear();
    usedBackRef_ = false;
    noBackRefs_ = false;
    ignoreCase_ = prefix.find('i') != std::string::npos;
    lineSensitive_ = prefix.find('m') != std::string::npos || prefix == "(?-s)";
    return prefix;
  }

  // One to four letters, spaces or Cyrillic letters; their bytes are kept in literal_.
  Pair Literal() {
    literal_.clear();
    Pair out;
    for (int n = 1 + Pick(4); n > 0; --n) {
      if (Pick(3) == 0) {
        const Pair letter = Cyrillic(false);
        literal_ +=
            letter.ours.size() == 1 ? letter.ours[0] : static_cast<char>(HexByte(letter.ours));
        Append(out, letter);
      } else {
        const char c = kLiteralChars[Pick(kLiteralChars.size())];
        literal_ += c;
        Append(out, Same(std::string(1, c)));
      }
    }
    return out;
  }

  // A group of its own number around the text.
  Pair Group(const Pair& inner) {
    closedGroups_.push_back(++groups_);
    return {"(" + inner.ours + ")", "(" + inner.pcre + ")"};
  }

  Pair Around(const Pair& literal) {
    const Pair x = Piece(1), y = Piece(1);
    switch (Pick(9)) {
      case 0:
        return literal;
      case 1:
        return Group({x.ours + literal.ours + y.ours, x.pcre + literal.pcre + y.pcre});
      case 2:  // in every alternative
        return Group({x.ours + literal.ours + "|" + literal.ours + y.ours,
                      x.pcre + literal.pcre + "|" + literal.pcre + y.pcre});
      case 3:  // in one alternative only
        return Group({x.ours + literal.ours + "|" + y.ours, x.pcre + literal.pcre + "|" + y.pcre});
      case 4:
        return Group({literal.ours + "|", literal.pcre + "|"});
      case 5: {
        static const char* const kRepeats[] = {"+", "{2}", "{1,3}", "+?", "{2,}"};
        const std::string repeat = kRepeats[Pick(std::size(kRepeats))];
        const Pair group = Group(literal);
        return {group.ours + repeat, group.pcre + repeat};
      }
      case 6: {
        static const char* const kOptional[] = {"?", "*", "{0,2}", "??", "*?"};
        const std::string repeat = kOptional[Pick(std::size(kOptional))];
        const Pair group = Group({x.ours + literal.ours, x.pcre + literal.pcre});
        return {group.ours + repeat, group.pcre + repeat};
      }
      case 7: {  // the quantifier takes the literal's last character
        static const char* const kQuantifiers[] = {"+", "*", "?", "{2}"};
        const std::string quantifier = kQuantifiers[Pick(std::size(kQuantifiers))];
        return {literal.ours + quantifier, literal.pcre + quantifier};
      }
      default: {
        if (noBackRefs_ || groups_ >= 9) return literal;  // one digit: \\1 to \\9
        const Pair group = Group({literal.ours + x.ours, literal.pcre + x.pcre});
        usedBackRef_ = true;
        const std::string ref = "\\" + std::to_string(groups_);
        return {group.ours + ref, group.pcre + ref};
      }
    }
  }

  // The byte of an \xNN escape.
  static unsigned char HexByte(const std::string& escape) {
    return static_cast<unsigned char>(std::stoi(escape.substr(2), nullptr, 16));
  }

  // A letter in lower case, Latin or Cyrillic.
  static char Folded(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0xC0 && byte < 0xE0) || byte == 0xA8 ? static_cast<char>(OtherCase(byte)) : c;
  }

  static std::string Hex(unsigned char c) {
    static const char* const kDigits = "0123456789abcdef";
    return std::string("\\x") + kDigits[c >> 4] + kDigits[c & 15];
  }

  // The other case of a Windows-1251 Cyrillic letter.
  static unsigned char OtherCase(unsigned char c) {
    if (c == 0xB8 || c == 0xA8) return c ^ 0x10;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return c ^ 0x20;
    return c >= 0xC0 ? c ^ 0x20 : c;
  }

  // A Cyrillic letter: PCRE2 does not know its case, so it gets both where case is ignored.
  Pair Cyrillic(bool inClass) {
    const unsigned char c = static_cast<unsigned char>(kCyrillic[Pick(kCyrillic.size())]);
    std::string ours = Pick(2) ? std::string(1, static_cast<char>(c)) : Hex(c);
    std::string pcre = Hex(c);
    if (ignoreCase_)
      pcre = inClass ? Hex(c) + Hex(OtherCase(c)) : "[" + Hex(c) + Hex(OtherCase(c)) + "]";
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
      case 2:
        return Same(std::string(1, kLiteralChars[Pick(kLiteralChars.size())]));
      case 3:
        return Same(std::string(1, kLiteralChars[Pick(3)]) + kLiteralChars[Pick(3)]);
      case 4: {
        static const char* const kEscapes[] = {"\\d", "\\D",   "\\w",     "\\W", "\\s",     "\\S",
                                               ".",   "\\x41", "\\x{62}", "\\r", "[\\s\\S]"};
        return Same(kEscapes[Pick(std::size(kEscapes))]);
      }
      case 5: {
        static const Pair kAnchors[] = {{"^", "^"},     {"$", "$"},     {"\\b", "\\b"},
                                        {"\\B", "\\B"}, {"\\A", "\\A"}, {"\\Z", "\\z"}};
        return kAnchors[Pick(std::size(kAnchors))];
      }
      case 6:
      case 7:
        return Class();
      case 8:
        return Cyrillic(false);
      case 9:
        // Back-references outside groups only: inside a repetition one to a group that matched
        // the empty text would repeat without end, which PCRE2 stops and this engine reports.
        if (depth == 0 && !closedGroups_.empty() && !noBackRefs_) {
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
    static const char* const kItems[] = {"a",   "b",   "c",   "A",   "1",   " ",   "_",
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
  bool noBackRefs_ = false;
  std::string literal_;  // the bytes of NextWithLiteral's literal
  bool ignoreCase_ = false;
  bool lineSensitive_ = false;
};

}  // namespace patterndiff
