#pragma once
// A highlighter configured by its host: a keyword list, the comment styles that count, whether
// "#" starts a preprocessor line, and the quote character of strings.
#include <string>
#include <string_view>
#include <vector>

#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_common.h"

enum TCommentStyle {
  csAnsiStyle = 1,  // (* ... *)
  csPasStyle = 2,   // { ... }
  csCStyle = 4,     // /* ... */
  csAsmStyle = 8,   // ; to the line's end
  csBasStyle = 16,  // ; to the line's end
  csCPPStyle = 32,  // // to the line's end
};
using TCommentStyles = int;

enum TStringDelim { sdSingleQuote, sdDoubleQuote };

class TCodeGeneralHighlighter : public TCodeCommonScanHighlighter {
 public:
  enum TGeneralTokenKind {
    tkComment,
    tkIdentifier,
    tkKey,
    tkLineEnd,
    tkNumber,
    tkPreprocessor,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown
  };
  enum TGeneralRangeState { rsAnsiComment = 1, rsPasComment, rsCComment, rsUnknown };

  explicit TCodeGeneralHighlighter(QObject* owner = nullptr);

  static std::string ClassLanguageName() { return kLangGeneral; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }

  // Sorted without regard to case, each keyword once; assigned lists are stored upper-cased.
  const std::vector<std::string>& KeyWords() const { return keywords_; }
  void SetKeyWords(const std::vector<std::string>& list);
  bool IsKeyword(std::string_view word) const override;

  TCommentStyles Comments() const { return comments_; }
  void SetComments(TCommentStyles styles);
  bool DetectPreprocessor() const { return detectPreprocessor_; }
  void SetDetectPreprocessor(bool value);
  TStringDelim StringDelim() const { return delimiter_ == '\'' ? sdSingleQuote : sdDoubleQuote; }
  void SetStringDelim(TStringDelim value) { delimiter_ = value == sdSingleQuote ? '\'' : '"'; }
  // The identifier set as text in ascending order; setting it also takes its characters out of
  // the word-break characters.
  std::string IdentifierCharsText() const;
  void SetIdentifierChars(std::string_view chars);
  TCharSet GetIdentifierChars() const override { return identifierChars_; }

  // The keywords under the value "KeyWords", one a line, besides the attributes.
  bool LoadFromRegistry(RegRoot root, std::string_view key) override;
  bool SaveToRegistry(RegRoot root, std::string_view key) override;

  void ScanNextToken() override;
  TRangeState GetRange() const override { return range_; }
  void SetRange(TRangeState value) override { range_ = static_cast<int>(value); }
  void ResetRange() override { range_ = rsUnknown; }

  TCodeHighlighterAttributes* PreprocessorAttri;

 private:
  friend struct TGeneralScanTable;

  void Dispatch();
  void StoreKeyWords(std::vector<std::string> words);
  void ScanHash();
  void ScanDollar();
  void ScanRoundOpen();
  void ScanSlash();
  void ScanNumber();
  void ScanSemicolon();
  void ScanWord();
  void ScanBraceOpen();
  void ScanString();
  void ScanOther();
  void ScanSymbol(int length);
  // Comment text up to and including closer, which returns to rsUnknown, or to the line's end.
  void ScanCommentTo(std::string_view closer);
  void ScanCommentToLineEnd();

  std::vector<std::string> keywords_;
  TCommentStyles comments_ = 0;
  bool detectPreprocessor_ = false;
  char delimiter_ = '\'';
  TCharSet identifierChars_;
  std::string otherIdentifierChars_;  // the list's characters beyond ASCII, as given
  int range_ = rsUnknown;
};
