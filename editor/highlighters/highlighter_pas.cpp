/*
 * Splits Pascal source into tokens, one for each ScanNextToken call. The state in range_ decides
 * first: an open comment or directive goes on to its end, otherwise the first byte picks the scan
 * method from a table. Words are looked up in hashed buckets, and the condition stored with a
 * keyword is tested against the language version, the package setting and range_. Scan methods
 * change range_ in turn, so an asm block, a property clause or a comment affects the tokens after
 * it, also past the end of the line.
 */
#include "editor/highlighters/highlighter_pas.h"

#include "editor/highlighters/highlighter_idecolors.h"
#include "editor/highlighters/highlighter_tables.h"

namespace {

using H = TCodePasHighlighter;

// One more than the highest letter sum among the keywords, 191, which Resourcestring and
// Stringresource both reach as they have the same letters. A new keyword with a higher sum needs
// this raised.
constexpr int kBucketCount = 192;

// The condition is tested at each lookup and not when the buckets are filled, so one table serves
// every setting: Read is a key only inside a property clause, and Finalization only from dvDelphi2
// on.
constexpr H::TKeyword kKeywords[] = {
    {"If", H::kcAlways}, {"Do", H::kcAlways}, {"And", H::kcAlways}, {"As", H::kcAlways},
    {"Of", H::kcAlways}, {"End", H::kcAlways}, {"In", H::kcAlways}, {"Far", H::kcAlways},
    {"Is", H::kcAlways}, {"Case", H::kcAlways}, {"on", H::kcAlways}, {"Label", H::kcAlways},
    {"Mod", H::kcAlways}, {"File", H::kcAlways}, {"Or", H::kcAlways}, {"Asm", H::kcAlways},
    {"Nil", H::kcAlways}, {"To", H::kcAlways}, {"Div", H::kcAlways}, {"Begin", H::kcAlways},
    {"Near", H::kcAlways}, {"For", H::kcAlways}, {"Shl", H::kcAlways}, {"Packed", H::kcAlways},
    {"Else", H::kcAlways}, {"Var", H::kcAlways}, {"Set", H::kcAlways}, {"Shr", H::kcAlways},
    {"Then", H::kcAlways}, {"Not", H::kcAlways}, {"Pascal", H::kcAlways},
    {"Raise", H::kcAlways}, {"Class", H::kcAlways}, {"Object", H::kcAlways},
    {"Out", H::kcAlways}, {"Goto", H::kcAlways}, {"While", H::kcAlways}, {"Xor", H::kcAlways},
    {"With", H::kcAlways}, {"Public", H::kcAlways}, {"Record", H::kcAlways},
    {"Array", H::kcAlways}, {"Try", H::kcAlways}, {"Inline", H::kcAlways},
    {"Unit", H::kcAlways}, {"Uses", H::kcAlways}, {"Repeat", H::kcAlways},
    {"Type", H::kcAlways}, {"Default", H::kcAlways}, {"Dynamic", H::kcAlways},
    {"Message", H::kcAlways}, {"Const", H::kcAlways}, {"Except", H::kcAlways},
    {"Until", H::kcAlways}, {"Finally", H::kcAlways}, {"Interface", H::kcAlways},
    {"Abstract", H::kcAlways}, {"Forward", H::kcAlways}, {"Library", H::kcAlways},
    {"String", H::kcAlways}, {"Program", H::kcAlways}, {"Downto", H::kcAlways},
    {"Private", H::kcAlways}, {"Inherited", H::kcAlways}, {"Assembler", H::kcAlways},
    {"Absolute", H::kcAlways}, {"Published", H::kcAlways}, {"Override", H::kcAlways},
    {"Export", H::kcAlways}, {"External", H::kcAlways}, {"Register", H::kcAlways},
    {"Function", H::kcAlways}, {"Virtual", H::kcAlways}, {"Procedure", H::kcAlways},
    {"Protected", H::kcAlways}, {"Exports", H::kcAlways}, {"Property", H::kcAlways},
    {"Destructor", H::kcAlways}, {"Constructor", H::kcAlways},
    {"Implementation", H::kcAlways}, {"Initialization", H::kcAlways},
    {"Cdecl", H::kcDelphi2}, {"Stdcall", H::kcDelphi2}, {"Finalization", H::kcDelphi2},
    {"Safecall", H::kcDelphi3}, {"Dispid", H::kcDelphi3}, {"Threadvar", H::kcDelphi3},
    {"Automated", H::kcDelphi3}, {"Dispinterface", H::kcDelphi3},
    {"Resourcestring", H::kcDelphi3}, {"Stringresource", H::kcDelphi3},
    {"overload", H::kcDelphi4}, {"Reintroduce", H::kcDelphi4},
    {"deprecated", H::kcDelphi6}, {"platform", H::kcDelphi6},
    {"Final", H::kcDelphi8}, {"Sealed", H::kcDelphi8}, {"Helper", H::kcDelphi8},
    {"Operator", H::kcDelphi8},
    {"package", H::kcPackage}, {"contains", H::kcPackage}, {"requires", H::kcPackage},
    {"Read", H::kcProperty}, {"Write", H::kcProperty}, {"Stored", H::kcProperty},
    {"Nodefault", H::kcProperty},
    {"Readonly", H::kcPropertyDelphi3}, {"Writeonly", H::kcPropertyDelphi3},
    {"Implements", H::kcPropertyDelphi4},
    {"Index", H::kcPropertyOrExports},
    {"name", H::kcExports}};

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Letters 1..26 without regard to case, "_" 31, every other byte 0.
const TCharHashValues& HashValues() { return NameHashValues(); }

// The sum over the run of letters; the compare length counts a digit or "_" after the run.
int Hash(const char* p, int& length) {
  // For "End1" the hash is 5 + 14 + 4 = 23, the same as for End, but the length is 4 and not 3,
  // which tells the longer name from the keyword.
  int hash = 0, i = 0;
  for (unsigned char c; IsLetter(c = static_cast<unsigned char>(p[i])); ++i)
    hash += HashValues()[c];
  const auto next = static_cast<unsigned char>(p[i]);
  length = i + (IsDigit(next) || next == '_' ? 1 : 0);
  return hash;
}

const TKeywordBuckets& Buckets() {
  // Filled at the first call and then shared by all instances; nothing in it depends on the
  // settings of one highlighter.
  static const TKeywordBuckets buckets = [] {
    TKeywordBuckets keys(kBucketCount, Hash, &HashValues());
    for (const H::TKeyword& keyword : kKeywords) keys.Add(keyword.word, keyword.condition);
    return keys;
  }();
  return buckets;
}

bool SameWord(const char* p, int length, std::string_view word) {
  return MatchesKeyword(p, length, word, &HashValues());
}

}  // namespace

