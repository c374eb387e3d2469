#pragma once
// Object Pascal: keywords by dialect version and clause, comments, directives, asm blocks,
// strings, characters and numbers.
#include <span>
#include <string_view>

#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_scanner.h"

enum TDelphiVersion {
  dvDelphi1,
  dvDelphi2,
  dvDelphi3,
  dvDelphi4,
  dvDelphi5,
  dvDelphi6,
  dvDelphi7,
  dvDelphi8,
  dvDelphi2005
};

class TCodePasHighlighter : public TCodeScanHighlighter {
 public:
  enum TPasTokenKind {
    tkAsm,
    tkComment,
    tkIdentifier,
    tkKey,
    tkLineEnd,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
    tkFloat,
    tkHex,
    tkDirective,
    tkChar
  };
  enum TPasRangeState {
    rsParenComment = 1,
    rsParenCommentAsm,
    rsInAsm,
    rsBraceComment,
    rsBraceCommentAsm,
    rsPropertyClause,
    rsExportsClause,
    rsDirective,
    rsDirectiveAsm,
    rsNormal
  };
  // When a keyword counts: always, from a version on, in package sources or in a clause.
  enum TKeywordCondition {
    kcAlways,
    kcDelphi2,
    kcDelphi3,
    kcDelphi4,
    kcDelphi6,
    kcDelphi8,
    kcPackage,
    kcProperty,
    kcPropertyDelphi3,
    kcPropertyDelphi4,
    kcPropertyOrExports,
    kcExports
  };
  struct TKeyword {
    std::string_view word;
    TKeywordCondition condition;
  };

  explicit TCodePasHighlighter(QObject* owner = nullptr);

  static std::string ClassLanguageName() { return kLangPascal; }
  static int ClassCapabilities() { return TCodeScanHighlighter::ClassCapabilities() | 1; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  std::string GetSampleSource() const override;
  // The versions of the installed environment, and its colours of one of them.
  void ListUserSettings(std::vector<std::string>& list) const override;
  bool ApplyUserSettings(int index) override;

  TDelphiVersion DelphiVersion() const { return version_; }
  // Below the third version there are no package sources: each setter adjusts the other and
  // notifies the attribute listeners when it changed anything.
  void SetDelphiVersion(TDelphiVersion value);
  bool PackageSource() const { return packageSource_; }
  void SetPackageSource(bool value);

  void ScanNextToken() override;
  TRangeState GetRange() const override { return range_; }
  void SetRange(TRangeState value) override { range_ = static_cast<unsigned char>(value); }
  void ResetRange() override { range_ = rsNormal; }

  static std::span<const TKeyword> Keywords();
  // tkKey or tkIdentifier for the word at p in the current state and settings, with the length
  // the keywords compare (the letters, and one more when a digit or "_" follows them).
  int IdentifierKindAt(const char* p, int& length) const;

  TCodeHighlighterAttributes* AsmAttri;
  TCodeHighlighterAttributes* CommentAttri;
  TCodeHighlighterAttributes* DirectiveAttri;
  TCodeHighlighterAttributes* IdentifierAttri;
  TCodeHighlighterAttributes* KeyAttri;
  TCodeHighlighterAttributes* NumberAttri;
  TCodeHighlighterAttributes* FloatAttri;
  TCodeHighlighterAttributes* HexAttri;
  TCodeHighlighterAttributes* SpaceAttri;
  TCodeHighlighterAttributes* StringAttri;
  TCodeHighlighterAttributes* CharAttri;
  TCodeHighlighterAttributes* SymbolAttri;

 private:
  friend struct TPasScanTable;

  bool Holds(TKeywordCondition condition) const;
  void ScanIdentifier();
  void ScanNumber();
  void ScanHex();
  void ScanChar();
  void ScanString();
  void ScanBrace();
  void ScanBraceBody();
  void ScanParen();
  void ScanParenBody();
  void ScanSlash();
  void ScanSemicolon();
  void ScanUnknown() { ScanCharAs(tkUnknown); }
  void ScanSymbol() { ScanOperator(""); }
  void ScanOperator(std::string_view followers) { ScanOperatorAs(tkSymbol, followers); }
  void ScanWithEqual() { ScanOperator("="); }
  void ScanLess() { ScanOperator("=>"); }
  void ScanDot() { ScanOperator(")."); }
  void ScanAt() { ScanOperator("@"); }

  TDelphiVersion version_ = dvDelphi2005;
  bool packageSource_ = true;
  unsigned char range_ = rsNormal;
  bool asmStart_ = false;
};
