#pragma once
// The base of the table-driven language highlighters: the scanner state of one line, the
// contract calls that only read it, the mapping of token kinds to attributes, and the scanning
// procedures every language shares (line end, line breaks, white space).
#include <array>
#include <string_view>
#include <vector>

#include "editor/highlighters/highlighter.h"
#include "editor/highlighters/highlighter_tables.h"

class TCodeScanHighlighter : public TCodeCustomHighlighter {
  template <class>
  friend class TCharScanTable;

 public:
  void BeginLine(const char* line, int lineIndex) override;
  bool AtLineEnd() const override { return kind_ == lineEndKind_; }
  std::string_view GetTokenText() const override {
    return std::string_view(line_ + tokenStart_, static_cast<size_t>(run_ - tokenStart_));
  }
  int GetTokenStart() const override { return tokenStart_; }
  TCodeHighlighterAttributes* GetTokenStyle() const override;
  int GetTokenKindCode() const override { return kind_; }
  bool IsDefaultFilterStored() const override { return GetDefaultFilter() != filter_; }
  TCodeHighlighterAttributes* GetRoleAttribute(int role) const override;
  TCharSet GetIdentifierChars() const override { return LatinAndOtherIdentifierChars(); }

 protected:
  // lineEndKind and spaceKind are the language's token kinds; filter its file-dialog filter.
  TCodeScanHighlighter(int lineEndKind, int spaceKind, const char* filter, QObject* owner);

  // Creates an attribute, adds it and returns it.
  TCodeHighlighterAttributes* NewAttribute(const char* name, TFontStyles style = 0,
                                           TColor foreground = clNone);
  // The attribute of each token kind, by kind; nullptr for a kind without one.
  void SetKindStyles(std::vector<TCodeHighlighterAttributes*> styles);
  // The attributes of the roles comment, identifier, keyword, string, whitespace and symbol.
  void SetRoleAttributes(const std::array<TCodeHighlighterAttributes*, 6>& roles) {
    roleStyles_ = roles;
  }
  // Binds the attributes' changes and records their defaults; then sets the filter.
  void FinishConstruction();

  unsigned char At(int offset = 0) const {
    return static_cast<unsigned char>(line_[run_ + offset]);
  }
  static bool IsLineBreak(unsigned char c) { return c == 0 || c == '\n' || c == '\r'; }
  // Moves on to the first of 0, LF or CR.
  void SkipToLineBreak() {
    while (!IsLineBreak(At())) ++run_;
  }

  void ScanNull() { kind_ = lineEndKind_; }
  void ScanLF();
  void ScanCR();
  // White space: the run of 1-9, 11, 12, 14-32.
  void ScanSpaceRun();
  // White space: the first character and the following 1-8, 11, 12, 14-32 (a tab starts anew).
  void ScanSpaceTabApart();
  // The character at the scan position as a token of kind, with the next one when it leads a
  // double-byte character.
  void ScanCharAs(int kind);
  // A symbol token of kind: the character at the scan position, with the next one when it is in
  // second, and a third one from third when the second repeats the first ("<<=").
  void ScanOperatorAs(int kind, std::string_view second, std::string_view third = "");
  // Moves past the first "*/" (true) or to the first line break (false).
  bool SkipPastCommentEnd();

  const char* line_ = "";
  int run_ = 0;
  int tokenStart_ = 0;
  int lineIndex_ = 0;
  int kind_ = 0;

 private:
  int lineEndKind_;
  int spaceKind_;
  const char* filter_;
  std::vector<TCodeHighlighterAttributes*> kindStyles_;
  std::array<TCodeHighlighterAttributes*, 6> roleStyles_{};
};
