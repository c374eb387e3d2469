#pragma once
// SQL in one of eight dialects. The dialect decides the word lists of the keyword table, the
// identifier characters and the rules for comments, quoted names and variables.
#include <string>
#include <string_view>
#include <vector>

#include "editor/control/strconst.h"
#include "editor/highlighters/highlighter_hashentries.h"
#include "editor/highlighters/highlighter_scanner.h"
#include "editor/highlighters/highlighter_tables.h"

enum TSQLDialect {
  sqlStandard,
  sqlInterbase6,
  sqlMSSQL7,
  sqlMySQL,
  sqlOracle,
  sqlSybase,
  sqlIngres,
  sqlMSSQL2K
};
inline constexpr int kSQLDialectCount = 8;

class TCodeSQLHighlighter : public TCodeScanHighlighter {
 public:
  enum TSQLTokenKind {
    tkComment,
    tkDatatype,
    tkDefaultPackage,
    tkException,
    tkFunction,
    tkIdentifier,
    tkKey,
    tkLineEnd,
    tkNumber,
    tkSpace,
    tkPLSQL,
    tkSQLPlus,
    tkString,
    tkSymbol,
    tkTableName,
    tkUnknown,
    tkVariable,
    tkConditionalComment,
    tkDelimitedIdentifier
  };
  enum TSQLRangeState { rsNormal, rsComment, rsString, rsConditionalComment };

  explicit TCodeSQLHighlighter(QObject* owner = nullptr);

  static std::string ClassLanguageName() { return kLangSql; }
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  TCharSet GetIdentifierChars() const override;
  std::string GetSampleSource() const override;
  // True for data types, default packages, exceptions, functions, keywords and PL/SQL words.
  bool IsKeyword(std::string_view word) const override;
  // Base assign, then the dialect of another SQL highlighter (table names stay).
  void Assign(const TCodeCustomHighlighter& source) override;

  TSQLDialect SQLDialect() const { return dialect_; }
  // Each rebuilds the keyword table and notifies the attribute listeners once.
  void SetSQLDialect(TSQLDialect dialect);
  const std::vector<std::string>& TableNames() const { return tableNames_; }
  void SetTableNames(std::vector<std::string> names);

  void ScanNextToken() override;
  TRangeState GetRange() const override { return range_; }
  void SetRange(TRangeState value) override { range_ = static_cast<int>(value); }
  void ResetRange() override { range_ = rsNormal; }

  // The kind of the identifier at p (a word kind, tkTableName or tkIdentifier) and its length.
  int IdentifierKindAt(const char* p, int& length) const;
  // The identifier and hash-value tables of a dialect, and the value table words compare by.
  static const TIdentifierCharTable& IdentifierTable(TSQLDialect dialect);
  static const TCharHashValues& HashValues(TSQLDialect dialect);
  static const TCharHashValues& StandardHashValues();

  TCodeHighlighterAttributes* CommentAttri;
  TCodeHighlighterAttributes* ConditionalCommentAttri;
  TCodeHighlighterAttributes* DataTypeAttri;
  TCodeHighlighterAttributes* DefaultPackageAttri;
  TCodeHighlighterAttributes* DelimitedIdentifierAttri;
  TCodeHighlighterAttributes* ExceptionAttri;
  TCodeHighlighterAttributes* FunctionAttri;
  TCodeHighlighterAttributes* IdentifierAttri;
  TCodeHighlighterAttributes* KeyAttri;
  TCodeHighlighterAttributes* NumberAttri;
  TCodeHighlighterAttributes* PLSQLAttri;
  TCodeHighlighterAttributes* SpaceAttri;
  TCodeHighlighterAttributes* SQLPlusAttri;
  TCodeHighlighterAttributes* StringAttri;
  TCodeHighlighterAttributes* SymbolAttri;
  TCodeHighlighterAttributes* TableNameAttri;
  TCodeHighlighterAttributes* VariableAttri;

 private:
  friend struct TSQLScanTable;

  void InitializeKeywordLists();
  // Files the word unless the table holds it already (letter case disregarded).
  void AddWord(std::string_view word, int kind);
  bool IsMicrosoft() const { return dialect_ == sqlMSSQL7 || dialect_ == sqlMSSQL2K; }
  int ComputeKeywordHash(const char* p, int& length) const;

  void ScanIdent();
  void ScanNumber();
  void ScanApostrophe();
  void ScanStringText();
  // A quoted name up to the closing character (two of them stand for one) or the line's end.
  void ScanDelimited(unsigned char close);
  void ScanDoubleQuote() { ScanDelimited('"'); }
  void ScanBracket();
  void ScanGrave();
  void ScanHash();
  void ScanMinus();
  void ScanSlash();
  void ScanCommentText();
  void ScanVariable();
  void ScanLineComment(int kind);
  void ScanUnknown() { ScanCharAs(tkUnknown); }
  void ScanSymbol() { ScanOperator(""); }
  void ScanOperator(std::string_view second, std::string_view third = "") {
    ScanOperatorAs(tkSymbol, second, third);
  }
  void ScanLess() { ScanOperator("<=", "="); }
  void ScanEqual() { ScanOperator("=>"); }
  void ScanGreater() { ScanOperator("=>"); }
  void ScanWithEqual() { ScanOperator("="); }
  void ScanAnd() { ScanOperator("&="); }
  void ScanPlus() { ScanOperator("+="); }
  void ScanBar() { ScanOperator("|="); }

  TSQLDialect dialect_ = sqlStandard;
  std::vector<std::string> tableNames_;
  TCodeHashEntryList keywords_;
  const TIdentifierCharTable* identifiers_;
  const TCharHashValues* values_;
  int range_ = rsNormal;
};
