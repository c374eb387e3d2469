/*
 * Holds the parts of line scanning that do not depend on the language. BeginLine puts the scan at
 * the start of a line and fetches the first token through the virtual ScanNextToken; the derived
 * class picks a scanning procedure, which sets kind_ and moves run_. Afterwards kind_ is the index
 * by which GetTokenStyle finds the attribute.
 */
#include "editor/highlighters/highlighter_scanner.h"

namespace {

bool IsBlank(unsigned char c, bool tabCounts) {
  return c != 0 && c <= 32 && c != '\n' && c != '\r' && (tabCounts || c != '\t');
}

}  // namespace

// kind_ starts as the line-end kind, so AtLineEnd() is true until a line is begun.
TCodeScanHighlighter::TCodeScanHighlighter(int lineEndKind, int spaceKind, const char* filter,
                                           QObject* owner)
    : TCodeCustomHighlighter(owner),
      kind_(lineEndKind),
      lineEndKind_(lineEndKind),
      spaceKind_(spaceKind),
      filter_(filter) {}

// Keeps the pointer, not a copy: the text must end in 0 and outlive the reading of its tokens. Any
// range has to be restored before this call, since the first token is scanned here.
void TCodeScanHighlighter::BeginLine(const char* line, int lineIndex) {
  line_ = line;
  run_ = 0;
  lineIndex_ = lineIndex;
  ScanNextToken();
}

TCodeHighlighterAttributes* TCodeScanHighlighter::GetTokenStyle() const {
  if (kind_ < 0 || kind_ >= static_cast<int>(kindStyles_.size())) return nullptr;
  return kindStyles_[static_cast<size_t>(kind_)];
}

TCodeHighlighterAttributes* TCodeScanHighlighter::GetRoleAttribute(int role) const {
  if (role < 0 || role >= static_cast<int>(roleStyles_.size())) return nullptr;
  return roleStyles_[static_cast<size_t>(role)];
}

TCodeHighlighterAttributes* TCodeScanHighlighter::NewAttribute(const char* name,
                                                               TFontStyles style,
                                                               TColor foreground) {
  auto attribute = std::make_unique<TCodeHighlighterAttributes>(name);
  attribute->SetStyle(style);
  attribute->SetForeground(foreground);
  return AddAttribute(std::move(attribute));
}

void TCodeScanHighlighter::SetKindStyles(std::vector<TCodeHighlighterAttributes*> styles) {
  kindStyles_ = std::move(styles);
}

// Belongs at the end of a derived constructor, once its attributes have been created.
void TCodeScanHighlighter::FinishConstruction() {
  SetAttributesOnChange();
  SetDefaultFilter(filter_);
}

void TCodeScanHighlighter::ScanLF() {
  kind_ = spaceKind_;
  ++run_;
}

void TCodeScanHighlighter::ScanCR() {
  kind_ = spaceKind_;
  ++run_;
  // CR LF counts as one break and gives one token.
  if (At() == '\n') ++run_;
}

void TCodeScanHighlighter::ScanSpaceRun() {
  kind_ = spaceKind_;
  ++run_;
  while (IsBlank(At(), true)) ++run_;
}

void TCodeScanHighlighter::ScanCharAs(int kind) {
  kind_ = kind;
  run_ += CharBytes(line_ + run_);
}

void TCodeScanHighlighter::ScanOperatorAs(int kind, std::string_view second,
                                          std::string_view third) {
  kind_ = kind;
  const unsigned char first = At();
  ++run_;
  if (At() == 0 || second.find(static_cast<char>(At())) == std::string_view::npos) return;
  // Only a repeated character may take a third one: "<<=" is one token, while "<==" stops after
  // "<=".
  const bool repeated = At() == first;
  ++run_;
  if (repeated && At() != 0 && third.find(static_cast<char>(At())) != std::string_view::npos)
    ++run_;
}

bool TCodeScanHighlighter::SkipPastCommentEnd() {
  for (; !IsLineBreak(At()); ++run_) {
    if (At() == '*' && At(1) == '/') {
      run_ += 2;
      return true;
    }
  }
  return false;
}

void TCodeScanHighlighter::ScanSpaceTabApart() {
  kind_ = spaceKind_;
  ++run_;
  while (IsBlank(At(), false)) ++run_;
}
