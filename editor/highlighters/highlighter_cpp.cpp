/*
 * Splits C++ text into coloured tokens, one for each call of ScanNextToken. It looks at range_
 * first, to resume a comment, string or directive left open, and otherwise lets a table pick the
 * scan method by the current character. The scan methods set kind_, move run_ past the token and,
 * where the text stays open, leave a new range_ for the next call or line. The asm states live in
 * the same range_, so block comments opened in asm have states of their own to find the way back.
 * A scan that starts partway through a text needs the matching range from SetRange.
 */
#include "editor/highlighters/highlighter_cpp.h"

#include "editor/highlighters/highlighter_idecolors.h"
#include "editor/highlighters/highlighter_tables.h"

namespace {

using H = TCodeCppHighlighter;

constexpr int kBucketCount = 207;

constexpr std::string_view kKeywords[] = {
    "asm", "_asm", "__asm", "auto", "__automated", "bool", "break", "case", "catch", "cdecl",
    "_cdecl", "__cdecl", "char", "class", "__classid", "__closure", "const", "const_cast",
    "continue", "__declspec", "default", "delete", "__dispid", "do", "double", "dynamic_cast",
    "else", "enum", "__except", "explicit", "_export", "__export", "extern", "false",
    "_fastcall", "__fastcall", "__finally", "float", "for", "friend", "goto", "if", "__import",
    "_import", "inline", "int", "__int16", "__int32", "__int64", "__int8", "interface", "long",
    "mutable", "namespace", "new", "operator", "_pascal", "__pascal", "pascal", "private",
    "__property", "protected", "public", "__published", "register", "reinterpret_cast",
    "return", "__rtti", "short", "signed", "sizeof", "static", "static_cast", "_stdcall",
    "__stdcall", "struct", "switch", "template", "this", "__thread", "throw", "true", "__try",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void",
    "volatile", "wchar_t", "while"};

// The sum ignores the order of the letters, so different words can share a hash and a hit still
// needs a comparison. length comes back as the whole run of name characters, which ScanIdentifier
// relies on to move past the word.
int Hash(const char* p, int& length) {
  int hash = 0, i = 0;
  for (unsigned char c; NameChars()[c = static_cast<unsigned char>(p[i])]; ++i)
    hash += CapitalFirstHashValues()[c];
  length = i;
  return hash;
}

// The buckets are filled once, on the first call, and shared by the highlighters of this class.
const TKeywordBuckets& Buckets() {
  static const TKeywordBuckets buckets = [] {
    TKeywordBuckets keys(kBucketCount, Hash, nullptr);
    for (std::string_view word : kKeywords) keys.Add(word, H::tkKey);
    return keys;
  }();
  return buckets;
}

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsNumberChar(unsigned char c) {
  return IsHexDigit(c) || c == 'L' || c == 'l' || c == 'U' || c == 'u' || c == 'X' || c == 'x' ||
         c == '.' || c == '+' || c == '-';
}

// The comparison is exact, so the "ASM" in the sample source opens no asm state.
bool IsAsmKeyword(std::string_view word) {
  return word == "asm" || word == "_asm" || word == "__asm";
}

}  // namespace

// Stays outside the unnamed namespace because the friend declaration in the class means this
// global type, and only as a friend can it take the addresses of the private scan methods.
struct TCppScanTable : TCharScanTable<H> {
  TCppScanTable() {
    // Later entries replace earlier ones, so this default for the whole byte range must come
    // first.
    Set(0, 255, &H::ScanSymbol);
    SetLineEndAndSpace();
    Set('A', 'Z', &H::ScanIdentifier);
    Set('a', 'z', &H::ScanIdentifier);
    Set("_", &H::ScanIdentifier);
    Set('0', '9', &H::ScanNumber);
    Set("\"", &H::ScanString);
    Set("'", &H::ScanCharConstant);
    Set("#", &H::ScanDirective);
    Set("/", &H::ScanSlash);
    Set(".", &H::ScanDot);
    Set("!%*=^", &H::ScanWithEqual);
    Set("&", &H::ScanAnd);
    Set("+", &H::ScanPlus);
    Set("-", &H::ScanMinus);
    Set(":", &H::ScanColon);
    Set("|", &H::ScanBar);
    Set("<", &H::ScanLess);
    Set(">", &H::ScanGreater);
    Set(";", &H::ScanSemicolon);
    Set("{", &H::ScanOpenBrace);
    Set("}", &H::ScanCloseBrace);
    // In asm these characters still end up as tkAsm, since ScanNextToken replaces the kind
    // afterwards.
    Set("@$\\`", &H::ScanUnknown);
    Set(127, 127, &H::ScanUnknown);
    Set(kFirstOtherByte, 255, &H::ScanIdentifier);
  }
};

