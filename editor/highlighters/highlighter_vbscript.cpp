/*
 * Splits a line of VBScript into coloured tokens, one per call of ScanNextToken. The byte at run_
 * selects a procedure from kScanTable, which sets kind_ and moves run_ past the token that began
 * at tokenStart_. Names go through the keyword buckets, where Rem has the comment kind and so
 * turns the rest of its line into a comment. No procedure leaves anything behind for the next
 * line.
 */
#include "editor/highlighters/highlighter_vbscript.h"

#include "editor/highlighters/highlighter_tables.h"

namespace {

using H = TCodeVBScriptHighlighter;

constexpr std::string_view kReservedWords[] = {
    "And", "As", "Boolean", "ByRef", "ByVal", "Byte", "Call", "Case", "Class", "Const",
    "Currency", "Debug", "default", "Dim", "Do", "Double", "Each", "Else", "ElseIf", "Empty",
    "End", "EndIf", "Enum", "Eqv", "Erase", "Error", "Event", "Exit", "Explicit", "False", "For",
    "Function", "Get", "GoTo", "If", "Imp", "Implements", "In", "Integer", "Is", "Let", "Like",
    "Long", "Loop", "LSet", "Me", "Mod", "New", "Next", "Not", "Nothing", "Null", "On",
    "Option", "Optional", "Or", "ParamArray", "Preserve", "Private", "property", "Public",
    "RaiseEvent", "Randomize", "ReDim", "Rem", "Resume", "RSet", "Select", "Set", "Shared",
    "Single", "Static", "Stop", "Sub", "Then", "To", "True", "Type", "TypeOf", "Until",
    "Variant", "Wend", "While", "With", "Xor"};

const TKeywordBuckets& Words() {
  static const TKeywordBuckets buckets = [] {
    // The size is one more than the largest sum among the words: "property" gives 16 + 18 + 15 +
    // 16 + 5 + 18 + 20 + 25 = 133. A new word with a larger sum needs a larger size, or Add throws
    // on the first lookup.
    TKeywordBuckets words(134, NameHash, &NameHashValues());
    for (std::string_view word : kReservedWords) words.Add(word, word == "Rem" ? H::tkComment
                                                                              : H::tkKey);
    return words;
  }();
  return buckets;
}

}  // namespace

// Stays outside the unnamed namespace because the highlighter class names it as a friend; a type
// of that name inside would be another one, without access to the private procedures.
struct TVBScriptScanTable : TCharScanTable<H> {
  TVBScriptScanTable() {
    Set(0, 0, &H::ScanNull);
    Set(1, 32, &H::ScanSpaceRun);
    Set(10, 10, &H::ScanLF);
    Set(13, 13, &H::ScanCR);
    // This is the fallback and has to come before the calls below, since a later Set overwrites an
    // earlier one. What stays with it is the ASCII left over, such as !, $, %, ? and @.
    Set(33, 255, &H::ScanUnknown);
    Set("'", &H::ScanApostrophe);
    Set("\"", &H::ScanString);
    Set("#", &H::ScanDate);
    Set('A', 'Z', &H::ScanIdent);
    Set('a', 'z', &H::ScanIdent);
    Set("_", &H::ScanIdent);
    Set(kFirstOtherByte, 255, &H::ScanIdent);
    Set('0', '9', &H::ScanNumber);
    Set("<", &H::ScanLess);
    Set(">", &H::ScanGreater);
    Set("&()*+,-./:;=^{}", &H::ScanSymbol);
  }
};

namespace {
const TVBScriptScanTable kScanTable;
}

