#pragma once
// Perl: one case-sensitive table of reserved words, word operators, pragmas and special
// variables; operators, strings, numbers and "#" comments. Every line scans on its own.
#include <span>
#include <string_view>

#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_scanner.h"

class TCodePerlHighlighter : public TCodeScanHighlighter {
 public:
  enum TPerlTokenKind {
    tkComment,
    tkIdentifier,
    tkKey,
    tkLineEnd,
    tkNumber,
    tkOperator,
    tkPragma,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
    tkVariable
  };
  struct TWord {
    std::string_view word;
    TPerlTokenKind kind;
  };

  explicit TCodePerlHighlighter(QObject* owner = nullptr);

  static std::string ClassLanguageName() { return kLangPerl; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TCharSet GetIdentifierChars() const override;
  std::string GetSampleSource() const override;

  void ScanNextToken() override;

  static std::span<const TWord> Words();
  // The kind of the word at p (a listed word's kind or tkIdentifier) and its length.
  static int IdentifierKindAt(const char* p, int& length);

  TCodeHighlighterAttributes* CommentAttri;
  TCodeHighlighterAttributes* IdentifierAttri;
  TCodeHighlighterAttributes* InvalidAttri;
  TCodeHighlighterAttributes* KeyAttri;
  TCodeHighlighterAttributes* NumberAttri;
  TCodeHighlighterAttributes* OperatorAttri;
  TCodeHighlighterAttributes* PragmaAttri;
  TCodeHighlighterAttributes* SpaceAttri;
  TCodeHighlighterAttributes* StringAttri;
  TCodeHighlighterAttributes* SymbolAttri;
  TCodeHighlighterAttributes* VariableAttri;

 private:
  friend struct TPerlScanTable;

  void ScanWord();
  void ScanNumber();
  void ScanComment();
  void ScanDoubleQuoted();
  void ScanSingleQuoted();
  void ScanUnknown() { ScanCharAs(tkUnknown); }
  // The longest of forms (each starting with the character at the scan position) that
  // follows, else the character alone.
  void ScanSymbol(std::initializer_list<std::string_view> forms = {});
  void ScanAnd() { ScanSymbol({"&&=", "&&", "&="}); }
  void ScanStar() { ScanSymbol({"**=", "**", "*="}); }
  void ScanPlus() { ScanSymbol({"++", "+="}); }
  void ScanMinus() { ScanSymbol({"--", "-=", "->"}); }
  void ScanNot() { ScanSymbol({"!=", "!~"}); }
  void ScanSlash() { ScanSymbol({"/="}); }
  void ScanColon() { ScanSymbol({"::"}); }
  void ScanLess() { ScanSymbol({"<=>", "<<=", "<=", "<<"}); }
  void ScanEqual() { ScanSymbol({"==", "=>", "=~"}); }
  void ScanGreater() { ScanSymbol({">>=", ">=", ">>"}); }
  void ScanCaret() { ScanSymbol({"^="}); }
  void ScanBar() { ScanSymbol({"||=", "||", "|="}); }
  void ScanSingle() { ScanSymbol(); }
};