namespace {
const TCppScanTable kScanTable;
}

TCodeCppHighlighter::TCodeCppHighlighter(QObject* owner)
    : TCodeScanHighlighter(tkLineEnd, tkSpace, kFilterCpp, owner) {
  AsmAttri = NewAttribute(kAttrAssembler);
  CommentAttri = NewAttribute(kAttrComment, fsItalic);
  IdentifierAttri = NewAttribute(kAttrIdentifier);
  InvalidAttri = NewAttribute(kAttrIllegalChar);
  KeyAttri = NewAttribute(kAttrReservedWord, fsBold);
  NumberAttri = NewAttribute(kAttrNumber);
  CharAttri = NewAttribute(kAttrCharacter);
  FloatAttri = NewAttribute(kAttrFloat);
  HexAttri = NewAttribute(kAttrHexadecimal);
  OctalAttri = NewAttribute(kAttrOctal);
  SpaceAttri = NewAttribute(kAttrSpace, 0, clWindow);
  StringAttri = NewAttribute(kAttrString);
  SymbolAttri = NewAttribute(kAttrSymbol);
  DirecAttri = NewAttribute(kAttrPreprocessor);
  // The styles are listed in the order of TCppTokenKind, with nullptr in the place of tkLineEnd. A
  // new kind needs its style at the same position, and the attributes must exist before this call.
  SetKindStyles({AsmAttri, CommentAttri, DirecAttri, IdentifierAttri, KeyAttri, nullptr,
                 NumberAttri, SpaceAttri, StringAttri, SymbolAttri, InvalidAttri, CharAttri,
                 FloatAttri, HexAttri, OctalAttri});
  SetRoleAttributes(
      {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri, SymbolAttri});
  FinishConstruction();
}

// The sample holds at least one token of each styled kind, such as 0xff for hex, 023 for octal,
// 1.0 for float and "@" for an illegal character.
std::string TCodeCppHighlighter::GetSampleSource() const {
  return "// Syntax Highlighting\r\n"
         "void __fastcall TForm1::Button1Click(TObject *Sender)\r\n"
         "{\r\n"
         "  int number = 123456;\r\n"
         "  char c = 'a';\r\n"
         "  Caption = \"The number is \" + IntToStr(number);\r\n"
         "  for (int i = 0; i <= number; i++)\r\n"
         "  {\r\n"
         "    x += 0xff;\r\n"
         "    x -= 023;\r\n"
         "    x += 1.0;\r\n"
         "  }\r\n"
         "  x += @; /* illegal character */\r\n"
         "#ifdef USE_ASM\r\n"
         "  asm\r\n"
         "  {\r\n"
         "    ASM MOV AX, 0x1234\r\n"
         "    ASM MOV number, AX\r\n"
         "  }\r\n"
         "#endif\r\n"
         "}";
}

void TCodeCppHighlighter::ListUserSettings(std::vector<std::string>& list) const {
  ListIdeVersions("\\SOFTWARE\\Borland\\C++Builder", list);
}