TCodeVBScriptHighlighter::TCodeVBScriptHighlighter(QObject* owner)
    : TCodeScanHighlighter(tkLineEnd, tkSpace, kFilterVbScript, owner) {
  CommentAttri = NewAttribute(kAttrComment, fsItalic);
  IdentifierAttri = NewAttribute(kAttrIdentifier);
  KeyAttri = NewAttribute(kAttrReservedWord, fsBold);
  NumberAttri = NewAttribute(kAttrNumber);
  SpaceAttri = NewAttribute(kAttrSpace);
  StringAttri = NewAttribute(kAttrString);
  SymbolAttri = NewAttribute(kAttrSymbol);
  // The list is indexed by TVBScriptTokenKind, so its order must follow the enum: the null stands
  // for tkLineEnd, and the last entry gives tkUnknown the identifier style.
  SetKindStyles({CommentAttri, IdentifierAttri, KeyAttri, nullptr, NumberAttri, SpaceAttri,
                 StringAttri, SymbolAttri, IdentifierAttri});
  SetRoleAttributes(
      {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri, SymbolAttri});
  FinishConstruction();
}

std::string TCodeVBScriptHighlighter::GetSampleSource() const {
  return "' Syntax highlighting\r\n"
         "function printNumber()\r\n"
         "  number = 12345\r\n"
         "  document.write(\"The number is \" + number)\r\n"
         "  for i = 0 to 10\r\n"
         "    x = x + 1.0\r\n"
         "  next\r\n"
         "end function";
}

std::span<const std::string_view> TCodeVBScriptHighlighter::ReservedWords() {
  return kReservedWords;
}

int TCodeVBScriptHighlighter::IdentifierKindAt(const char* p, int& length) {
  bool tooBig = false;
  const TKeywordBuckets::TEntry* entry = Words().Find(p, length, tooBig);
  return entry ? entry->kind : tkIdentifier;
}

void TCodeVBScriptHighlighter::ScanNextToken() {
  tokenStart_ = run_;
  kScanTable.Run(*this, At());
}

void TCodeVBScriptHighlighter::ScanIdent() {
  int length = 0;
  kind_ = IdentifierKindAt(line_ + run_, length);
  // run_ still stands on the first letter of Rem here, so ScanApostrophe skips the word together
  // with the text after it.
  if (kind_ == tkComment) {  // Rem: the rest of the line is a comment
    ScanApostrophe();
    return;
  }
  run_ += length;
}

void TCodeVBScriptHighlighter::ScanNumber() {
  kind_ = tkNumber;
  ++run_;
  // Signs are not taken in: 1.5e3 is one number, while 1e+5 becomes the number 1e, the symbol +
  // and the number 5.
  for (unsigned char c = At(); (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E';
       c = At())
    ++run_;
}

void TCodeVBScriptHighlighter::ScanApostrophe() {
  kind_ = tkComment;
  ++run_;
  SkipToLineBreak();
}

void TCodeVBScriptHighlighter::ScanQuoted(unsigned char quote) {
  kind_ = tkString;
  // run_ starts on the opening quote, so the loop steps before it compares; otherwise the opening
  // quote would count as the closing one.
  while (!IsLineBreak(At())) {
    ++run_;
    if (At() == quote) break;
  }
  // Steps over the closing quote, but not over the terminating zero, which the next call needs to
  // find the line end.
  if (At() != 0) ++run_;
}

void TCodeVBScriptHighlighter::ScanString() {
  // With three quotes in a row the first two are skipped and the third serves as the opening one,
  // so """a" is a single token. Two quotes alone, the empty string, are closed by the second.
  if (At(1) == '"' && At(2) == '"') run_ += 2;
  ScanQuoted('"');
}

void TCodeVBScriptHighlighter::ScanDate() { ScanQuoted('#'); }

void TCodeVBScriptHighlighter::ScanSymbol() {
  kind_ = tkSymbol;
  ++run_;
}

void TCodeVBScriptHighlighter::ScanLess() {
  kind_ = tkSymbol;
  ++run_;
  if (At() == '=' || At() == '>') ++run_;
}

void TCodeVBScriptHighlighter::ScanGreater() {
  kind_ = tkSymbol;
  ++run_;
  if (At() == '=') ++run_;
}

void TCodeVBScriptHighlighter::ScanUnknown() {
  kind_ = tkIdentifier;
  run_ += CharBytes(line_ + run_);
}