// Later entries replace earlier ones, so the order counts: every byte starts as a symbol and the
// lines below carve out the exceptions. Moving the first Set further down would undo those before
// it.
struct TPasScanTable : TCharScanTable<H> {
  TPasScanTable() {
    Set(0, 255, &H::ScanSymbol);
    SetLineEndAndSpace();
    Set('A', 'Z', &H::ScanIdentifier);
    Set('a', 'z', &H::ScanIdentifier);
    Set("_", &H::ScanIdentifier);
    Set(kFirstOtherByte, 255, &H::ScanIdentifier);
    Set('0', '9', &H::ScanNumber);
    Set("$", &H::ScanHex);
    Set("#", &H::ScanChar);
    Set("'", &H::ScanString);
    Set("{", &H::ScanBrace);
    Set("(", &H::ScanParen);
    Set("/", &H::ScanSlash);
    Set(":>", &H::ScanWithEqual);
    Set("<", &H::ScanLess);
    Set(".", &H::ScanDot);
    Set("@", &H::ScanAt);
    Set(";", &H::ScanSemicolon);
    Set("|", &H::ScanUnknown);
    Set(127, 127, &H::ScanUnknown);
  }
};

namespace {
const TPasScanTable kScanTable;
}

TCodePasHighlighter::TCodePasHighlighter(QObject* owner)
    : TCodeScanHighlighter(tkLineEnd, tkSpace, kFilterPascal, owner) {
  AsmAttri = NewAttribute(kAttrAssembler);
  CommentAttri = NewAttribute(kAttrComment, fsItalic);
  DirectiveAttri = NewAttribute(kAttrPreprocessor, fsItalic);
  IdentifierAttri = NewAttribute(kAttrIdentifier);
  KeyAttri = NewAttribute(kAttrReservedWord, fsBold);
  NumberAttri = NewAttribute(kAttrNumber);
  FloatAttri = NewAttribute(kAttrFloat);
  HexAttri = NewAttribute(kAttrHexadecimal);
  SpaceAttri = NewAttribute(kAttrSpace);
  StringAttri = NewAttribute(kAttrString);
  CharAttri = NewAttribute(kAttrCharacter);
  SymbolAttri = NewAttribute(kAttrSymbol);
  // The styles are given by position, so their order has to follow that of the token kinds.
  SetKindStyles({AsmAttri, CommentAttri, IdentifierAttri, KeyAttri, nullptr, NumberAttri,
                 SpaceAttri, StringAttri, SymbolAttri, SymbolAttri, FloatAttri, HexAttri,
                 DirectiveAttri, CharAttri});
  SetRoleAttributes(
      {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri, SymbolAttri});
  FinishConstruction();
}

