/*
 * Splits a line of PHP into tokens for colouring, one per call of ScanNextToken. In the normal
 * state a table picks the scanning method by the current byte; an open string or block comment
 * goes straight to the method that continues it. The chosen method sets kind_ and moves run_ to
 * the token's end. range_ outlives both token and line, and through it ScanStringBody and
 * ScanStringVariable hand a double-quoted string back and forth, cutting it into text and variable
 * tokens.
 */
#include "editor/highlighters/highlighter_php.h"

#include <array>

#include "editor/highlighters/highlighter_tables.h"

namespace {

using H = TCodePHPHighlighter;

// The size must match the list: one word too many does not compile, while a larger size leaves
// empty words that Keywords() would file as well.
constexpr std::array<std::string_view, 56> kReservedWords = {
    "__FILE__", "__LINE__", "and", "array", "break", "case", "cfunction", "class", "const",
    "continue", "default", "die", "do", "double", "echo", "else", "elseif", "empty", "endfor",
    "endif", "endswitch", "endwhile", "eval", "exit", "extends", "false", "float", "for",
    "foreach", "function", "global", "highlight_file", "highlight_string", "if", "include", "int",
    "integer", "isset", "list", "new", "object", "old_function", "or", "print", "real", "require",
    "return", "show_source", "static", "string", "switch", "true", "unset", "var", "while", "xor"};

const TKeywordBuckets& Keywords() {
  static const TKeywordBuckets buckets = [] {
    TKeywordBuckets b(207, &NameHash, &NameHashValues());
    for (std::string_view word : kReservedWords) b.Add(word, H::tkKey);
    return b;
  }();
  return buckets;
}

bool IsNameChar(char c) { return NameChars()[static_cast<unsigned char>(c)]; }

bool IsNumberChar(unsigned char c) {
  return c == '-' || c == '.' || IsHexDigit(c) || c == 'L' || c == 'X' || c == 'l' || c == 'x';
}

}  // namespace

// Later calls overwrite earlier ones, so wide ranges come first: 10 and 13 lie within 1 to 32 and
// get their own methods only when set after it. A byte no later call names, such as a backslash,
// keeps ScanUnknown. The struct stays outside the unnamed namespace because the class befriends it
// as a global name.
struct TPHPScanTable : TCharScanTable<H> {
  TPHPScanTable() {
    Set(0, 255, &H::ScanUnknown);
    Set(0, 0, &H::ScanNull);
    Set(1, 32, &H::ScanSpaceRun);
    Set(10, 10, &H::ScanLF);
    Set(13, 13, &H::ScanCR);
    Set('A', 'Z', &H::ScanIdent);
    Set('a', 'z', &H::ScanIdent);
    Set("_", &H::ScanIdent);
    Set(kFirstOtherByte, 255, &H::ScanIdent);
    Set('0', '9', &H::ScanNumber);
    Set("$", &H::ScanVariable);
    Set("'", &H::ScanSingleQuote);
    Set("\"", &H::ScanDoubleQuote);
    Set("/", &H::ScanSlash);
    Set("#", &H::ScanHashComment);
    Set("&", &H::ScanAnd);
    Set("=", &H::ScanEquals);
    Set(">", &H::ScanGreater);
    Set("<", &H::ScanLess);
    Set("-", &H::ScanMinus);
    Set("+", &H::ScanPlus);
    Set("|", &H::ScanBar);
    Set("*!%^", &H::ScanAssignOperator);
    Set("@{}:,.?();[]~", &H::ScanSingleSymbol);
  }
};

namespace {
const TPHPScanTable kScanTable;
}

TCodePHPHighlighter::TCodePHPHighlighter(QObject* owner)
    : TCodeCommonScanHighlighter(tkLineEnd, tkSpace, kFilterPhp, owner) {
  VariableAttri = NewAttribute(kAttrVariable);
  // kind_ is the index into this list, so it has to follow the order of TPHPTokenKind; nullptr
  // stands at tkLineEnd.
  SetKindStyles({CommentAttri, IdentifierAttri, KeyAttri, nullptr, NumberAttri, SpaceAttri,
                 StringAttri, SymbolAttri, IdentifierAttri, VariableAttri});
  FinishConstruction();
}

