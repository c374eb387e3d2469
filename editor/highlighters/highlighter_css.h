#pragma once
// Cascading style sheets: selectors, known and undefined property names, values, colour codes,
// numbers, strings, symbols and comments.
#include <string_view>

#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_hashentries.h"
#include "editor/highlighters/highlighter_scanner.h"

class TCodeCssHighlighter : public TCodeScanHighlighter {
 public:
  enum TCssTokenKind {
    tkComment,
    tkProperty,
    tkKey,
    tkLineEnd,
    tkSpace,
    tkString,
    tkSymbol,
    tkText,
    tkUndefProperty,
    tkValue,
    tkColor,
    tkNumber
  };
  // The position in the style sheet. A comment keeps the state it returns to: 0 (opened in
  // the selector part), 6, 7 and 8 (opened in rsRule, rsAfterSemicolon and rsValue).
  enum TCssRangeState {
    rsCommentInSelector = 0,
    rsRule = 2,
    rsSelector = 3,
    rsAfterSemicolon = 4,
    rsValue = 5,
    rsCommentInRule = 6,
    rsCommentAfterSemicolon = 7,
    rsCommentInValue = 8
  };

  explicit TCodeCssHighlighter(QObject* owner = nullptr);

  static std::string ClassLanguageName() { return kLangCss; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TCharSet GetIdentifierChars() const override;
  std::string GetSampleSource() const override;

  void ScanNextToken() override;
  TRangeState GetRange() const override { return range_; }
  void SetRange(TRangeState value) override { range_ = static_cast<int>(value); }
  void ResetRange() override { range_ = rsSelector; }

  // The property names as one list; tkProperty or tkUndefProperty for the word at p.
  static std::string_view PropertyNames();
  int PropertyKindAt(const char* p) const;

  TCodeHighlighterAttributes* CommentAttri;
  TCodeHighlighterAttributes* PropertyAttri;
  TCodeHighlighterAttributes* KeyAttri;
  TCodeHighlighterAttributes* UndefPropertyAttri;
  TCodeHighlighterAttributes* SpaceAttri;
  TCodeHighlighterAttributes* ColorAttri;
  TCodeHighlighterAttributes* NumberAttri;
  TCodeHighlighterAttributes* StringAttri;
  TCodeHighlighterAttributes* SymbolAttri;
  TCodeHighlighterAttributes* TextAttri;
  TCodeHighlighterAttributes* ValueAttri;

 private:
  friend struct TCssScanTable;

  void Dispatch();
  void ScanSelector();
  void ScanBrace();
  void ScanSymbol();
  void ScanSlash();
  void ScanNumber();
  void ScanColor();
  void ScanString();
  void ScanOther();
  // Comment text up to and including "*/", which ends the comment, or to the line's end.
  void ScanCommentText();

  TCodeHashEntryList properties_;
  int range_ = rsSelector;
};