std::string TCodePasHighlighter::GetSampleSource() const {
  return "{ Syntax highlighting }\r\n"
         "procedure TForm1.Button1Click(Sender: TObject);\r\n"
         "var\r\n"
         "  Number, I, X: Integer;\r\n"
         "  Ratio: Double;\r\n"
         "begin\r\n"
         "  Number := 123456;\r\n"
         "  Caption := 'The number is' + #32 + IntToStr(Number);\r\n"
         "  for I := 0 to Number do\r\n"
         "  begin\r\n"
         "    Inc(X);\r\n"
         "    Dec(X);\r\n"
         "    X := X + $5E;\r\n"
         "  end;\r\n"
         "  Ratio := 1.5e-3;\r\n"
         "  {$R+}\r\n"
         "  asm\r\n"
         "    MOV AX, 1234h  { load the value }\r\n"
         "    MOV Number, AX\r\n"
         "  end;\r\n"
         "  {$R-}\r\n"
         "end;";
}

void TCodePasHighlighter::ListUserSettings(std::vector<std::string>& list) const {
  ListIdeVersions("\\SOFTWARE\\Borland\\Delphi", list);
}

// Takes over the colours of the installed version at the index, or changes nothing. All eight
// elements are first loaded into temporaries, and one that fails ends the call with false before
// any style is touched. Some elements feed several styles: "Number" sets NumberAttri, FloatAttri
// and HexAttri.
bool TCodePasHighlighter::ApplyUserSettings(int index) {
  const std::optional<std::string> version = IdeVersionAt("\\SOFTWARE\\Borland\\Delphi", index);
  if (!version) return false;
  const bool oldLayout = !version->empty() && ((*version)[0] == '2' || (*version)[0] == '3');
  const TIdeColorScheme scheme =
      IdeColorScheme("\\Software\\Borland\\Delphi", *version, oldLayout);
  struct TTarget {
    const char* name;
    std::vector<TCodeHighlighterAttributes*> attributes;
  };
  const TTarget targets[] = {{"Assembler", {AsmAttri}},
                             {"Comment", {CommentAttri, DirectiveAttri}},
                             {"Identifier", {IdentifierAttri}},
                             {"Reserved word", {KeyAttri}},
                             {"Number", {NumberAttri, FloatAttri, HexAttri}},
                             {"Whitespace", {SpaceAttri}},
                             {"String", {StringAttri, CharAttri}},
                             {"Symbol", {SymbolAttri}}};
  std::vector<TCodeHighlighterAttributes> loaded;
  for (const TTarget& target : targets) {
    loaded.emplace_back(target.name);
    if (!scheme.Load(loaded.back(), target.name)) return false;
  }
  // loaded was filled in the order of targets, so the same index joins an element with its styles.
  for (size_t i = 0; i < std::size(targets); ++i)
    for (TCodeHighlighterAttributes* attribute : targets[i].attributes)
      attribute->AssignColorAndStyle(loaded[i]);
  return true;
}

// Keeps the rule, together with SetPackageSource, that package source implies at least dvDelphi3.
// Here a lower version switches package source off; there, switching it on raises the version.
// Each sets the other's field directly, which leaves a single notification per call.
void TCodePasHighlighter::SetDelphiVersion(TDelphiVersion value) {
  if (value == version_) return;
  version_ = value;
  if (version_ < dvDelphi3 && packageSource_) packageSource_ = false;
  NotifyAttributeChange();
}

void TCodePasHighlighter::SetPackageSource(bool value) {
  if (value == packageSource_) return;
  packageSource_ = value;
  if (packageSource_ && version_ < dvDelphi3) version_ = dvDelphi3;
  NotifyAttributeChange();
}