std::string TCodePHPHighlighter::GetSampleSource() const {
  return "// Syntax highlighting\r\n"
         "function printNumber()\r\n"
         "{\r\n"
         "  $number = 1234;\r\n"
         "  print \"The number is $number\";\r\n"
         "  for ($i = 0; $i <= $number; $i++)\r\n"
         "  {\r\n"
         "    $x++;\r\n"
         "    $x--;\r\n"
         "    $x += 1.0;\r\n"
         "  }\r\n"
         "}";
}

std::span<const std::string_view> TCodePHPHighlighter::ReservedWords() { return kReservedWords; }

int TCodePHPHighlighter::IdentifierKindAt(const char* p, int& length) {
  bool tooBig = false;
  const TKeywordBuckets::TEntry* entry = Keywords().Find(p, length, tooBig);
  return entry ? entry->kind : tkIdentifier;
}

void TCodePHPHighlighter::Dispatch() { kScanTable.Run(*this, At()); }

void TCodePHPHighlighter::ScanNextToken() {
  tokenStart_ = run_;
  switch (range_) {
    case rsSingleQuoted:
    case rsDoubleQuoted: ScanStringBody(); break;
    case rsBlockComment: ScanBlockComment(); break;
    case rsStringVariable: ScanStringVariable(); break;
    default:
      range_ = rsNormal;
      Dispatch();
  }
}

void TCodePHPHighlighter::ScanIdent() {
  int length = 0;
  kind_ = IdentifierKindAt(line_ + run_, length);
  run_ += length;
}

void TCodePHPHighlighter::ScanNumber() {
  kind_ = tkNumber;
  // The loop stops before two dots: "1..5" starts with the number "1", while "1.5" stays whole.
  ++run_;
  while (IsNumberChar(At()) && !(At() == '.' && At(1) == '.')) ++run_;
}

void TCodePHPHighlighter::ScanVariable() {
  kind_ = tkVariable;
  ++run_;
  while (IsNameChar(static_cast<char>(At()))) ++run_;
}

void TCodePHPHighlighter::OpenString(TPHPRangeState range) {
  // Has to precede ScanStringBody, which derives the closing quote from range_.
  range_ = range;
  ++run_;
  ScanStringBody();
}

void TCodePHPHighlighter::ScanSlash() {
  switch (At(1)) {
    case '*':
      range_ = rsBlockComment;
      kind_ = tkComment;
      run_ += 2;
      ScanCommentText();
      break;
    case '/':
      ScanHashComment();
      break;
    case '=':
      kind_ = tkSymbol;
      run_ += 2;
      break;
    default:
      kind_ = tkSymbol;
      ++run_;
  }
}

void TCodePHPHighlighter::ScanHashComment() {
  kind_ = tkComment;
  SkipToLineBreak();
}

void TCodePHPHighlighter::ScanBlockComment() {
  if (IsLineBreak(At())) {
    Dispatch();
    return;
  }
  kind_ = tkComment;
  ScanCommentText();
}

void TCodePHPHighlighter::ScanCommentText() {
  while (!IsLineBreak(At())) {
    if (At() == '*' && At(1) == '/') {
      run_ += 2;
      range_ = rsNormal;
      return;
    }
    ++run_;
  }
}

// An odd run of backslashes escapes the character: in a\" the quote is escaped, in a\\" the
// backslashes pair up and the quote counts.
bool TCodePHPHighlighter::IsEscaped(int position) const {
  int backslashes = 0;
  for (int i = position - 1; i > 0 && line_[i] == '\\'; --i) ++backslashes;
  return backslashes % 2 == 1;
}

