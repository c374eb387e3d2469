#pragma once
// Java: case-sensitive reserved words, block, documentation and line comments, string and
// character literals, numbers and the operators up to ">>>=".
#include <span>
#include <string_view>

#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_scanner.h"

class TCodeJavaHighlighter : public TCodeScanHighlighter {
 public:
  enum TJavaTokenKind {
    tkComment,
    tkDocument,
    tkIdentifier,
    tkInvalid,
    tkKey,
    tkLineEnd,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown
  };
  enum TJavaRangeState { rsBlockComment = 1, rsDocComment = 2, rsNormal = 3 };

  explicit TCodeJavaHighlighter(QObject* owner = nullptr);

  static std::string ClassLanguageName() { return kLangJava; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TCharSet GetIdentifierChars() const override;
  std::string GetSampleSource() const override;

  void ScanNextToken() override;
  TRangeState GetRange() const override { return range_; }
  void SetRange(TRangeState value) override { range_ = static_cast<unsigned char>(value); }
  void ResetRange() override { range_ = rsNormal; }

  static std::span<const std::string_view> Keywords();
  // tkKey or tkIdentifier for the identifier at p, and its length.
  static int IdentifierKindAt(const char* p, int& length);

  TCodeHighlighterAttributes* CommentAttri;
  TCodeHighlighterAttributes* DocumentAttri;
  TCodeHighlighterAttributes* IdentifierAttri;
  TCodeHighlighterAttributes* InvalidAttri;
  TCodeHighlighterAttributes* KeyAttri;
  TCodeHighlighterAttributes* NumberAttri;
  TCodeHighlighterAttributes* SpaceAttri;
  TCodeHighlighterAttributes* StringAttri;
  TCodeHighlighterAttributes* SymbolAttri;

 private:
  friend struct TJavaScanTable;

  void ScanIdent();
  void ScanNumber();
  void ScanDot();
  void ScanString();
  void ScanSlash();
  // Comment text up to and including "*/", which ends the comment, or to a line break.
  void ScanCommentText();
  void ScanInvalid();
  void ScanUnknown() { ScanCharAs(tkUnknown); }
  void ScanSymbol() { ScanOperator(""); }
  void ScanOperator(std::string_view second, std::string_view third = "") {
    ScanOperatorAs(tkSymbol, second, third);
  }
  void ScanWithEqual() { ScanOperator("="); }
  void ScanAnd() { ScanOperator("&="); }
  void ScanPlus() { ScanOperator("+="); }
  void ScanMinus() { ScanOperator("-="); }
  void ScanLess() { ScanOperator("<=", "="); }
  void ScanBar() { ScanOperator("|="); }
  void ScanGreater();

  unsigned char range_ = rsNormal;
};
