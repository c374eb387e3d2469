#pragma once
// JavaScript: comments, strings, numbers, symbols and three case-sensitive word lists (reserved
// words, built-in and browser names, event handlers).
#include <span>
#include <string_view>

#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_scanner.h"

class TCodeJScriptHighlighter : public TCodeScanHighlighter {
 public:
  enum TJScriptTokenKind {
    tkComment,
    tkIdentifier,
    tkKey,
    tkLineEnd,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
    tkNonReservedKey,
    tkEvent
  };
  enum TJScriptRangeState { rsNormal, rsBlockComment };

  explicit TCodeJScriptHighlighter(QObject* owner = nullptr);

  static std::string ClassLanguageName() { return kLangJavaScript; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  std::string GetSampleSource() const override;

  void ScanNextToken() override;
  TRangeState GetRange() const override { return range_; }
  void SetRange(TRangeState value) override { range_ = static_cast<unsigned char>(value); }
  void ResetRange() override { range_ = rsNormal; }

  // The word lists, for tests.
  static std::span<const std::string_view> ReservedWords();
  static std::span<const std::string_view> NonReservedWords();
  static std::span<const std::string_view> EventNames();
  // The kind of the name at p (one of the lists' kinds or tkIdentifier) and its length.
  static int IdentifierKindAt(const char* p, int& length);

  TCodeHighlighterAttributes* CommentAttri;
  TCodeHighlighterAttributes* IdentifierAttri;
  TCodeHighlighterAttributes* KeyAttri;
  TCodeHighlighterAttributes* NonReservedKeyAttri;
  TCodeHighlighterAttributes* EventAttri;
  TCodeHighlighterAttributes* NumberAttri;
  TCodeHighlighterAttributes* SpaceAttri;
  TCodeHighlighterAttributes* StringAttri;
  TCodeHighlighterAttributes* SymbolAttri;

 private:
  friend struct TJScriptScanTable;

  void ScanIdent();
  void ScanNumber();
  void ScanString();
  void ScanSlash();
  void ScanBlockComment();
  // Comment text up to and including "*/", which ends the comment, or to a line break.
  void ScanCommentText();
  void ScanUnknown();
  void ScanSymbol();
  // A symbol of the character at the scan position, two characters long when the next one is
  // one of followers.
  void ScanOperator(std::string_view followers);
  void ScanAnd() { ScanOperator("&="); }
  void ScanBar() { ScanOperator("|="); }
  void ScanPlus() { ScanOperator("+="); }
  void ScanMinus() { ScanOperator("-=>"); }
  void ScanStarOrPercent() { ScanOperator("="); }
  void ScanDot();

  unsigned char range_ = rsNormal;
};
