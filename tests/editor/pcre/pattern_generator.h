#pragma once
// Random expressions in the syntax TPattern and PCRE2 share, each written for both engines, with
// random texts and replacement templates to run them on. Some expressions are built around a
// literal that every match, or only some matches, must hold, with texts that hold it at the very
// end, only before other text, or nowhere.
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "editor/search/pattern.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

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
    if (where < 3) {  // none of the literal's letters in the text but the literal itself
      std::string kept;
      for (const std::string& c : Chars(text)) {
        bool inLiteral = false;
        for (const std::string& l : Chars(literal_))
          inLiteral = inLiteral || wintext::SameText(c, l);
        kept += inLiteral ? "1" : c;
      }
      text = kept;
    }
    std::string literal;
    for (const std::string& c : Chars(literal_))
      literal +=
          ignoreCase_ && Pick(2) ? utf8::CharText(TPattern::SwapLetterCase(utf8::CharAt(c, 0))) : c;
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
    // Where lines matter PCRE2 takes the CR of a CR LF for a line end of its own, and skips
    // the position inside the pair; TPattern sees one line break.
    const bool crLf = !lineSensitive_;
    std::string text;
    while (static_cast<int>(text.size()) < length) {
      switch (Pick(12)) {
        case 0:
          text += kCyrillic[Pick(std::size(kCyrillic))];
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
  static constexpr const char* kCyrillic[] = {"а", "б", "я", "А", "Я", "ё", "Ё"};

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
        Append(out, Cyrillic());
        literal_ += lastLetter_;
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
        if (groups_ >= 9) return literal;  // one digit: \\1 to \\9
        const Pair group = Group({literal.ours + x.ours, literal.pcre + x.pcre});
        const std::string ref = "\\" + std::to_string(groups_);
        return {group.ours + ref, group.pcre + ref};
      }
    }
  }

  // The characters of a text, each on its own.
  static std::vector<std::string> Chars(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size(); at = utf8::NextChar(text, at))
      out.push_back(text.substr(at, utf8::CharLength(text, at)));
    return out;
  }

  // A Cyrillic letter, as itself or an \x{...} escape (kept in lastLetter_).
  Pair Cyrillic() {
    lastLetter_ = kCyrillic[Pick(std::size(kCyrillic))];
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\x{%x}",
                  static_cast<unsigned>(utf8::CharAt(lastLetter_, 0)));
    return Same(Pick(2) ? lastLetter_ : std::string(escape));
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
        return Cyrillic();
      case 9:
        // Back-references outside groups only: inside a repetition one to a group that matched
        // the empty text would repeat without end, which PCRE2 stops and this engine reports.
        if (depth == 0 && !closedGroups_.empty()) {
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
    if (Pick(2)) return Cyrillic();
    if (Pick(2)) return {"а-я", "а-яё"};
    return {"А-Я", "А-ЯЁ"};
  }

  std::mt19937 rng_;
  int groups_ = 0;
  std::vector<int> closedGroups_;
  std::string literal_;  // NextWithLiteral's literal
  std::string lastLetter_;
  bool ignoreCase_ = false;
  bool lineSensitive_ = false;
};

}  // namespace patterndiff