std::span<const H::TKeyword> TCodePasHighlighter::Keywords() { return kKeywords; }

// Tells whether a keyword counts at this point of the text. The version tests rely on the versions
// being declared in ascending order. As the clause conditions read range_, the answer for the same
// word changes along a line: Index is a key after Property or Exports and an identifier after the
// closing semicolon.
bool TCodePasHighlighter::Holds(TKeywordCondition condition) const {
  const bool property = range_ == rsPropertyClause;
  switch (condition) {
    case kcAlways: return true;
    case kcDelphi2: return version_ >= dvDelphi2;
    case kcDelphi3: return version_ >= dvDelphi3;
    case kcDelphi4: return version_ >= dvDelphi4;
    case kcDelphi6: return version_ >= dvDelphi6;
    case kcDelphi8: return version_ >= dvDelphi8;
    case kcPackage: return packageSource_;
    case kcProperty: return property;
    case kcPropertyDelphi3: return property && version_ >= dvDelphi3;
    case kcPropertyDelphi4: return property && version_ >= dvDelphi4;
    case kcPropertyOrExports: return property || range_ == rsExportsClause;
    case kcExports: return range_ == rsExportsClause;
  }
  return false;
}

// A word found in the buckets is still an identifier when its condition does not hold, for
// instance Sealed below dvDelphi8. length returns the compared length, which may be shorter than
// the whole name.
int TCodePasHighlighter::IdentifierKindAt(const char* p, int& length) const {
  bool tooBig = false;
  const TKeywordBuckets::TEntry* entry = Buckets().Find(p, length, tooBig);
  return entry && Holds(static_cast<TKeywordCondition>(entry->kind)) ? tkKey : tkIdentifier;
}

void TCodePasHighlighter::ScanNextToken() {
  // Set again only by the word that opens an asm block, so it marks just that one token.
  asmStart_ = false;
  tokenStart_ = run_;
  switch (range_) {
    case rsParenComment:
    case rsParenCommentAsm: ScanParenBody(); break;
    case rsBraceComment:
    case rsBraceCommentAsm:
    case rsDirective:
    case rsDirectiveAsm: ScanBraceBody(); break;
    default: kScanTable.Run(*this, At());
  }
  // Inside an asm block all other tokens, numbers and strings included, take the assembler style.
  // The opening Asm keeps its keyword style through asmStart_; the closing End keeps it because
  // ScanIdentifier has already set range_ to rsNormal. The kind has to be tested for comments too,
  // since one closed on its own line has put range_ back to rsInAsm.
  const bool asmText = kind_ != tkComment && kind_ != tkLineEnd && kind_ != tkSpace &&
                       kind_ != tkDirective;
  if (range_ == rsInAsm && !asmStart_ && asmText) kind_ = tkAsm;
}

void TCodePasHighlighter::ScanIdentifier() {
  int length = 0;
  const char* word = line_ + run_;
  // Looked up before range_ changes below, so that a word is judged by the state in front of it.
  kind_ = IdentifierKindAt(word, length);
  // length covers the first run of letters and at most one digit or underscore after it; the loop
  // takes the rest. In "Button1Click" length is 7 and the loop adds "Click".
  run_ += length;
  while (NameChars()[At()]) ++run_;
  // Only words that count as keywords move the state. Property and Exports open a clause that
  // ScanSemicolon closes, while End goes to rsNormal from whatever state is in force.
  if (kind_ != tkKey) return;
  if (SameWord(word, length, "Property")) {
    range_ = rsPropertyClause;
  } else if (SameWord(word, length, "Exports")) {
    range_ = rsExportsClause;
  } else if (SameWord(word, length, "End")) {
    range_ = rsNormal;
  } else if (SameWord(word, length, "Asm")) {
    range_ = rsInAsm;
    asmStart_ = true;
  }
}

