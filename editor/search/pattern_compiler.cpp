// Parses an expression and emits its program, then finds the search shortcuts.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "editor/search/pattern_literals.h"
#include "editor/search/pattern_program.h"
#include "editor/search/searchletters.h"
#include "platform/text/utf8chars.h"

namespace {

// Flags of a parsed part of the expression.
constexpr int kHasWidth = 1;  // always consumes at least one character
constexpr int kSimple = 2;    // matches exactly one character

constexpr std::string_view kMetaChars = "^$.[()|?+*\\{";
constexpr int kMaxBraceDigits = 8;
constexpr std::int64_t kLengthCap = INT32_MAX;

// What the parser knows of a part of the expression: its flags, the fewest characters a match
// of it consumes (capped, so that nested repetitions cannot overflow) and its literals.
struct Shape {
  int flags = 0;
  std::int64_t minLength = 0;
  TPartLiterals literals;
};

std::int64_t CappedSum(std::int64_t a, std::int64_t b) { return std::min(a + b, kLengthCap); }
std::int64_t CappedProduct(std::int64_t a, std::int64_t b) {
  return a == 0 || b == 0 ? 0 : (b > kLengthCap / a ? kLengthCap : std::min(a * b, kLengthCap));
}

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Adds the ASCII characters of a list.
void AddChars(TCharSet& set, std::string_view chars) {
  for (char c : chars)
    if (Byte(c) < 0x80) set.set(Byte(c));
}

// The ASCII characters a set lacks.
TCharSet AsciiComplement(const TCharSet& set) {
  TCharSet out;
  for (int c = 0; c < 0x80; ++c) out.set(c, !set.test(c));
  return out;
}

// A class: its ASCII characters, ranges of the others and the kClass flags.
struct ClassMembers {
  TCharSet ascii;
  std::vector<std::pair<char32_t, char32_t>> ranges;
  unsigned char flags = 0;

  // Only ASCII characters, which a byte test finds.
  bool AsciiOnly() const { return ranges.empty() && (flags & ~kClassCaseless) == 0; }
};

class Compiler {
 public:
  Compiler(std::string_view expression, const TPatternSyntax& syntax)
      : expr_(expression),
        syntax_(syntax),
        invert_(syntax.invertCase ? syntax.invertCase : &TPattern::SwapLetterCase),
        folds_(invert_ == &TPattern::SwapLetterCase),
        mods_(syntax.modifiers) {}

  TPatternProgram Run() {
    Shape shape;
    ParseReg(false, shape);
    TPatternProgram program;
    program.modifiers = syntax_.modifiers;
    AddChars(program.wordChars, syntax_.wordChars);
    AddChars(program.lineSeparators, syntax_.lineSeparators);
    program.pairAssigned = syntax_.pairAssigned;
    program.pairHead = Byte(syntax_.pairHead);
    program.pairTail = Byte(syntax_.pairTail);
    program.invertCase = invert_;
    program.minLength = shape.minLength;
    Analyse(program, shape.literals);
    program.code = std::move(code_);
    program.foldings = std::move(foldings_);
    return program;
  }

 private:
  [[noreturn]] void Fail(int code) { throw PatternError(code, static_cast<int>(pos_)); }
  bool AtEnd() const { return pos_ >= expr_.size(); }
  char Peek(std::size_t ahead = 0) const {
    return pos_ + ahead < expr_.size() ? expr_[pos_ + ahead] : '\0';
  }
  bool Mod(int bit) const { return (mods_ & bit) != 0; }

  // --- emitting ---

  int EmitNode(TPatternOp op) {
    int at = static_cast<int>(code_.size());
    code_.push_back(op);
    code_.insert(code_.end(), 4, 0);
    return at;
  }
  void EmitInt(std::int32_t v) {
    code_.insert(code_.end(), 4, 0);
    WriteInt32(&code_[code_.size() - 4], v);
  }
  // Inserts a node in front of the operand that starts at `at`.
  void InsertNode(TPatternOp op, int at, int operandSize) {
    code_.insert(code_.begin() + at, kNodeHeader + operandSize, 0);
    code_[at] = op;
  }
  int Next(int p) const {
    std::int32_t offset = ReadInt32(&code_[p + 1]);
    return offset == 0 ? -1 : p + offset;
  }
  // Links the last node of the chain starting at p to val.
  void Tail(int p, int val) {
    for (int n = Next(p); n >= 0; n = Next(p)) p = n;
    WriteInt32(&code_[p + 1], val - p);
  }
  // Tail of a branch's alternative.
  void OpTail(int p, int val) {
    if (code_[p] == OpBranch) Tail(p + kNodeHeader, val);
  }