// Takes over the colours as a whole or not at all: the first element that fails to load puts the
// former styles back and gives false. An index without a version gives false before anything is
// changed.
bool TCodeCppHighlighter::ApplyUserSettings(int index) {
  const std::optional<std::string> version =
      IdeVersionAt("\\SOFTWARE\\Borland\\C++Builder", index);
  if (!version) return false;
  // A version text starting with '1' selects the old layout, which also has no element of its own
  // for asm and uses "Plain text" instead.
  const bool oldLayout = !version->empty() && (*version)[0] == '1';
  const TIdeColorScheme scheme = oldLayout
      ? IdeColorScheme("\\SOFTWARE\\Borland\\C++Builder", *version, true)
      : IdeColorScheme("\\Software\\Borland\\C++Builder", *version, false);
  const std::pair<TCodeHighlighterAttributes*, const char*> sources[] = {
      {AsmAttri, oldLayout ? "Plain text" : "Assembler"}, {CommentAttri, "Comment"},
      {IdentifierAttri, "Identifier"}, {InvalidAttri, "Illegal Char"},
      {KeyAttri, "Reserved word"}, {NumberAttri, "Integer"}, {FloatAttri, "Float"},
      {HexAttri, "Hex"}, {OctalAttri, "Octal"}, {SpaceAttri, "Whitespace"},
      {StringAttri, "String"}, {CharAttri, "Character"}, {SymbolAttri, "Symbol"},
      {DirecAttri, "Preprocessor"}};
  // The copies stand in the order of sources, so the same index serves both when they are put
  // back. Assign writes into the existing attribute objects, which keeps the pointers given to
  // SetKindStyles valid.
  std::vector<TCodeHighlighterAttributes> saved;
  for (const auto& [attribute, name] : sources) saved.push_back(*attribute);
  for (const auto& [attribute, name] : sources) {
    if (scheme.Load(*attribute, name)) continue;
    for (size_t i = 0; i < std::size(sources); ++i) sources[i].first->Assign(saved[i]);
    return false;
  }
  return true;
}

std::span<const std::string_view> TCodeCppHighlighter::Keywords() { return kKeywords; }

// The length is needed for plain identifiers too, not just for keywords, because the caller
// advances by it.
int TCodeCppHighlighter::IdentifierKindAt(const char* p, int& length) {
  bool tooBig = false;
  return Buckets().Find(p, length, tooBig) ? tkKey : tkIdentifier;
}

void TCodeCppHighlighter::ScanNextToken() {
  // Both are per token: asmStart_ marks the word or brace that opens asm, and tokenStart_ lets
  // ScanDirectiveBody see whether it has moved.
  asmStart_ = false;
  tokenStart_ = run_;
  switch (range_) {
    case rsBlockComment:
    case rsBlockCommentAsm:
    case rsBlockCommentAsmBraces:
    case rsDirectiveComment: ScanCommentBody(); break;
    case rsStringContinued: ScanStringBody(); break;
    case rsDirectiveContinued: ScanDirectiveBody(); break;
    default:
      // Range values without a case of their own fall back to rsNormal, while the two asm states
      // must survive from token to token.
      if (range_ != rsInAsm && range_ != rsInAsmBraces) range_ = rsNormal;
      kScanTable.Run(*this, At());
  }
  const bool inAsm = range_ == rsInAsm || range_ == rsInAsmBraces;
  // The state after the token decides. In "asm { nop; }" the word asm and the "{" keep their kinds
  // through asmStart_, "nop" and ";" become tkAsm, and "}" stays a symbol because it has already
  // left the asm state.
  if (inAsm && !asmStart_ && kind_ != tkComment && kind_ != tkLineEnd && kind_ != tkSpace)
    kind_ = tkAsm;
}

void TCodeCppHighlighter::ScanIdentifier() {
  int length = 0;
  const char* word = line_ + run_;
  kind_ = IdentifierKindAt(word, length);
  run_ += length;
  if (kind_ == tkKey && IsAsmKeyword(std::string_view(word, static_cast<size_t>(length)))) {
    range_ = rsInAsm;
    asmStart_ = true;
  }
}

