#pragma once
// VBScript: comments (after an apostrophe or the word Rem), strings, date literals, numbers,
// symbols and case-insensitive reserved words. Nothing spans lines: there is no range state.
#include <span>
#include <string_view>

#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_scanner.h"

class TCodeVBScriptHighlighter : public TCodeScanHighlighter {
 public:
  enum TVBScriptTokenKind {
    tkComment,
    tkIdentifier,
    tkKey,
    tkLineEnd,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown
  };

  explicit TCodeVBScriptHighlighter(QObject* owner = nullptr);

  static std::string ClassLanguageName() { return kLangVbScript; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  std::string GetSampleSource() const override;

  void ScanNextToken() override;

  // The reserved words, Rem included, for tests.
  static std::span<const std::string_view> ReservedWords();
  // tkKey, tkComment (Rem) or tkIdentifier for the name at p, and its length.
  static int IdentifierKindAt(const char* p, int& length);

  TCodeHighlighterAttributes* CommentAttri;
  TCodeHighlighterAttributes* IdentifierAttri;
  TCodeHighlighterAttributes* KeyAttri;
  TCodeHighlighterAttributes* NumberAttri;
  TCodeHighlighterAttributes* SpaceAttri;
  TCodeHighlighterAttributes* StringAttri;
  TCodeHighlighterAttributes* SymbolAttri;

 private:
  friend struct TVBScriptScanTable;

  void ScanIdent();
  void ScanNumber();
  void ScanApostrophe();
  // A string closed by quote (the opening one excluded).
  void ScanQuoted(unsigned char quote);
  void ScanString();
  void ScanDate();
  void ScanSymbol();
  void ScanLess();
  void ScanGreater();
  void ScanUnknown();
};