  // What a caseless literal tells: the whole of it, or where a character may be met as other
  // than its two cases of its own length (Greek sigma, "ß" for "ss"), the part before the first
  // such character and the part after the last.
  TPartLiterals CaselessLiterals(std::string_view chars) const {
    std::size_t first = chars.size(), last = 0;
    const std::vector<bool> uneven = Uneven(chars);
    for (std::size_t at = 0; at < chars.size(); at = utf8::NextChar(chars, at))
      if (uneven[at]) {
        first = std::min(first, at);
        last = utf8::NextChar(chars, at);
      }
    if (first == chars.size()) return TPartLiterals::Exact(MakeLiteral(chars, true, invert_));
    return {false,
            MakeLiteral(chars.substr(0, first), true, invert_),
            MakeLiteral(chars.substr(last), true, invert_),
            {}};
  }

  // The characters of a caseless literal that may be met as other than their two cases of the
  // same length.
  std::vector<bool> Uneven(std::string_view chars) const {
    if (folds_) return FoldsUnevenly(chars);
    std::vector<bool> uneven(chars.size(), false);
    for (std::size_t at = 0; at < chars.size(); at = utf8::NextChar(chars, at))
      uneven[at] = HasMoreCaseForms(utf8::CharAt(chars, at));
    return uneven;
  }

  int EmitLiteral(std::string_view chars, Shape& shape) {
    const TLiteral literal = MakeLiteral(chars, Mod(pmIgnoreCase), invert_);
    shape.literals = Mod(pmIgnoreCase) ? CaselessLiterals(chars) : TPartLiterals::Exact(literal);
    int at = EmitNode(Mod(pmIgnoreCase) ? OpLiteralCI : OpLiteral);
    EmitInt(static_cast<std::int32_t>(chars.size()));
    code_.insert(code_.end(), literal.text.begin(), literal.text.end());
    if (Mod(pmIgnoreCase)) {
      code_.insert(code_.end(), literal.other.begin(), literal.other.end());
      // The folding, which a match compares: a character folding to three codes ("ΐ") is two
      // bytes at least.
      // A literal whose characters all have only their two cases of their own length matches
      // as many bytes; otherwise a character folding to three codes ("ΐ") is two bytes at least.
      const std::vector<bool> uneven = Uneven(chars);
      if (!folds_) {
        EmitInt(-1);
      } else {
        std::u32string folded = FoldedText(chars);
        if (std::ranges::find(uneven, true) != uneven.end())
          shape.minLength = static_cast<std::int64_t>((folded.size() + 2) / 3);
        EmitInt(static_cast<std::int32_t>(foldings_.size()));
        foldings_.push_back(std::move(folded));
      }
    }
    return at;
  }

  void EmitBits(const TCharSet& set, int bytes) {
    for (int byte = 0; byte < bytes; ++byte) {
      unsigned char bits = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (set.test(byte * 8 + bit)) bits |= 1 << bit;
      code_.push_back(bits);
    }
  }

  int EmitClass(ClassMembers members) {
    const bool negated = members.flags & kClassNegated;
    const std::size_t count = members.ascii.count();
    const bool onlyAscii =
        (members.flags & ~(kClassNegated | kClassCaseless)) == 0 && members.ranges.empty();
    if (onlyAscii && count >= 1 && count <= 3) {
      int at = EmitNode(negated ? OpAnyButTiny : OpAnyOfTiny);
      unsigned char chars[3];
      int n = 0;
      for (int c = 0; c < 0x80; ++c)
        if (members.ascii.test(c)) chars[n++] = static_cast<unsigned char>(c);
      while (n < 3) chars[n] = chars[n - 1], ++n;
      code_.insert(code_.end(), chars, chars + 3);
      return at;
    }
    if (onlyAscii && negated && count == 0) return EmitNode(OpAnyChar);
    if (members.AsciiOnly()) {
      int at = EmitNode(OpAnyOfSet);
      EmitBits(members.ascii, 32);
      return at;
    }
    // Ranges sorted and merged, for the matcher's binary search.
    auto& ranges = members.ranges;
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<char32_t, char32_t>> merged;
    for (const auto& range : ranges) {
      if (!merged.empty() && range.first <= merged.back().second + 1)
        merged.back().second = std::max(merged.back().second, range.second);
      else
        merged.push_back(range);
    }
    if (merged.empty()) members.flags &= ~kClassCaseless;
    int at = EmitNode(OpClass);
    EmitBits(members.ascii, kClassAsciiBytes);
    code_.push_back(members.flags);
    EmitInt(static_cast<std::int32_t>(merged.size()));
    for (const auto& [first, last] : merged) {
      EmitInt(static_cast<std::int32_t>(first));
      EmitInt(static_cast<std::int32_t>(last));
    }
    return at;
  }