void TCodePHPHighlighter::ScanStringBody() {
  // A break at the token's start becomes its own token and range_ stays, so the next line
  // continues the string. Right after an opening quote, that quote must be returned first.
  if (IsLineBreak(At()) && run_ == tokenStart_) {
    Dispatch();
    return;
  }
  kind_ = tkString;
  const unsigned char quote = range_ == rsSingleQuoted ? '\'' : '"';
  bool closed = false;
  while (!IsLineBreak(At())) {
    if (At() == quote && !IsEscaped(run_)) {
      closed = true;
      break;
    }
    if (range_ == rsDoubleQuoted && At() == '$' &&
        (At(1) == '{' || IsNameChar(static_cast<char>(At(1))))) {
      // A "{" just before the "$" belongs to the variable; never one of an earlier token.
      if (run_ > tokenStart_ && line_[run_ - 1] == '{') --run_;
      if (!IsEscaped(run_)) {
        // The text token ends here and the next call scans the variable. The token is empty when a
        // variable comes first, as before $b in "$a$b", so zero length does not mean the line is
        // done.
        range_ = rsStringVariable;
        return;
      }
      // Undoes the step back to the "{"; without it the loop would meet the same "$" forever.
      if (At() == '{') ++run_;
    }
    ++run_;
  }
  if (closed) range_ = rsNormal;
  // Takes in the closing quote, or the LF or CR that ended the loop; the 0 is left for the next
  // call to report the line end.
  if (At() != 0) ++run_;
}

void TCodePHPHighlighter::ScanStringVariable() {
  range_ = rsDoubleQuoted;
  kind_ = tkVariable;
  if (At() == 0) {
    kind_ = tkLineEnd;
    return;
  }
  if (At() == '{') {
    run_ += At(1) != 0 ? 2 : 1;
    ScanBracedVariable();
    return;
  }
  ++run_;
  if (At() == '{') {
    ++run_;
    ScanBracedVariable();
    return;
  }
  while (IsNameChar(static_cast<char>(At()))) ++run_;
  ScanVariableTail();
}

// Counts braces so that an inner pair does not end the token: in "{$a[{$b}]}" depth goes 1, 2, 1,
// 0.
void TCodePHPHighlighter::ScanBracedVariable() {
  for (int depth = 1; At() != 0;) {
    if (At() == '{') ++depth;
    if (At() == '}') --depth;
    ++run_;
    if (depth == 0) return;
  }
}

// Index and member parts after a simple variable in a string: "[0]", "['key']", "->name".
void TCodePHPHighlighter::ScanVariableTail() {
  // look runs ahead and run_ follows only after a complete part. "$a->b" is taken whole; in "$a[0"
  // depth is still 1 at the end, so the token remains "$a" and "[0" becomes string text.
  const char* p = line_;
  int look = run_, depth = 0;
  while (p[look] != 0) {
    if (p[look] == '[' && p[look + 1] == '\'') {
      int quote = look + 2;
      while (p[quote] != 0 && p[quote] != '\'') ++quote;
      if (p[quote] != '\'' || p[quote + 1] != ']') return;
      look = quote + 2;
      run_ = look;
      continue;
    }
    if (p[look] == '[') {
      ++depth;
      ++look;
    } else if (p[look] == '-' && p[look + 1] == '>') {
      look += 2;
    } else {
      return;
    }
    if (!IsNameChar(p[look])) return;
    while (IsNameChar(p[look])) ++look;
    for (; p[look] == ']' && depth > 0; --depth) ++look;
    if (depth == 0) run_ = look;
  }
}

void TCodePHPHighlighter::ScanUnknown() {
  kind_ = tkUnknown;
  run_ += CharBytes(line_ + run_);
}

void TCodePHPHighlighter::ScanSingleSymbol() {
  kind_ = tkSymbol;
  ++run_;
}

// Takes one follower at most, so "===" gives "==" and then "=".
void TCodePHPHighlighter::ScanOperator(std::string_view followers) {
  kind_ = tkSymbol;
  ++run_;
  if (At() != 0 && followers.find(static_cast<char>(At())) != std::string_view::npos) ++run_;
}

void TCodePHPHighlighter::ScanLess() {
  kind_ = tkSymbol;
  ++run_;
  if (At() == '<') {
    ++run_;
    if (At() == '=') ++run_;
  } else if (At() == '=') {
    ++run_;
  }
}
