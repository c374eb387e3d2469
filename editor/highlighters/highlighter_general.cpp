/*
 * Splits a line of text into tokens for a language whose keywords, comment styles, string
 * delimiter and "#" handling are set at run time. ScanNextToken marks the token's start, then goes
 * on with an open block comment, scans a string, or picks a Scan method from kScanTable by the
 * byte at run_; that method sets kind_ and moves run_ past the token. range_ carries an unclosed
 * block comment into the next line. Assigned and loaded keywords both pass through StoreKeyWords,
 * whose order IsKeyword's binary search depends on.
 */
#include "editor/highlighters/highlighter_general.h"

#include <algorithm>

#include "editor/highlighters/highlighter_tables.h"
#include "platform/text/wintext.h"

namespace {

using H = TCodeGeneralHighlighter;

bool IsWordChar(unsigned char c) { return NameChars()[c]; }

bool KeywordLess(const std::string& a, const std::string& b) {
  return wintext::CompareText(a, b) < 0;
}

// CR and LF each end a word and empty stretches are dropped, so any mix of line breaks works. For
// "A\r\nB", A ends at 1, the stretch between CR and LF is empty, and B starts at 3.
std::vector<std::string> SplitKeywordText(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// The last word gets a line break too; SplitKeywordText reads that back without an extra empty
// word.
std::string JoinKeywords(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + "\r\n";
  return text;
}

}  // namespace

struct TGeneralScanTable : TCharScanTable<H> {
  TGeneralScanTable() {
    // The ranges overlap and narrow as they go: 1 to 32 lies inside 0 to 255, and LF and CR lie
    // inside 1 to 32. The broad entries must stay ahead of the narrow ones.
    Set(0, 255, &H::ScanOther);
    Set(0, 0, &H::ScanNull);
    Set(1, 32, &H::ScanSpaceRun);
    Set(10, 10, &H::ScanLF);
    Set(13, 13, &H::ScanCR);
    Set("#", &H::ScanHash);
    Set("$", &H::ScanDollar);
    Set("(", &H::ScanRoundOpen);
    Set("/", &H::ScanSlash);
    Set('0', '9', &H::ScanNumber);
    Set(";", &H::ScanSemicolon);
    Set('A', 'Z', &H::ScanWord);
    Set('a', 'z', &H::ScanWord);
    Set("_", &H::ScanWord);
    Set(kFirstOtherByte, 255, &H::ScanWord);
    Set("{", &H::ScanBraceOpen);
  }
};

namespace {
const TGeneralScanTable kScanTable;
}

TCodeGeneralHighlighter::TCodeGeneralHighlighter(QObject* owner)
    : TCodeCommonScanHighlighter(tkLineEnd, tkSpace, "", owner),
      identifierChars_(TCodeCustomHighlighter::GetIdentifierChars()) {
  PreprocessorAttri = NewAttribute(kAttrPreprocessor);
  // The list is positional and follows TGeneralTokenKind: nullptr stands at tkLineEnd, and
  // tkUnknown shares the symbol style. A new token kind needs an entry at the same place here.
  SetKindStyles({CommentAttri, IdentifierAttri, KeyAttri, nullptr, NumberAttri,
                 PreprocessorAttri, SpaceAttri, StringAttri, SymbolAttri, SymbolAttri});
  FinishConstruction();
}

// std::unique removes only neighbours, so the sort has to come first. Because the sort is stable,
// the first of several spellings that differ only in case is the one kept.
void TCodeGeneralHighlighter::StoreKeyWords(std::vector<std::string> words) {
  std::stable_sort(words.begin(), words.end(), KeywordLess);
  words.erase(std::unique(words.begin(), words.end(),
                          [](const std::string& a, const std::string& b) {
                            return wintext::SameText(a, b);
                          }),
              words.end());
  keywords_ = std::move(words);
}

void TCodeGeneralHighlighter::SetKeyWords(const std::vector<std::string>& list) {
  std::vector<std::string> upper;
  upper.reserve(list.size());
  for (const std::string& word : list) upper.push_back(wintext::UpperCase(word));
  StoreKeyWords(std::move(upper));
  NotifyAttributeChange();
}

bool TCodeGeneralHighlighter::IsKeyword(std::string_view word) const {
  // The search must compare exactly as KeywordLess does. It returns the first entry not less than
  // word, which may be another keyword: with BEGIN and END stored, "do" lands on END, and the
  // SameText test rejects it.
  auto it = std::lower_bound(keywords_.begin(), keywords_.end(), word,
                             [](const std::string& entry, std::string_view w) {
                               return wintext::CompareText(entry, w) < 0;
                             });
  return it != keywords_.end() && wintext::SameText(*it, word);
}

void TCodeGeneralHighlighter::SetComments(TCommentStyles styles) {
  if (styles == comments_) return;
  comments_ = styles;
  NotifyAttributeChange();
}

void TCodeGeneralHighlighter::SetDetectPreprocessor(bool value) {
  if (value == detectPreprocessor_) return;
  detectPreprocessor_ = value;
  NotifyAttributeChange();
}

std::string TCodeGeneralHighlighter::IdentifierCharsText() const {
  std::string text;
  // Once characters beyond ASCII were given, all bytes from 0x80 up are set, so they are left out
  // here and the text as given is appended instead.
  for (int c = 1; c < 256; ++c)
    if (identifierChars_[static_cast<size_t>(c)] && (c < 0x80 || otherIdentifierChars_.empty()))
      text += static_cast<char>(c);
  return text + otherIdentifierChars_;
}

// A character beyond ASCII in the list makes every byte beyond ASCII an identifier's: a byte
// table cannot tell one such character from another (see LatinAndOtherIdentifierChars).
void TCodeGeneralHighlighter::SetIdentifierChars(std::string_view chars) {
  identifierChars_.reset();
  otherIdentifierChars_.clear();
  TCharSet breaks = WordBreakChars();
  for (unsigned char c : chars) {
    if (c >= 0x80) {
      otherIdentifierChars_ += static_cast<char>(c);
      continue;
    }
    identifierChars_[c] = true;
    breaks[c] = false;
  }
  for (int c = 0x80; c < 256 && !otherIdentifierChars_.empty(); ++c) {
    identifierChars_[static_cast<size_t>(c)] = true;
    breaks[static_cast<size_t>(c)] = false;
  }
  SetWordBreakChars(breaks);
}

bool TCodeGeneralHighlighter::LoadFromRegistry(RegRoot root, std::string_view key) {
  {
    TRegistry registry(root);
    if (!registry.OpenKeyReadOnly(key)) return false;
    if (registry.ValueExists("KeyWords"))
      StoreKeyWords(SplitKeywordText(registry.ReadString("KeyWords")));
  }
  return TCodeScanHighlighter::LoadFromRegistry(root, key);
}

bool TCodeGeneralHighlighter::SaveToRegistry(RegRoot root, std::string_view key) {
  {
    TRegistry registry(root);
    if (!registry.OpenKey(key, true)) return false;
    registry.WriteString("KeyWords", JoinKeywords(keywords_));
  }
  return TCodeScanHighlighter::SaveToRegistry(root, key);
}

void TCodeGeneralHighlighter::Dispatch() { kScanTable.Run(*this, At()); }

void TCodeGeneralHighlighter::ScanNextToken() {
  tokenStart_ = run_;
  switch (range_) {
    case rsAnsiComment:
    case rsPasComment:
    case rsCComment:
      // A line break inside an open comment still goes through the table, so it gets its own token
      // while range_ stays open for the next line.
      if (IsLineBreak(At())) {
        Dispatch();
        return;
      }
      kind_ = tkComment;
      ScanCommentTo(range_ == rsAnsiComment ? "*)" : range_ == rsPasComment ? "}" : "*/");
      return;
    default:
      // The delimiter is tested ahead of the table because it varies per object, while kScanTable
      // is constant and shared by all of them.
      if (At() == static_cast<unsigned char>(delimiter_))
        ScanString();
      else
        Dispatch();
  }
}

// The caller sets range_ and steps over the opener first. In "(* a *) b" the search starts at 2,
// finds the closer 3 further on, and run_ becomes 2 + 3 + 2 = 7. Without a closer the rest of the
// line is taken and range_ stays as it was, which continues the comment on the next line.
void TCodeGeneralHighlighter::ScanCommentTo(std::string_view closer) {
  const std::string_view rest(line_ + run_);
  const size_t end = rest.find(closer);
  if (end == std::string_view::npos) {
    run_ += static_cast<int>(rest.size());
    return;
  }
  run_ += static_cast<int>(end + closer.size());
  range_ = rsUnknown;
}

void TCodeGeneralHighlighter::ScanCommentToLineEnd() {
  kind_ = tkComment;
  while (At() != 0) ++run_;
}

void TCodeGeneralHighlighter::ScanSymbol(int length) {
  kind_ = tkSymbol;
  run_ += length;
}

// With preprocessor detection the rest of the line is one token, wherever the "#" stands.
// Otherwise "#" and its digits, as in "#13", count as string text.
void TCodeGeneralHighlighter::ScanHash() {
  if (detectPreprocessor_) {
    kind_ = tkPreprocessor;
    while (At() != 0) ++run_;
    return;
  }
  kind_ = tkString;
  ++run_;
  while (IsDigit(At())) ++run_;
}

void TCodeGeneralHighlighter::ScanDollar() {
  kind_ = tkNumber;
  ++run_;
  while (IsHexDigit(At())) ++run_;
}

void TCodeGeneralHighlighter::ScanRoundOpen() {
  if (!(comments_ & csAnsiStyle)) return ScanSymbol(1);
  if (At(1) == '.') return ScanSymbol(2);
  if (At(1) != '*') return ScanSymbol(1);
  // range_ is set before ScanCommentTo, which resets it when the closer is on this line; set
  // afterwards, it would leave a closed comment open. Skipping both opener characters keeps "(*)"
  // from closing itself.
  range_ = rsAnsiComment;
  kind_ = tkComment;
  run_ += 2;
  ScanCommentTo("*)");
}

void TCodeGeneralHighlighter::ScanSlash() {
  if (At(1) == '*' && (comments_ & csCStyle)) {
    range_ = rsCComment;
    kind_ = tkComment;
    run_ += 2;
    ScanCommentTo("*/");
  } else if (At(1) == '/' && (comments_ & csCPPStyle)) {
    ScanCommentToLineEnd();
  } else {
    ScanSymbol(1);
  }
}

void TCodeGeneralHighlighter::ScanNumber() {
  kind_ = tkNumber;
  ++run_;
  for (;;) {
    const unsigned char c = At();
    // A point belongs to the number unless a second one follows, so "1.5" is one token while
    // "1..5" stops after the 1.
    if (IsDigit(c) || c == 'e' || c == 'E' || (c == '.' && At(1) != '.')) {
      ++run_;
    } else if (c == 'x') {
      ++run_;
      while (IsHexDigit(At())) ++run_;
      return;
    } else {
      return;
    }
  }
}

void TCodeGeneralHighlighter::ScanSemicolon() {
  if (comments_ & (csAsmStyle | csBasStyle))
    ScanCommentToLineEnd();
  else
    ScanSymbol(1);
}

// run_ moves only over word characters, so every byte the table sends here must be one, or the
// token would be empty.
void TCodeGeneralHighlighter::ScanWord() {
  const int start = run_;
  while (IsWordChar(At())) ++run_;
  kind_ = IsKeyword(std::string_view(line_ + start, static_cast<size_t>(run_ - start)))
              ? tkKey
              : tkIdentifier;
}

void TCodeGeneralHighlighter::ScanBraceOpen() {
  if (!(comments_ & csPasStyle)) return ScanSymbol(1);
  range_ = rsPasComment;
  kind_ = tkComment;
  ++run_;
  ScanCommentTo("}");
}

void TCodeGeneralHighlighter::ScanString() {
  kind_ = tkString;
  const unsigned char delimiter = static_cast<unsigned char>(delimiter_);
  ++run_;
  // Two delimiters right after the opening one are taken as content, so '''a' is one token of five
  // characters, while '' ends at once with two. An unclosed string stops at the line's end and
  // leaves range_ alone.
  if (At() == delimiter && At(1) == delimiter) run_ += 2;
  while (At() != 0 && At() != delimiter) ++run_;
  if (At() == delimiter) ++run_;
}

void TCodeGeneralHighlighter::ScanOther() {
  kind_ = tkUnknown;
  run_ += CharBytes(line_ + run_);
}