  // "\d", "\s", "\w" and their negations as a class.
  ClassMembers Shorthand(char kind) const {
    ClassMembers members;
    switch (kind) {
      case 'd':
      case 'D':
        for (char d = '0'; d <= '9'; ++d) members.ascii.set(Byte(d));
        members.flags = kClassLetters | kClassNonLetters;
        break;
      case 's':
      case 'S':
        AddChars(members.ascii, syntax_.spaceChars);
        members.flags = kClassSpaces;
        break;
      default:
        AddChars(members.ascii, syntax_.wordChars);
        members.flags = kClassLetters;
        break;
    }
    if (kind == 'd') members.flags = 0;
    if (kind == 'D' || kind == 'S' || kind == 'W') {
      members.ascii = AsciiComplement(members.ascii);
      if (kind != 'D') members.flags <<= 1;  // letters to non-letters, spaces to non-spaces
    }
    return members;
  }

  // --- parsing ---

  // Expression level: alternatives of a group or of the whole expression.
  int ParseReg(bool paren, Shape& shape) {
    shape = {kHasWidth, kLengthCap, {}};
    const int savedMods = mods_;
    int ret = -1;
    int group = 0;
    if (paren) {
      if (nextGroup_ >= TPattern::kGroupCount) Fail(102);
      group = nextGroup_++;
      ret = EmitNode(static_cast<TPatternOp>(OpGroupOpen + group));
    }
    int last = ret;  // the last node of the chain of alternatives
    std::vector<TPartLiterals> alternatives;
    for (;;) {
      Shape alt;
      int br = ParseAlternative(alt);
      alternatives.push_back(std::move(alt.literals));
      if (ret < 0)
        ret = br;
      else
        Tail(last, br);
      last = br;
      if (!(alt.flags & kHasWidth)) shape.flags &= ~kHasWidth;
      shape.minLength = std::min(shape.minLength, alt.minLength);
      if (Peek() != '|') break;
      ++pos_;
    }
    shape.literals = Alternatives(alternatives);
    int ender = EmitNode(paren ? static_cast<TPatternOp>(OpGroupClose + group) : OpEnd);
    Tail(last, ender);
    for (int br = paren ? Next(ret) : ret; br >= 0 && code_[br] == OpBranch; br = Next(br))
      OpTail(br, ender);
    if (paren) {
      if (Peek() != ')') Fail(103);
      ++pos_;
    } else if (!AtEnd()) {
      Fail(Peek() == ')' ? 104 : 105);
    }
    mods_ = savedMods;
    return ret;
  }

  int ParseAlternative(Shape& shape) {
    shape = {};
    shape.literals = TPartLiterals::Empty();
    int ret = EmitNode(OpBranch);
    int chain = -1;
    while (!AtEnd() && Peek() != '|' && Peek() != ')') {
      Shape piece;
      int latest = ParsePiece(piece);
      shape.flags |= piece.flags & kHasWidth;
      shape.minLength = CappedSum(shape.minLength, piece.minLength);
      shape.literals = Concatenated(shape.literals, piece.literals);
      if (chain >= 0) Tail(chain, latest);
      chain = latest;
    }
    if (chain < 0) EmitNode(OpNothing);
    return ret;
  }

  // Whether a valid {n}, {n,} or {n,m} starts at the parse position (digits of any length).
  bool AtBraces() const {
    std::size_t p = pos_;
    if (p >= expr_.size() || expr_[p] != '{') return false;
    auto digits = [&] {
      std::size_t start = p;
      while (p < expr_.size() && expr_[p] >= '0' && expr_[p] <= '9') ++p;
      return p > start;
    };
    ++p;
    if (!digits() || p >= expr_.size()) return false;
    if (expr_[p] == '}') return true;
    if (expr_[p] != ',') return false;
    ++p;
    digits();
    return p < expr_.size() && expr_[p] == '}';
  }
  bool AtQuantifier() const {
    char c = Peek();
    return (c == '*' || c == '+' || c == '?' || (c == '{' && AtBraces()));
  }

