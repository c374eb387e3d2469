/*
 * Splits Java source into coloured tokens. ScanNextToken marks the token start and picks a scan
 * method through a table indexed by the byte at the scan position; that method sets kind_ and
 * moves run_ past the token. An open comment is remembered in range_, which callers save and
 * restore between lines through GetRange and SetRange, so a comment can continue over line ends.
 * Words are looked up in hash buckets built on first use.
 */
#include "editor/highlighters/highlighter_java.h"

#include "editor/highlighters/highlighter_tables.h"

namespace {

using H = TCodeJavaHighlighter;

constexpr int kBucketCount = 173;

constexpr std::string_view kKeywords[] = {
    "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class", "const",
    "continue", "default", "do", "double", "else", "extends", "false", "final", "finally",
    "float", "for", "goto", "if", "implements", "import", "instanceof", "int", "interface",
    "long", "native", "new", "null", "package", "private", "protected", "public", "return",
    "short", "static", "strictfp", "super", "switch", "synchronized", "this", "throw", "throws",
    "transient", "true", "try", "void", "volatile", "while"};

const TIdentifierCharTable& IdentifierChars() {
  static const TIdentifierCharTable table = MakeCharTable(
      {{'$', '$'}, {'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}, {'\x80', '\xFF'}});
  return table;
}

// Capitals 1..26, small letters one more than their capital, bytes beyond ASCII the byte minus 95
// (33 and more: no keyword's).
const TCharHashValues& HashValues() {
  static const TCharHashValues values = [] {
    TCharHashValues v = CapitalFirstHashValues();
    for (int c = 0x80; c <= 255; ++c) v[static_cast<size_t>(c)] = c - 95;
    return v;
  }();
  return values;
}

// Adds up the values of the identifier characters from p on and reports how many there were, for
// plain identifiers as well as keywords. For "do" the values are 5 and 16, so the hash is 21 and
// the length 2. The terminating zero is not an identifier character, which ends the loop at the
// end of the text.
int Hash(const char* p, int& length) {
  const TIdentifierCharTable& chars = IdentifierChars();
  int hash = 0, i = 0;
  for (unsigned char c; chars[c = static_cast<unsigned char>(p[i])]; ++i) hash += HashValues()[c];
  length = i;
  return hash;
}

const TKeywordBuckets& Buckets() {
  static const TKeywordBuckets buckets = [] {
    TKeywordBuckets keys(kBucketCount, Hash, nullptr);
    for (std::string_view word : kKeywords) keys.Add(word, H::tkKey);
    return keys;
  }();
  return buckets;
}

// Hex digits bring in the letters of exponents and suffixes as well, so "0x1FL" and "1.5e3f" are
// one token each.
bool IsNumberChar(unsigned char c) {
  return c == '-' || c == '.' || IsHexDigit(c) || c == 'L' || c == 'X' || c == 'l' || c == 'x';
}

}  // namespace

// Declared outside the unnamed namespace because the class befriends the global TJavaScanTable; a
// struct of that name inside the namespace would be another type without access to the private
// scan methods.
struct TJavaScanTable : TCharScanTable<H> {
  TJavaScanTable() {
    SetLineEndAndSpace();
    // Later calls overwrite earlier ones, so this broad default has to come before the specific
    // characters.
    Set(33, 255, &H::ScanSymbol);
    Set("$_", &H::ScanIdent);
    Set('A', 'Z', &H::ScanIdent);
    Set('a', 'z', &H::ScanIdent);
    Set(kFirstOtherByte, 255, &H::ScanIdent);
    Set('0', '9', &H::ScanNumber);
    Set(".", &H::ScanDot);
    Set("\"'", &H::ScanString);
    Set("/", &H::ScanSlash);
    Set("#@", &H::ScanInvalid);
    Set("\\`", &H::ScanUnknown);
    Set(127, 127, &H::ScanUnknown);
    Set("!%*=^", &H::ScanWithEqual);
    Set("&", &H::ScanAnd);
    Set("+", &H::ScanPlus);
    Set("-", &H::ScanMinus);
    Set("<", &H::ScanLess);
    Set(">", &H::ScanGreater);
    Set("|", &H::ScanBar);
  }
};

namespace {
const TJavaScanTable kScanTable;
}

TCodeJavaHighlighter::TCodeJavaHighlighter(QObject* owner)
    : TCodeScanHighlighter(tkLineEnd, tkSpace, kFilterJava, owner) {
  CommentAttri = NewAttribute(kAttrComment, fsItalic);
  DocumentAttri = NewAttribute(kAttrDocumentation, fsItalic);
  IdentifierAttri = NewAttribute(kAttrIdentifier);
  InvalidAttri = NewAttribute(kAttrInvalidSymbol);
  KeyAttri = NewAttribute(kAttrReservedWord, fsBold);
  NumberAttri = NewAttribute(kAttrNumber);
  SpaceAttri = NewAttribute(kAttrSpace, 0, clWindow);
  StringAttri = NewAttribute(kAttrString);
  SymbolAttri = NewAttribute(kAttrSymbol);
  // The styles stand in the order of TJavaTokenKind, so a new kind needs its style at the same
  // place. Line ends have none, and tkUnknown, the last kind, shares the style of invalid symbols.
  SetKindStyles({CommentAttri, DocumentAttri, IdentifierAttri, InvalidAttri, KeyAttri, nullptr,
                 NumberAttri, SpaceAttri, StringAttri, SymbolAttri, InvalidAttri});
  SetRoleAttributes(
      {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri, SymbolAttri});
  FinishConstruction();
}

TCharSet TCodeJavaHighlighter::GetIdentifierChars() const {
  TCharSet set;
  // Uses the same table as Hash, so the reported identifier characters agree with the ones the
  // scanner joins into words.
  for (int c = 0; c < 256; ++c)
    set[static_cast<size_t>(c)] = IdentifierChars()[static_cast<size_t>(c)];
  return set;
}

std::string TCodeJavaHighlighter::GetSampleSource() const {
  return "/* Java syntax highlighting */\r\n"
         "import java.util.*;\r\n"
         "\r\n"
         "/** Example class */\r\n"
         "public class Sample {\r\n"
         "  public static void main(String[] args) {\r\n"
         "    int i = 0;\r\n"
         "    for(i = 0; i < 10; i++)\r\n"
         "      System.out.println(\"Hello world\");\r\n"
         "  }\r\n"
         "}";
}

std::span<const std::string_view> TCodeJavaHighlighter::Keywords() { return kKeywords; }

int TCodeJavaHighlighter::IdentifierKindAt(const char* p, int& length) {
  bool tooBig = false;
  return Buckets().Find(p, length, tooBig) ? tkKey : tkIdentifier;
}

void TCodeJavaHighlighter::ScanNextToken() {
  tokenStart_ = run_;
  // A line break inside a comment goes through the table instead, as ScanCommentText stops at line
  // breaks and would not move. range_ keeps its comment state there, so the next line goes on as a
  // comment.
  if ((range_ == rsBlockComment || range_ == rsDocComment) && !IsLineBreak(At())) {
    kind_ = range_ == rsBlockComment ? tkComment : tkDocument;
    ScanCommentText();
    return;
  }
  // A value other than the two comment states, such as 0 set through SetRange, becomes rsNormal
  // here.
  if (range_ != rsBlockComment && range_ != rsDocComment) range_ = rsNormal;
  kScanTable.Run(*this, At());
}

void TCodeJavaHighlighter::ScanIdent() {
  int length = 0;
  kind_ = IdentifierKindAt(line_ + run_, length);
  run_ += length;
}

void TCodeJavaHighlighter::ScanNumber() {
  kind_ = tkNumber;
  ++run_;
  // The first character is taken unseen, since ScanDot also comes here for numbers like ".5". Two
  // dots in a row end the number: "1..5" gives "1" first.
  for (unsigned char c = At(); IsNumberChar(c) && !(c == '.' && At(1) == '.'); c = At()) ++run_;
}

void TCodeJavaHighlighter::ScanDot() {
  if (IsDigit(At(1)))
    ScanNumber();
  else
    ScanSymbol();
}

void TCodeJavaHighlighter::ScanString() {
  kind_ = tkString;
  const unsigned char quote = At();
  ++run_;
  if (quote == '"' && At() == '"' && At(1) == '"') run_ += 2;
  for (unsigned char c; (c = At()) != 0;) {
    ++run_;
    if (c == quote || c == '\r' || c == '\n') return;
    // A backslash takes the next character with it, so the inner quote in "a\"b" does not end the
    // string. The test for zero keeps run_ from stepping over the end of the text.
    if (c == '\\' && At() != 0) ++run_;
  }
}

void TCodeJavaHighlighter::ScanSlash() {
  switch (At(1)) {
    case '/':
      kind_ = tkComment;
      SkipToLineBreak();
      break;
    case '*':
      if (At(2) != '*' || At(3) == '/') {
        kind_ = tkComment;
        range_ = rsBlockComment;
        run_ += 2;
      } else {
        kind_ = tkDocument;
        range_ = rsDocComment;
        run_ += 3;
      }
      ScanCommentText();
      break;
    // A slash that opens no comment is the operator "/" or "/=".
    default: ScanWithEqual();
  }
}

void TCodeJavaHighlighter::ScanCommentText() {
  // Without a comment end on this line range_ stays as it is, and the next call continues the
  // comment.
  if (SkipPastCommentEnd()) range_ = rsNormal;
}

void TCodeJavaHighlighter::ScanInvalid() {
  kind_ = tkInvalid;
  ++run_;
}

// Written out by hand because the operators starting with ">" run to four characters. In ">>>="
// the first two are taken, then the optional third ">" and the optional "=", which also covers
// ">>", ">>>" and ">>=".
void TCodeJavaHighlighter::ScanGreater() {
  kind_ = tkSymbol;
  ++run_;
  if (At() == '=') {
    ++run_;
  } else if (At() == '>') {
    ++run_;
    if (At() == '>') ++run_;
    if (At() == '=') ++run_;
  }
}
