/*
 * Declares a scanner that is driven line by line: restore the state with SetRange or ResetRange,
 * begin the line, call ScanNextToken until the line end, and keep GetRange for the line after. The
 * private Scan methods are reached through a table of method pointers filled by TPHPScanTable,
 * which is why that struct is a friend.
 */
#pragma once
// PHP: comments ("//", "#" and block comments over lines), strings in either quote over lines,
// variables (also those embedded in double-quoted strings), numbers, operators and reserved
// words without regard to case. The markers of a PHP block in a page are not its business.
#include <span>
#include <string_view>

#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_common.h"

class TCodePHPHighlighter : public TCodeCommonScanHighlighter {
 public:
  // The values index the style list built in the constructor, so a new or moved kind needs the
  // same change there.
  enum TPHPTokenKind {
    tkComment,
    tkIdentifier,
    tkKey,
    tkLineEnd,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
    tkVariable
  };
  enum TPHPRangeState {
    rsNormal,
    rsSingleQuoted,
    rsDoubleQuoted,
    rsBlockComment,
    rsStringVariable
  };

  explicit TCodePHPHighlighter(QObject* owner = nullptr);

  static std::string ClassLanguageName() { return kLangPhp; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  std::string GetSampleSource() const override;

  void ScanNextToken() override;
  TRangeState GetRange() const override { return range_; }
  // Takes the value unchecked; ScanNextToken turns one that is no known state into rsNormal.
  void SetRange(TRangeState value) override { range_ = static_cast<unsigned char>(value); }
  void ResetRange() override { range_ = rsNormal; }

  static std::span<const std::string_view> ReservedWords();
  static int IdentifierKindAt(const char* p, int& length);

  TCodeHighlighterAttributes* VariableAttri;

 private:
  friend struct TPHPScanTable;

  void Dispatch();
  void ScanIdent();
  void ScanNumber();
  void ScanVariable();
  void ScanSingleQuote() { OpenString(rsSingleQuoted); }
  void ScanDoubleQuote() { OpenString(rsDoubleQuoted); }
  void OpenString(TPHPRangeState range);
  void ScanSlash();
  void ScanHashComment();
  void ScanBlockComment();
  void ScanCommentText();
  void ScanStringBody();
  void ScanStringVariable();
  void ScanBracedVariable();
  void ScanVariableTail();
  bool IsEscaped(int position) const;
  void ScanUnknown();
  void ScanSingleSymbol();
  void ScanOperator(std::string_view followers);
  void ScanAnd() { ScanOperator("&="); }
  void ScanEquals() { ScanOperator("=>"); }
  void ScanGreater() { ScanOperator("=>"); }
  void ScanLess();
  void ScanMinus() { ScanOperator("-=>"); }
  void ScanPlus() { ScanOperator("+="); }
  void ScanBar() { ScanOperator("|="); }
  void ScanAssignOperator() { ScanOperator("="); }

  // BeginLine does not reset it, because a string or comment left open must carry over to the next
  // line.
  unsigned char range_ = rsNormal;
};