  int ReadBraceNumber() {
    std::int64_t value = 0;
    int digits = 0;
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
      if (++digits > kMaxBraceDigits) Fail(122);
      value = value * 10 + (Peek() - '0');
      ++pos_;
    }
    return static_cast<int>(value);
  }

  // An atom and its quantifier.
  int ParsePiece(Shape& shape) {
    Shape atom;
    int ret = ParseAtom(atom);
    const int atomFlags = atom.flags;
    if (!AtQuantifier()) {
      shape = atom;
      return ret;
    }
    int& flags = shape.flags;
    const char op = Peek();
    if (!(atomFlags & kHasWidth) && op != '?') Fail(106);
    int min = 0, max = kMaxRepeat;
    ++pos_;
    if (op == '{') {
      min = ReadBraceNumber();
      max = min;
      if (Peek() == ',') {
        ++pos_;
        max = (Peek() >= '0' && Peek() <= '9') ? ReadBraceNumber() : kMaxRepeat;
      }
      ++pos_;  // the closing brace
      if (max < min) Fail(124);
    }
    bool lazy = !Mod(pmGreedy);
    if (Peek() == '?') {
      lazy = true;
      ++pos_;
    }
    const bool simple = atomFlags & kSimple;
    shape.minLength = op == '+' ? atom.minLength : CappedProduct(atom.minLength, min);
    if (op == '+' || op == '{') shape.literals = Repeated(atom.literals, op == '+' ? 1 : min, max);
    switch (op) {
      case '*':
        flags = 0;
        if (simple)
          InsertNode(lazy ? OpStarLazy : OpStar, ret, 0);
        else if (lazy)
          EmitLoop(ret, 0, kMaxRepeat, true, atom.minLength);
        else
          EmitGreedyStar(ret);
        break;
      case '+':
        flags = kHasWidth;
        if (simple)
          InsertNode(lazy ? OpPlusLazy : OpPlus, ret, 0);
        else if (lazy)
          EmitLoop(ret, 1, kMaxRepeat, true, atom.minLength);
        else
          EmitGreedyPlus(ret);
        break;
      case '?':
        flags = 0;
        if (!lazy)
          EmitGreedyOptional(ret);
        else if (simple)
          EmitBraces(ret, 0, 1, true);
        else
          EmitLoop(ret, 0, 1, true, atom.minLength);
        break;
      default:
        flags = min > 0 ? kHasWidth : 0;
        if (simple)
          EmitBraces(ret, min, max, lazy);
        else
          EmitLoop(ret, min, max, lazy, atom.minLength);
        break;
    }
    if (AtQuantifier()) Fail(107);
    return ret;
  }

  void EmitBraces(int atom, int min, int max, bool lazy) {
    InsertNode(lazy ? OpBracesLazy : OpBraces, atom, 8);
    WriteInt32(&code_[atom + kNodeHeader], min);
    WriteInt32(&code_[atom + kNodeHeader + 4], max);
  }

  void EmitLoop(int atom, int min, int max, bool lazy, std::int64_t atomMinLength) {
    InsertNode(OpLoopEntry, atom, 0);
    const int operand = atom + kNodeHeader;
    int loop = EmitNode(lazy ? OpLoopLazy : OpLoop);
    EmitInt(min);
    EmitInt(max);
    EmitInt(loop - operand);
    EmitInt(static_cast<std::int32_t>(atomMinLength));
    Tail(atom, loop);
    Tail(operand, loop);
  }

  // branch(atom -> back -> branch) | branch(nothing)
  void EmitGreedyStar(int atom) {
    InsertNode(OpBranch, atom, 0);
    OpTail(atom, EmitNode(OpBack));
    OpTail(atom, atom);
    Tail(atom, EmitNode(OpBranch));
    Tail(atom, EmitNode(OpNothing));
  }

  // atom -> branch(back -> atom) | branch(nothing)
  void EmitGreedyPlus(int atom) {
    int loopBranch = EmitNode(OpBranch);
    Tail(atom, loopBranch);
    Tail(EmitNode(OpBack), atom);
    Tail(loopBranch, EmitNode(OpBranch));
    Tail(atom, EmitNode(OpNothing));
  }

  // branch(atom) | branch(nothing)
  void EmitGreedyOptional(int atom) {
    InsertNode(OpBranch, atom, 0);
    Tail(atom, EmitNode(OpBranch));
    int nothing = EmitNode(OpNothing);
    Tail(atom, nothing);
    OpTail(atom, nothing);
  }

