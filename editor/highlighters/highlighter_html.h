#pragma once
// HTML: text, markup characters, tag names checked against the known tags, attribute names,
// bare and quoted values (quoted ones may run over lines), comments and character references.
#include <span>
#include <string_view>

#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_scanner.h"
#include "editor/highlighters/highlighter_tables.h"

class TCodeHTMLHighlighter : public TCodeScanHighlighter {
 public:
  enum THtmlTokenKind {
    tkAnd,
    tkComment,
    tkIdentifier,
    tkKey,
    tkLineEnd,
    tkSpace,
    tkSymbol,
    tkText,
    tkUndefKey,
    tkValue
  };
  enum THtmlRangeState {
    rsEntity,
    rsComment,
    rsTagName,
    rsInTag,
    rsText,
    rsUnused,
    rsValue,
    rsSingleQuoted,
    rsDoubleQuoted
  };

  explicit TCodeHTMLHighlighter(QObject* owner = nullptr);

  static std::string ClassLanguageName() { return kLangHtml; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  std::string GetSampleSource() const override;

  void ScanNextToken() override;
  TRangeState GetRange() const override { return range_; }
  void SetRange(TRangeState value) override { range_ = static_cast<unsigned char>(value); }
  void ResetRange() override { range_ = rsText; }

  // The tag table and the character references ("&name;"), for tests.
  static std::span<const std::string_view> TagNames();
  static std::span<const std::string_view> CharacterReferences();
  // The kind of the tag name at p (tkKey, tkUndefKey or tkIdentifier) and its length.
  static int TagKindAt(const char* p, int& length);

  TCodeHighlighterAttributes* AndAttri;
  TCodeHighlighterAttributes* CommentAttri;
  TCodeHighlighterAttributes* IdentifierAttri;
  TCodeHighlighterAttributes* KeyAttri;
  TCodeHighlighterAttributes* SpaceAttri;
  TCodeHighlighterAttributes* SymbolAttri;
  TCodeHighlighterAttributes* TextAttri;
  TCodeHighlighterAttributes* UndefKeyAttri;
  TCodeHighlighterAttributes* ValueAttri;

 private:
  friend struct THtmlScanTable;

  void Dispatch();
  void ScanAmpersand();
  void ScanTagStart();
  void ScanTagEnd();
  void ScanEquals();
  void ScanText();
  void ScanComment();
  void ScanQuote();
  void ScanWord();
  // Past "#", then hexadecimal digits after "x" or "X", else decimal digits.
  void SkipNumericReference();
  // The index of the character reference at the scan position, -1 for none.
  int ReferenceAt() const;

  unsigned char range_ = rsText;
  int pendingReference_ = -1;
};
