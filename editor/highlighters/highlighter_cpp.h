#pragma once
// C and C++: case-sensitive keywords, numbers by base and suffix, preprocessor lines, strings
// continued after a backslash, comments, and asm statements and blocks.
#include <span>
#include <string_view>

#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_scanner.h"

class TCodeCppHighlighter : public TCodeScanHighlighter {
 public:
  enum TCppTokenKind {
    tkAsm,
    tkComment,
    tkDirective,
    tkIdentifier,
    tkKey,
    tkLineEnd,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
    tkChar,
    tkFloat,
    tkHex,
    tkOctal
  };
  enum TCppRangeState {
    rsNormal = 0,
    rsBlockComment = 1,
    rsBlockCommentAsm = 2,
    rsBlockCommentAsmBraces = 3,
    rsInAsm = 4,
    rsInAsmBraces = 5,
    rsDirectiveComment = 7,
    rsStringContinued = 10,
    rsDirectiveContinued = 11
  };

  explicit TCodeCppHighlighter(QObject* owner = nullptr);

  static std::string ClassLanguageName() { return kLangCpp; }
  static int ClassCapabilities() { return TCodeScanHighlighter::ClassCapabilities() | 1; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  std::string GetSampleSource() const override;
  // The versions of the installed environment, and its colours of one of them.
  void ListUserSettings(std::vector<std::string>& list) const override;
  bool ApplyUserSettings(int index) override;

  void ScanNextToken() override;
  TRangeState GetRange() const override { return range_; }
  void SetRange(TRangeState value) override { range_ = static_cast<unsigned char>(value); }
  void ResetRange() override { range_ = rsNormal; }

  static std::span<const std::string_view> Keywords();
  // tkKey or tkIdentifier for the identifier at p, and its length.
  static int IdentifierKindAt(const char* p, int& length);

  TCodeHighlighterAttributes* AsmAttri;
  TCodeHighlighterAttributes* CommentAttri;
  TCodeHighlighterAttributes* DirecAttri;
  TCodeHighlighterAttributes* IdentifierAttri;
  TCodeHighlighterAttributes* InvalidAttri;
  TCodeHighlighterAttributes* KeyAttri;
  TCodeHighlighterAttributes* NumberAttri;
  TCodeHighlighterAttributes* FloatAttri;
  TCodeHighlighterAttributes* HexAttri;
  TCodeHighlighterAttributes* OctalAttri;
  TCodeHighlighterAttributes* SpaceAttri;
  TCodeHighlighterAttributes* StringAttri;
  TCodeHighlighterAttributes* CharAttri;
  TCodeHighlighterAttributes* SymbolAttri;

 private:
  friend struct TCppScanTable;

  void ScanIdentifier();
  void ScanNumber();
  void ScanDot();
  void ScanString();
  void ScanStringBody();
  // String text up to the closing quote, a final backslash or the line's end.
  void ScanStringText();
  void ScanCharConstant();
  void ScanDirective();
  void ScanDirectiveBody();
  // Directive text up to a comment, a final backslash or the line's end.
  void ScanDirectiveText();
  void ScanSlash();
  void ScanCommentBody();
  // Comment text up to and including "*/", or to the line's end.
  void ScanCommentText();
  void ScanSemicolon();
  void ScanOpenBrace();
  void ScanCloseBrace();
  void ScanUnknown() { ScanCharAs(tkUnknown); }
  void ScanSymbol() { ScanOperator(""); }
  void ScanOperator(std::string_view second, std::string_view third = "") {
    ScanOperatorAs(tkSymbol, second, third);
  }
  void ScanWithEqual() { ScanOperator("="); }
  void ScanAnd() { ScanOperator("&="); }
  void ScanPlus() { ScanOperator("+="); }
  void ScanMinus() { ScanOperator("-=>"); }
  void ScanColon() { ScanOperator(":"); }
  void ScanBar() { ScanOperator("=|"); }
  void ScanLess() { ScanOperator("<=", "="); }
  void ScanGreater() { ScanOperator(">=", "="); }

  unsigned char range_ = rsNormal;
  bool asmStart_ = false;
};