  int ParseAtom(Shape& shape) {
    shape = {};
    int& flags = shape.flags;
    if (AtEnd()) Fail(114);
    const char c = expr_[pos_++];
    switch (c) {
      case '^':
        shape.literals = TPartLiterals::Empty();
        return EmitNode(MultiLineAnchors() ? OpLineStartML : OpLineStart);
      case '$':
        shape.literals = TPartLiterals::Empty();
        return EmitNode(MultiLineAnchors() ? OpLineEndML : OpLineEnd);
      case '.':
        shape.minLength = 1;
        flags = kHasWidth;
        if (!Mod(pmSingleLine)) return EmitNode(OpAnyCharML);
        flags |= kSimple;
        return EmitNode(OpAnyChar);
      case '[':
        shape = {kHasWidth | kSimple, 1, {}};
        return ParseClass(shape);
      case '(':
        if (Peek() != '?') return ParseReg(true, shape);
        shape.literals = TPartLiterals::Empty();
        return ParseInlineGroup();
      case '|':
      case ')':
        Fail(114);
      case '?':
      case '+':
      case '*':
        Fail(115);
      case '\\':
        return ParseEscape(shape);
      default:
        if (Mod(pmExtended) && (IsExtendedSpace(c) || c == '#')) {
          --pos_;
          SkipExtendedSpace();
          shape.literals = TPartLiterals::Empty();
          return EmitNode(OpComment);
        }
        --pos_;
        return ParseLiteralRun(shape);
    }
  }

  bool MultiLineAnchors() const {
    return Mod(pmMultiLine) && (!syntax_.lineSeparators.empty() || syntax_.pairAssigned);
  }

  static bool IsExtendedSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  // Skips white space and # comments (each to the end of its line, with the line breaks).
  void SkipExtendedSpace() {
    while (!AtEnd()) {
      if (IsExtendedSpace(Peek())) {
        ++pos_;
      } else if (Peek() == '#') {
        while (!AtEnd() && Peek() != '\n' && Peek() != '\r') ++pos_;
      } else {
        break;
      }
    }
  }

  int ParseLiteralRun(Shape& shape) {
    const std::size_t start = pos_;
    if (Peek() == '{') ++pos_;
    while (!AtEnd() && kMetaChars.find(Peek()) == std::string_view::npos &&
           !(Mod(pmExtended) && (IsExtendedSpace(Peek()) || Peek() == '#')))
      ++pos_;
    // A quantifier takes the run's last character.
    if (AtQuantifier() && utf8::PrevChar(expr_, pos_) > start) pos_ = utf8::PrevChar(expr_, pos_);
    const std::string_view chars = expr_.substr(start, pos_ - start);
    // One byte is one simple node, unless caseless it may be met as a longer character ("k" as
    // the Kelvin sign).
    const bool simple = chars.size() == 1 && !(Mod(pmIgnoreCase) && Uneven(chars)[0]);
    shape.flags = kHasWidth | (simple ? kSimple : 0);
    shape.minLength = static_cast<std::int64_t>(chars.size());
    return EmitLiteral(chars, shape);
  }

  // (?#comment) and (?modifiers).
  int ParseInlineGroup() {
    ++pos_;  // '?'
    const std::size_t close = expr_.find(')', pos_);
    const bool closed = close != std::string_view::npos;
    const bool comment = Peek() == '#';
    const std::string_view letters = closed ? expr_.substr(pos_, close - pos_) : "";
    pos_ = closed ? close + 1 : expr_.size();
    if (comment && !closed) Fail(125);
    if (!comment && (!closed || !TPattern::ApplyModifierLetters(letters, mods_))) Fail(127);
    return EmitNode(OpComment);
  }

  // The character of a one-character escape (\n, \x41, \x{2713}, \.); pos_ is after the
  // backslash.
  char32_t ParseEscapedChar() {
    const char c = expr_[pos_];
    if (Byte(c) >= 0x80) {
      const char32_t cp = utf8::CharAt(expr_, pos_);
      pos_ += utf8::CharLength(expr_, pos_);
      return cp;
    }
    ++pos_;
    switch (c) {
      case 'a':
        return 7;
      case 'e':
        return 27;
      case 'f':
        return 12;
      case 'n':
        return 10;
      case 'r':
        return 13;
      case 't':
        return 9;
      case 'x':
        return ParseHex();
      default:
        return static_cast<char32_t>(c);
    }
  }