// Reads a number and refines its kind on the way: 0xff turns to tkHex at the x, 023 to tkOctal at
// the 2, 1.0 to tkFloat at the point. A break ends the number before the current character and
// still runs the check after the loop; a return with tkUnknown skips that check.
void TCodeCppHighlighter::ScanNumber() {
  const int start = run_;
  const unsigned char first = At();
  kind_ = first == '.' ? tkFloat : tkNumber;
  ++run_;
  // Whether the number so far holds one of the two letters (before the given end).
  auto holds = [&](char upper, int end) {
    // The end is exclusive, and adding 32 gives the small letter in ASCII.
    for (int i = start; i < end; ++i)
      if (line_[i] == upper || line_[i] == upper + 32) return true;
    return false;
  };
  for (unsigned char c; IsNumberChar(c = At()); ++run_) {
    const auto previous = static_cast<unsigned char>(line_[run_ - 1]);
    const bool second = run_ == start + 1;
    if (c == '.') {
      // Two points in a row are not part of the number, so "1..2" stops after the 1.
      if (At(1) == '.') break;
      if (kind_ == tkHex) {
        kind_ = tkUnknown;
        return;
      }
      kind_ = tkFloat;
    } else if (c == '+' || c == '-') {
      // A sign belongs to the number only right after the exponent letter: "1e+5" is one token,
      // while "1.5+2" stops before the plus. In 0x1e+5 the kind is tkHex, so the e does not count
      // as an exponent.
      if (kind_ != tkFloat || (previous != 'e' && previous != 'E')) break;
      if (At(1) != '+' && At(1) != '-' && !IsDigit(At(1))) {
        ++run_;
        kind_ = tkUnknown;
        return;
      }
    } else if (c >= '0' && c <= '7') {
      if (second && first == '0') kind_ = tkOctal;
    } else if (c == '8' || c == '9') {
      // 8 and 9 rule out an octal number, but a later point can still make it a float: "09.5" is
      // tkUnknown at the 9 and tkFloat from the point on.
      if (first == '0' && kind_ != tkHex && kind_ != tkFloat) kind_ = tkUnknown;
    } else if (c == 'E' || c == 'e') {
      // In a hex number e is a digit, so this test must come before the exponent rules; the same
      // goes for f below.
      if (kind_ == tkHex) continue;
      if (!IsDigit(previous)) break;
      if (holds('E', run_)) {
        kind_ = tkUnknown;
        return;
      }
      // Without a digit or sign to follow, the e is left out. The check after the loop then finds
      // it and makes the number tkUnknown.
      if (At(1) != '+' && At(1) != '-' && !IsDigit(At(1))) break;
      kind_ = tkFloat;
    } else if (c == 'F' || c == 'f') {
      if (kind_ == tkHex) continue;
      if (holds('F', run_)) {
        kind_ = tkUnknown;
        return;
      }
      if (kind_ == tkFloat && (previous == 'l' || previous == 'L')) break;
      kind_ = tkFloat;
    } else if (IsHexDigit(c)) {  // A-D, a-d
      if (kind_ != tkHex) break;
    } else if (c == 'L' || c == 'l') {
      // The end leaves out the character just before, which lets "10LL" pass. In "10LLL" the third
      // L finds the first one and the token becomes tkUnknown.
      if (holds('L', run_ - 1)) {
        kind_ = tkUnknown;
        return;
      }
      if (kind_ == tkFloat && (previous == 'f' || previous == 'F')) break;
    } else if (c == 'U' || c == 'u') {
      if (kind_ == tkFloat) break;
      if (holds('U', run_)) {
        kind_ = tkUnknown;
        return;
      }
    } else {  // X, x
      // The x counts only as the second character after a 0 and with a hex digit behind it.
      if (second && first == '0' && IsHexDigit(At(1))) {
        kind_ = tkHex;
        continue;
      }
      // A lone x, as in "0x;", is taken into the unknown token. With a name character behind it,
      // as in "0xg", the token stops before the x and the last check marks it.
      if (NameChars()[At(1)] || !second) break;
      ++run_;
      kind_ = tkUnknown;
      break;
    }
  }
  // A letter or underscore directly behind spoils the number: "12ab" gives an unknown "12", and
  // "ab" is left for the next token.
  if (IsLetter(At()) || At() == '_') kind_ = tkUnknown;
}

void TCodeCppHighlighter::ScanDot() {
  if (At(1) == '.' && At(2) == '.') {
    kind_ = tkSymbol;
    run_ += 3;
  } else if (IsDigit(At(1))) {
    ScanNumber();
  } else {
    ScanSymbol();
  }
}

void TCodeCppHighlighter::ScanString() {
  kind_ = tkString;
  ++run_;
  ScanStringText();
}

void TCodeCppHighlighter::ScanStringBody() {
  // The line end must become a token of its own while range_ stays as it is; resetting range_
  // first would lose the continuation before the next line.
  if (IsLineBreak(At())) {
    kScanTable.Run(*this, At());
    return;
  }
  // Assumes that the string ends here; ScanStringText sets the continued state again when it meets
  // another final backslash.
  range_ = rsNormal;
  kind_ = tkString;
  ScanStringText();
}