// Starts as an integer and turns into a float at a point or an exponent letter. "1.5e-3" is one
// token: the point makes it a float, and the minus is accepted because it directly follows the e.
// In "2+3" the token ends before the plus.
void TCodePasHighlighter::ScanNumber() {
  kind_ = tkNumber;
  ++run_;
  for (;; ++run_) {
    const unsigned char c = At();
    if (IsDigit(c)) continue;
    if (c == '.') {
      // Two points are the range operator, so "1..5" gives the number 1 and leaves both points for
      // the next token.
      if (At(1) == '.') return;
      kind_ = tkFloat;
    } else if (c == 'e' || c == 'E') {
      kind_ = tkFloat;
    } else if (c == '+' || c == '-') {
      // There is a byte before this one in the token, because the first digit was passed before
      // the loop.
      const unsigned char previous = static_cast<unsigned char>(line_[run_ - 1]);
      if (kind_ != tkFloat || (previous != 'e' && previous != 'E')) return;
    } else {
      return;
    }
  }
}

void TCodePasHighlighter::ScanHex() {
  kind_ = tkHex;
  ++run_;
  while (IsHexDigit(At())) ++run_;
}

void TCodePasHighlighter::ScanChar() {
  kind_ = tkChar;
  ++run_;
  while (At() == '$' || IsHexDigit(At())) ++run_;
}

// A doubled quote stands for a quote within the text, so 'it''s' is a single token: at the first
// inner quote both are passed. A string without a closing quote ends at the line break, and as
// range_ is not touched, the next line does not continue it.
void TCodePasHighlighter::ScanString() {
  kind_ = tkString;
  ++run_;
  while (!IsLineBreak(At())) {
    if (At() == '\'') {
      if (At(1) != '\'') {
        ++run_;
        return;
      }
      ++run_;
    }
    ++run_;
  }
}

void TCodePasHighlighter::ScanBrace() {
  // The state chosen records whether the comment or directive began inside an asm block, which is
  // how ScanBraceBody knows what to return to at the closing brace.
  const bool inAsm = range_ == rsInAsm;
  if (At(1) == '$')
    range_ = inAsm ? rsDirectiveAsm : rsDirective;
  else
    range_ = inAsm ? rsBraceCommentAsm : rsBraceComment;
  ScanBraceBody();
}

void TCodePasHighlighter::ScanBraceBody() {
  // Reached when a comment or directive is still open at a line break. The table then handles the
  // break as usual, and range_ stays, so the next line continues the comment. A call from
  // ScanBrace does not come here, as it still stands on the opening brace.
  if (IsLineBreak(At())) {
    kScanTable.Run(*this, At());
    return;
  }
  kind_ = range_ == rsDirective || range_ == rsDirectiveAsm ? tkDirective : tkComment;
  while (!IsLineBreak(At())) {
    if (At() == '}') {
      ++run_;
      range_ = range_ == rsBraceCommentAsm || range_ == rsDirectiveAsm ? rsInAsm : rsNormal;
      return;
    }
    ++run_;
  }
}

void TCodePasHighlighter::ScanParen() {
  if (At(1) == '*') {
    range_ = range_ == rsInAsm ? rsParenCommentAsm : rsParenComment;
    kind_ = tkComment;
    // Both characters are passed before the end is sought, so the star of "(*)" cannot also serve
    // as the start of "*)".
    run_ += 2;
    // With a line break right after "(*", the token ends here. ScanParenBody would run the
    // line-end handler and overwrite the comment kind of the two characters just taken.
    if (!IsLineBreak(At())) ScanParenBody();
  } else {
    ScanOperator(".");
  }
}

void TCodePasHighlighter::ScanParenBody() {
  if (IsLineBreak(At())) {
    kScanTable.Run(*this, At());
    return;
  }
  kind_ = tkComment;
  while (!IsLineBreak(At())) {
    // A star alone does not close the comment; both characters must be on the same line, side by
    // side.
    if (At() == '*' && At(1) == ')') {
      run_ += 2;
      range_ = range_ == rsParenCommentAsm ? rsInAsm : rsNormal;
      return;
    }
    ++run_;
  }
}

void TCodePasHighlighter::ScanSlash() {
  // Below dvDelphi2 two slashes open no comment, and each becomes a symbol. The comment ends with
  // its line, so range_ needs no change.
  if (At(1) == '/' && version_ >= dvDelphi2) {
    kind_ = tkComment;
    SkipToLineBreak();
  } else {
    ScanSymbol();
  }
}

void TCodePasHighlighter::ScanSemicolon() {
  ScanSymbol();
  // Ends the clause after the semicolon itself has been taken, so that Read, Stored or name are
  // plain identifiers again from the next token on. Other states, such as rsInAsm, are kept.
  if (range_ == rsPropertyClause || range_ == rsExportsClause) range_ = rsNormal;
}