  // Two hex digits, or up to six in braces: a code point.
  char32_t ParseHex() {
    if (AtEnd()) Fail(111);
    if (Peek() != '{') {
      int value = 0;
      for (int i = 0; i < 2; ++i) {
        if (AtEnd()) Fail(111);
        int digit = HexValue(Peek());
        if (digit < 0) Fail(108);
        value = value * 16 + digit;
        ++pos_;
      }
      return static_cast<char32_t>(value);
    }
    ++pos_;
    std::int32_t value = 0, digits = 0;
    for (;;) {
      if (AtEnd()) Fail(111);
      if (Peek() == '}') break;
      int digit = HexValue(Peek());
      if (digit < 0) Fail(108);
      if (++digits > 6) Fail(112);
      value = value * 16 + digit;
      ++pos_;
    }
    if (digits == 0) Fail(111);
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) Fail(112);
    ++pos_;
    return static_cast<char32_t>(value);
  }

  int ParseEscape(Shape& shape) {
    if (AtEnd()) Fail(116);
    const char c = expr_[pos_];
    shape.literals = TPartLiterals::Empty();
    switch (c) {
      case 'A':
        ++pos_;
        return EmitNode(OpLineStart);
      case 'Z':
        ++pos_;
        return EmitNode(OpLineEnd);
      case 'b':
        ++pos_;
        return EmitNode(OpWordBoundary);
      case 'B':
        ++pos_;
        return EmitNode(OpNonWordBoundary);
      default:
        break;
    }
    shape = {kHasWidth | kSimple, 1, {}};
    switch (c) {
      case 'd':
        ++pos_;
        return EmitNode(OpDigit);
      case 'D':
        ++pos_;
        return EmitNode(OpNonDigit);
      case 's':
      case 'S':
      case 'w':
      case 'W':
        ++pos_;
        return EmitClass(Shorthand(c));
      default:
        break;
    }
    if (c >= '1' && c <= '9') {
      ++pos_;
      shape.minLength = 0;  // the group may have matched the empty text
      int at = EmitNode(Mod(pmIgnoreCase) ? OpBackRefCI : OpBackRef);
      code_.push_back(static_cast<unsigned char>(c - '0'));
      return at;
    }
    const std::size_t from = pos_;
    const char32_t ch = ParseEscapedChar();
    // A character that is no UTF-8 stays the byte it is.
    const std::string chars = Byte(c) >= 0x80 && utf8::CharAt(expr_, from) == U'\uFFFD'
                                  ? std::string(expr_.substr(from, pos_ - from))
                                  : utf8::CharText(ch);
    if (chars.size() > 1) shape.flags = kHasWidth;
    return EmitLiteral(chars, shape);
  }

  // A character class; pos_ is after the '['. One of at most two ASCII characters is a literal.
  int ParseClass(Shape& shape) {
    ClassMembers members;
    bool negated = false;
    if (Peek() == '^') {
      negated = true;
      ++pos_;
    }
    std::int64_t prev = -1;  // the previous single character, which may start a range
    if (Peek() == ']') {
      AddClassChar(members, ']');
      prev = ']';
      ++pos_;
    }
    for (;;) {
      if (AtEnd()) Fail(113);
      char c = expr_[pos_];
      if (c == ']') {
        ++pos_;
        break;
      }
      if (c == '-' && prev >= 0 && pos_ + 1 < expr_.size() && expr_[pos_ + 1] != ']' &&
          !IsClassEscape(pos_ + 1)) {
        ++pos_;
        AddRange(members, static_cast<char32_t>(prev), ReadClassChar());
        prev = -1;
        continue;
      }
      if (IsClassEscape(pos_)) {
        const ClassMembers chars = Shorthand(expr_[pos_ + 1]);
        pos_ += 2;
        members.ascii |= chars.ascii;
        members.flags |= chars.flags;
        prev = -1;
        continue;
      }
      prev = ReadClassChar();
      AddClassChar(members, static_cast<char32_t>(prev));
    }
    if (!negated) shape.literals = ClassLiteral(members);
    if (negated) members.flags |= kClassNegated;
    return EmitClass(std::move(members));
  }

  // A class of one or two characters whose UTF-8 is as long is a literal of one character.
  static TPartLiterals ClassLiteral(const ClassMembers& members) {
    if (members.flags != 0) return {};
    std::vector<std::string> chars;
    for (int ch = 0; ch < 0x80; ++ch)
      if (members.ascii.test(ch)) chars.emplace_back(1, static_cast<char>(ch));
    for (const auto& [first, last] : members.ranges)
      for (char32_t c = first; c <= last && chars.size() <= 2; ++c)
        chars.push_back(utf8::CharText(c));
    if (chars.empty() || chars.size() > 2 || chars.front().size() != chars.back().size()) return {};
    return TPartLiterals::Exact({chars.front(), chars.back()});
  }

  bool IsClassEscape(std::size_t at) const {
    return at + 1 < expr_.size() && expr_[at] == '\\' &&
           std::string_view("dDsSwW").find(expr_[at + 1]) != std::string_view::npos;
  }

  // One character of a class: plain or escaped.
  char32_t ReadClassChar() {
    if (expr_[pos_] != '\\') {
      const char32_t c = utf8::CharAt(expr_, pos_);
      pos_ += utf8::CharLength(expr_, pos_);
      return c;
    }
    ++pos_;
    if (AtEnd()) Fail(110);
    return ParseEscapedChar();
  }

  void AddOneChar(ClassMembers& members, char32_t c) {
    if (c < 0x80)
      members.ascii.set(c);
    else
      members.ranges.emplace_back(c, c);
  }

  void AddClassChar(ClassMembers& members, char32_t c) {
    AddOneChar(members, c);
    if (!Mod(pmIgnoreCase)) return;
    AddOneChar(members, invert_(c));
    if (c >= 0x80) members.flags |= kClassCaseless;
  }

  void AddRange(ClassMembers& members, char32_t first, char32_t last) {
    constexpr char32_t kSmallA = U'а', kSmallYa = U'я', kCapitalA = U'А', kCapitalYa = U'Я';
    if (Mod(pmRussianRanges)) {
      const bool small = first == kSmallA && last == kSmallYa;
      const bool capital = first == kCapitalA && last == kCapitalYa;
      const bool both = first == kSmallA && last == kCapitalYa;
      if (small || both) {
        AddRange(members, kSmallA, kSmallYa, U'ё');
      }
      if (capital || both) AddRange(members, kCapitalA, kCapitalYa, U'Ё');
      if (small || capital || both) return;
    }
    if (last < first) Fail(109);
    for (char32_t c = first; c <= last && c < 0x80; ++c) AddClassChar(members, c);
    if (last < 0x80) return;
    members.ranges.emplace_back(std::max<char32_t>(first, 0x80), last);
    if (Mod(pmIgnoreCase)) members.flags |= kClassCaseless;
  }

  // The Russian alphabet's range and its "ё".
  void AddRange(ClassMembers& members, char32_t first, char32_t last, char32_t yo) {
    members.ranges.emplace_back(first, last);
    AddClassChar(members, yo);
    if (Mod(pmIgnoreCase)) members.flags |= kClassCaseless;
  }

  // --- analysis ---

  void Analyse(TPatternProgram& program, const TPartLiterals& literals) {
    AddFirstChars(program);
    program.firstCharFinder = TByteFinder(program.firstChars);
    TSearchLiterals search = SearchLiteralsOf(literals);
    program.leading = TLiteralFinder(std::move(search.leading));
    for (TLiteral& l : search.required) program.required.emplace_back(std::move(l));
    const bool oneAlternative = Next(0) >= 0 && code_[Next(0)] == OpEnd;
    program.anchored = oneAlternative && code_[kNodeHeader] == OpLineStart;
  }

  // Collects the characters a match can begin with. Each node is walked once: what it contributes
  // is already being added when the walk meets it again. Where the walk forks (alternatives,
  // repeated operands) the other way waits in a list, so that long expressions need no depth.
  void AddFirstChars(TPatternProgram& program) {
    std::vector<bool> visited(code_.size());
    std::vector<int> pending{0};
    while (!pending.empty()) {
      const int p = pending.back();
      pending.pop_back();
      WalkFirstChars(program, p, visited, pending);
    }
  }

  // Adds the characters a match from node p can begin with.
  void WalkFirstChars(TPatternProgram& program, int p, std::vector<bool>& visited,
                      std::vector<int>& pending) {
    const auto& code = code_;
    TCharSet& set = program.firstChars;
    while (p >= 0) {
      if (visited[p]) return;
      visited[p] = true;
      const unsigned char op = code[p];
      const unsigned char* operand = &code[p + kNodeHeader];
      switch (op) {
        case OpEnd:
        case OpAnyChar:
        case OpAnyCharML:
        case OpBackRef:
        case OpBackRefCI:
          set.set();
          return;
        case OpLineEnd:
          set.set(0);
          return;
        case OpLineEndML:
          set.set(0);
          set |= program.lineSeparators;
          if (program.pairAssigned) set.set(program.pairHead);
          return;
        case OpBranch:
          if (Next(p) >= 0 && code[Next(p)] == OpBranch) {
            for (int b = p; b >= 0 && code[b] == OpBranch; b = Next(b))
              pending.push_back(b + kNodeHeader);
            return;
          }
          p += kNodeHeader;
          continue;
        case OpLiteral:
          set.set(operand[4]);
          return;
        case OpLiteralCI: {
          set.set(operand[4]);
          set.set(operand[4 + ReadInt32(operand)]);
          const std::string_view text(reinterpret_cast<const char*>(operand + 4),
                                      static_cast<std::size_t>(ReadInt32(operand)));
          for (const std::string& form : CaseForms(utf8::CharAt(text, 0)))
            if (form.size() == utf8::CharLength(text, 0)) set.set(Byte(form[0]));
          // Every character whose folding begins as the literal's does.
          const std::int32_t folding = ReadInt32(operand + 4 + 2 * text.size());
          if (folding >= 0)
            for (char start : FoldStartBytes(foldings_[static_cast<std::size_t>(folding)][0]))
              set.set(Byte(start));
          return;
        }
        case OpStar:
        case OpStarLazy:
          pending.push_back(p + kNodeHeader);
          break;
        case OpPlus:
        case OpPlusLazy:
          pending.push_back(p + kNodeHeader);
          return;
        case OpBraces:
        case OpBracesLazy:
          pending.push_back(p + kNodeHeader + 8);
          if (ReadInt32(operand) > 0) return;
          break;
        case OpLoop:
        case OpLoopLazy:
          pending.push_back(p - ReadInt32(operand + 8));
          if (ReadInt32(operand) > 0) return;
          break;
        case OpDigit:
        case OpNonDigit:
          for (int c = 0; c < 256; ++c)
            if ((c >= '0' && c <= '9') == (op == OpDigit)) set.set(c);
          return;
        case OpAnyOfTiny:
          for (int i = 0; i < 3; ++i) set.set(operand[i]);
          return;
        case OpAnyButTiny:
          for (int c = 0; c < 256; ++c)
            if (c != operand[0] && c != operand[1] && c != operand[2]) set.set(c);
          return;
        case OpAnyOfSet:
          for (int c = 0; c < 256; ++c)
            if (operand[c / 8] & (1 << (c % 8))) set.set(c);
          return;
        case OpClass:
          AddClassFirstBytes(set, operand);
          return;
        default:  // anchors, boundaries, groups, loop entries and nodes that match nothing
          break;
      }
      p = Next(p);
    }
  }

  // The bytes a character of the class can begin with: the lead bytes of its ranges, or every
  // byte beyond ASCII where it holds characters by their kind or is negated or caseless.
  static void AddClassFirstBytes(TCharSet& set, const unsigned char* operand) {
    const unsigned char flags = operand[kClassAsciiBytes];
    const bool negated = flags & kClassNegated;
    for (int c = 0; c < 0x80; ++c)
      if (((operand[c / 8] >> (c % 8)) & 1) != negated) set.set(c);
    if (flags != 0) {
      for (int c = 0x80; c < 0x100; ++c) set.set(c);
      return;
    }
    const int count = ReadInt32(operand + kClassAsciiBytes + 1);
    for (int k = 0; k < count; ++k) {
      const unsigned char* range = operand + kClassHeader + 8 * k;
      const auto lead = [](std::int32_t cp) {
        return Byte(utf8::CharText(static_cast<char32_t>(cp)).front());
      };
      for (int b = lead(ReadInt32(range)); b <= lead(ReadInt32(range + 4)); ++b) set.set(b);
    }
  }

  std::string_view expr_;
  const TPatternSyntax& syntax_;
  char32_t (*invert_)(char32_t);
  // Caseless literals compare by full case folding; a case function of the caller's own pairs
  // letters of equal length by it instead.
  bool folds_;
  int mods_;
  std::size_t pos_ = 0;
  int nextGroup_ = 1;
  std::vector<unsigned char> code_;
  std::vector<std::u32string> foldings_;  // of the caseless literals
};

}  // namespace

TPatternProgram CompilePattern(std::string_view expression, const TPatternSyntax& syntax) {
  if (expression.empty()) throw PatternError(100, 0);
  return Compiler(expression, syntax).Run();
}