void TCodeCppHighlighter::ScanStringText() {
  while (!IsLineBreak(At())) {
    const unsigned char c = At();
    ++run_;
    if (c == '"') return;
    if (c != '\\') continue;
    // An escaped backslash is skipped as a pair, otherwise the second one in "a\\" would hide the
    // closing quote.
    if (At() == '"' || At() == '\\') {
      ++run_;
    } else if (IsLineBreak(At())) {
      range_ = rsStringContinued;
      return;
    }
  }
}

// Stops after the closing quote or at the line break, and unlike a string it never continues on
// the next line. In '\'' the backslash and the quote behind it are passed together.
void TCodeCppHighlighter::ScanCharConstant() {
  kind_ = tkChar;
  ++run_;
  while (!IsLineBreak(At())) {
    const unsigned char c = At();
    ++run_;
    if (c == '\'') return;
    if (c == '\\' && (At() == '\'' || At() == '\\')) ++run_;
  }
}

void TCodeCppHighlighter::ScanDirective() {
  // "#" opens a directive only when nothing but blanks and control characters stand before it on
  // the line.
  for (int i = 0; i < run_; ++i) {
    if (static_cast<unsigned char>(line_[i]) > ' ') {
      ScanUnknown();
      return;
    }
  }
  kind_ = tkDirective;
  ++run_;
  ScanDirectiveText();
}

void TCodeCppHighlighter::ScanDirectiveBody() {
  if (IsLineBreak(At())) {
    kScanTable.Run(*this, At());
    return;
  }
  range_ = rsNormal;
  kind_ = tkDirective;
  ScanDirectiveText();
  // An empty token would stop the scan from advancing, so when the text starts with a comment,
  // that comment becomes the token instead.
  if (run_ > tokenStart_) return;
  // A comment right at the start.
  if (range_ == rsDirectiveComment)
    ScanCommentBody();
  else
    kScanTable.Run(*this, At());
}

void TCodeCppHighlighter::ScanDirectiveText() {
  for (unsigned char c; !IsLineBreak(c = At()); ++run_) {
    if (c == '/' && At(1) == '/') return;
    if (c == '/' && At(1) == '*') {
      range_ = rsDirectiveComment;
      return;
    }
    if (c == '\\' && IsLineBreak(At(1))) {
      ++run_;
      range_ = rsDirectiveContinued;
      return;
    }
  }
}

void TCodeCppHighlighter::ScanSlash() {
  switch (At(1)) {
    case '*':
      kind_ = tkComment;
      // The state records where the comment was opened, for ScanCommentText to restore. It must be
      // set before the text is scanned, since the comment may close on the same line.
      range_ = range_ == rsInAsm          ? rsBlockCommentAsm
               : range_ == rsInAsmBraces ? rsBlockCommentAsmBraces
                                         : rsBlockComment;
      run_ += 2;
      ScanCommentText();
      break;
    case '/':
      kind_ = tkComment;
      SkipToLineBreak();
      break;
    default: ScanWithEqual();
  }
}

void TCodeCppHighlighter::ScanCommentBody() {
  if (IsLineBreak(At())) {
    kScanTable.Run(*this, At());
    return;
  }
  kind_ = tkComment;
  ScanCommentText();
}

void TCodeCppHighlighter::ScanCommentText() {
  // If the line ends first, range_ keeps the comment state and the next line goes on with it.
  if (!SkipPastCommentEnd()) return;
  switch (range_) {
    case rsBlockCommentAsm: range_ = rsInAsm; break;
    case rsBlockCommentAsmBraces: range_ = rsInAsmBraces; break;
    // A directive with nothing behind its comment ends with the line; otherwise the rest of the
    // line is still directive text.
    case rsDirectiveComment: range_ = IsLineBreak(At()) ? rsNormal : rsDirectiveContinued; break;
    default: range_ = rsNormal;
  }
}

// Ends an asm statement without braces. Within asm braces the state remains, so the semicolon
// there is coloured as asm.
void TCodeCppHighlighter::ScanSemicolon() {
  ScanSymbol();
  if (range_ == rsInAsm) range_ = rsNormal;
}

void TCodeCppHighlighter::ScanOpenBrace() {
  ScanSymbol();
  if (range_ == rsInAsm) {
    range_ = rsInAsmBraces;
    asmStart_ = true;
  }
}

void TCodeCppHighlighter::ScanCloseBrace() {
  ScanSymbol();
  if (range_ == rsInAsmBraces) range_ = rsNormal;
}
