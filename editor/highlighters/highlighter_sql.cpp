/*
 * Scans SQL by rules that depend on the chosen dialect. InitializeKeywordLists selects the
 * dialect's character and hash tables and files its words and the table names in keywords_; it
 * runs at construction and again when the dialect or the names are set. ScanNextToken sends normal
 * text through the scan table, while range_ continues a string or comment left open by an earlier
 * line. ComputeKeywordHash serves both filing and lookup, so the tables may not change without
 * refilling keywords_.
 */
#include "editor/highlighters/highlighter_sql.h"

#include "editor/highlighters/highlighter_sql_dialects.h"
#include "platform/text/wintext.h"

namespace {

using H = TCodeSQLHighlighter;

// "#" and "$" continue a word but do not start one in the scan table: "a#1" is a single
// identifier, whereas a leading "#" goes to ScanHash.
const TIdentifierCharTable& StandardIdentifiers() {
  static const TIdentifierCharTable table = MakeCharTable(
      {{'a', 'z'}, {'A', 'Z'}, {'0', '9'}, {'_', '_'}, {'#', '#'}, {'$', '$'}, {'\x80', '\xFF'}});
  return table;
}

const TIdentifierCharTable& MicrosoftIdentifiers() {
  static const TIdentifierCharTable table = [] {
    TIdentifierCharTable t = StandardIdentifiers();
    t['@'] = true;
    return t;
  }();
  return table;
}

const TCharHashValues& MicrosoftHashValues() {
  static const TCharHashValues values = [] {
    TCharHashValues v = H::StandardHashValues();
    v['@'] = 28;
    return v;
  }();
  return values;
}

}  // namespace

struct TSQLScanTable : TCharScanTable<H> {
  TSQLScanTable() {
    // Later calls overwrite earlier ones, so this default has to come first; a character not named
    // below, such as a comma, stays a symbol.
    Set(0, 255, &H::ScanSymbol);
    SetLineEndAndSpace();
    Set('A', 'Z', &H::ScanIdent);
    Set('a', 'z', &H::ScanIdent);
    Set("_", &H::ScanIdent);
    Set(kFirstOtherByte, 255, &H::ScanIdent);
    Set('0', '9', &H::ScanNumber);
    Set("'", &H::ScanApostrophe);
    Set("\"", &H::ScanDoubleQuote);
    Set("[", &H::ScanBracket);
    Set("`", &H::ScanGrave);
    Set("#", &H::ScanHash);
    Set("-", &H::ScanMinus);
    Set("/", &H::ScanSlash);
    Set(":@", &H::ScanVariable);
    Set("<", &H::ScanLess);
    Set("=", &H::ScanEqual);
    Set(">", &H::ScanGreater);
    Set("!%*^", &H::ScanWithEqual);
    Set("&", &H::ScanAnd);
    Set("+", &H::ScanPlus);
    Set("|", &H::ScanBar);
    Set("$\\", &H::ScanUnknown);
    Set(127, 127, &H::ScanUnknown);
  }
};

namespace {
const TSQLScanTable kScanTable;
}

const TSQLDialectData& SQLDialectData(TSQLDialect dialect) {
  // Indexed by the enum value without a check, so the order must be that of TSQLDialect.
  static const TSQLDialectData* const kData[kSQLDialectCount] = {
      &kSqlStandardData, &kSqlInterbase6Data, &kSqlMSSQL7Data, &kSqlMySQLData,
      &kSqlOracleData,   &kSqlSybaseData,     &kSqlIngresData, &kSqlMSSQL2KData};
  return *kData[dialect];
}

const TCharHashValues& TCodeSQLHighlighter::StandardHashValues() {
  static const TCharHashValues values = [] {
    TCharHashValues v{};
    v['_'] = 1;
    for (int c = 'A'; c <= 'Z'; ++c) {
      // Both cases of a letter share a value, which makes the hash ignore case: "B" and "b" give
      // 3. Characters not set here, digits among them, count as 0.
      v[static_cast<size_t>(c)] = c - 'A' + 2;
      v[static_cast<size_t>(c + 32)] = c - 'A' + 2;
    }
    return v;
  }();
  return values;
}

const TIdentifierCharTable& TCodeSQLHighlighter::IdentifierTable(TSQLDialect dialect) {
  return dialect == sqlMSSQL7 || dialect == sqlMSSQL2K ? MicrosoftIdentifiers()
                                                       : StandardIdentifiers();
}

const TCharHashValues& TCodeSQLHighlighter::HashValues(TSQLDialect dialect) {
  return dialect == sqlMSSQL7 || dialect == sqlMSSQL2K ? MicrosoftHashValues()
                                                       : StandardHashValues();
}

TCodeSQLHighlighter::TCodeSQLHighlighter(QObject* owner)
    : TCodeScanHighlighter(tkLineEnd, tkSpace, kFilterSql, owner) {
  CommentAttri = NewAttribute(kAttrComment, fsItalic);
  ConditionalCommentAttri = NewAttribute(kAttrConditionalComment, fsItalic);
  DataTypeAttri = NewAttribute(kAttrDataType, fsBold);
  DefaultPackageAttri = NewAttribute(kAttrDefaultPackages, fsBold);
  DelimitedIdentifierAttri = NewAttribute(kAttrDelimitedIdentifier);
  ExceptionAttri = NewAttribute(kAttrException, fsItalic);
  FunctionAttri = NewAttribute(kAttrFunction, fsBold);
  IdentifierAttri = NewAttribute(kAttrIdentifier);
  KeyAttri = NewAttribute(kAttrReservedWord, fsBold);
  NumberAttri = NewAttribute(kAttrNumber);
  PLSQLAttri = NewAttribute(kAttrPlsqlReservedWord, fsBold);
  SpaceAttri = NewAttribute(kAttrSpace);
  SQLPlusAttri = NewAttribute(kAttrSqlPlusCommand, fsBold);
  StringAttri = NewAttribute(kAttrString);
  SymbolAttri = NewAttribute(kAttrSymbol);
  TableNameAttri = NewAttribute(kAttrTableName);
  VariableAttri = NewAttribute(kAttrVariable);
  // Follows the order of TSQLTokenKind, because kind_ is the index into the list.
  SetKindStyles({CommentAttri, DataTypeAttri, DefaultPackageAttri, ExceptionAttri, FunctionAttri,
                 IdentifierAttri, KeyAttri, nullptr, NumberAttri, SpaceAttri, PLSQLAttri,
                 SQLPlusAttri, StringAttri, SymbolAttri, TableNameAttri, IdentifierAttri,
                 VariableAttri, ConditionalCommentAttri, DelimitedIdentifierAttri});
  SetRoleAttributes(
      {CommentAttri, IdentifierAttri, KeyAttri, StringAttri, SpaceAttri, SymbolAttri});
  // Needed for the default dialect too: identifiers_ and values_ have no initial value, and
  // SetSQLDialect returns early when the dialect stays the same.
  InitializeKeywordLists();
  FinishConstruction();
}

TCharSet TCodeSQLHighlighter::GetIdentifierChars() const {
  TCharSet set = LatinAndOtherIdentifierChars();
  if (IsMicrosoft()) set.set('@');
  if (dialect_ == sqlOracle) set.set('#').set('$');
  return set;
}

std::string TCodeSQLHighlighter::GetSampleSource() const {
  return std::string(SQLDialectData(dialect_).sample);
}

void TCodeSQLHighlighter::Assign(const TCodeCustomHighlighter& source) {
  TCodeScanHighlighter::Assign(source);
  if (const auto* sql = dynamic_cast<const TCodeSQLHighlighter*>(&source))
    SetSQLDialect(sql->SQLDialect());
}

void TCodeSQLHighlighter::SetSQLDialect(TSQLDialect dialect) {
  if (dialect == dialect_) return;
  dialect_ = dialect;
  InitializeKeywordLists();
}

void TCodeSQLHighlighter::SetTableNames(std::vector<std::string> names) {
  tableNames_ = std::move(names);
  InitializeKeywordLists();
}

void TCodeSQLHighlighter::InitializeKeywordLists() {
  keywords_.Clear();
  // Both pointers must be set before the first AddWord, which hashes through them.
  identifiers_ = &IdentifierTable(dialect_);
  values_ = &HashValues(dialect_);
  TCharSet wordChars;
  for (int c = 0; c < 256; ++c) wordChars[static_cast<size_t>(c)] = (*identifiers_)[c];
  // A word already filed keeps its first kind: the shipped lists repeat some words once split.
  for (const TSQLWordList& list : SQLDialectData(dialect_).lists)
    EnumerateKeywords(list.kind, list.words, wordChars,
                      [this](std::string_view word, int kind) { AddWord(word, kind); });
  // Filed last, so a table name that equals a word of the dialect keeps that word's kind.
  for (const std::string& name : tableNames_) AddWord(name, tkTableName);
  NotifyAttributeChange();
}

void TCodeSQLHighlighter::AddWord(std::string_view word, int kind) {
  // The copy supplies the terminating 0 at which the hashing stops; a view need not have one.
  const std::string text(word);
  int length = 0;
  const int hash = ComputeKeywordHash(text.c_str(), length);
  for (const TCodeHashEntry* entry = keywords_.Get(hash); entry; entry = entry->Next())
    if (wintext::SameText(entry->Keyword(), word)) return;
  keywords_.Put(hash, std::make_unique<TCodeHashEntry>(text, kind));
}

// Doubles the hash and adds the next character's value, kept within 0 to 255, up to the first
// character outside the identifier table. "AS" gives 2, then 2 * 2 + 20 = 24. length receives the
// number of characters read.
int TCodeSQLHighlighter::ComputeKeywordHash(const char* p, int& length) const {
  unsigned hash = 0;
  int i = 0;
  for (unsigned char c; (*identifiers_)[c = static_cast<unsigned char>(p[i])]; ++i)
    hash = (2 * hash + static_cast<unsigned>((*values_)[c])) & 0xFF;
  length = i;
  return static_cast<int>(hash);
}

int TCodeSQLHighlighter::IdentifierKindAt(const char* p, int& length) const {
  const int hash = ComputeKeywordHash(p, length);
  for (const TCodeHashEntry* entry = keywords_.Get(hash); entry; entry = entry->Next()) {
    // Ending early is right only while the entries of a bucket come in order of rising length.
    if (entry->Length() > length) break;
    // An equal hash is not enough: "AS" and "BQ" both give 24, so length and characters are
    // compared too.
    if (entry->Length() == length &&
        MatchesKeyword(p, length, entry->Keyword(), &StandardHashValues()))
      return entry->Kind();
  }
  return tkIdentifier;
}

bool TCodeSQLHighlighter::IsKeyword(std::string_view word) const {
  const std::string text(word);
  int length = 0;
  const int kind = IdentifierKindAt(text.c_str(), length);
  // Rejects text that is more than one word: "select x" has 8 characters, but the word ends after
  // 6.
  if (length != static_cast<int>(text.size())) return false;
  switch (kind) {
    case tkDatatype:
    case tkDefaultPackage:
    case tkException:
    case tkFunction:
    case tkKey:
    case tkPLSQL: return true;
    default: return false;
  }
}

void TCodeSQLHighlighter::ScanNextToken() {
  tokenStart_ = run_;
  // A line break goes through the table even inside a string or comment, so that the line can end;
  // range_ is left alone and the next line goes on in it.
  if (range_ == rsNormal || IsLineBreak(At())) {
    kScanTable.Run(*this, At());
  } else if (range_ == rsString) {
    kind_ = tkString;
    ScanStringText();
  } else {
    kind_ = range_ == rsComment ? tkComment : tkConditionalComment;
    ScanCommentText();
  }
}

void TCodeSQLHighlighter::ScanIdent() {
  int length = 0;
  kind_ = IdentifierKindAt(line_ + run_, length);
  run_ += length;
  // A word can be filed under tkComment; it then turns the rest of the line into a comment.
  if (kind_ == tkComment) SkipToLineBreak();
}

void TCodeSQLHighlighter::ScanNumber() {
  kind_ = tkNumber;
  ++run_;
  for (unsigned char c = At(); IsDigit(c) || c == '-' || (c == '.' && At(1) != '.'); c = At())
    ++run_;
}

void TCodeSQLHighlighter::ScanApostrophe() {
  kind_ = tkString;
  range_ = rsString;
  ++run_;
  ScanStringText();
}

void TCodeSQLHighlighter::ScanStringText() {
  // A doubled apostrophe needs no case of its own: 'it''s' gives the string 'it' and then a new
  // string 's'. When no apostrophe closes the text, range_ stays rsString for the next line.
  for (; !IsLineBreak(At()); ++run_) {
    const bool escaped = dialect_ == sqlMySQL && run_ > 0 && line_[run_ - 1] == '\\';
    if (At() == '\'' && !escaped) {
      ++run_;
      range_ = rsNormal;
      return;
    }
  }
}

// Leaves range_ alone, so a name without its closing character ends with the line and does not
// reach into the next.
void TCodeSQLHighlighter::ScanDelimited(unsigned char close) {
  kind_ = tkDelimitedIdentifier;
  ++run_;
  while (!IsLineBreak(At())) {
    if (At() == close) {
      if (At(1) != close) {
        ++run_;
        return;
      }
      // Passes the first of a doubled closing character and the step below passes the second:
      // [a]]b] is one token.
      ++run_;
    }
    ++run_;
  }
}

void TCodeSQLHighlighter::ScanBracket() {
  if (IsMicrosoft())
    ScanDelimited(']');
  else
    ScanSymbol();
}

void TCodeSQLHighlighter::ScanGrave() {
  if (dialect_ == sqlMySQL)
    ScanDelimited('`');
  else
    ScanUnknown();
}

void TCodeSQLHighlighter::ScanHash() {
  if (dialect_ == sqlMySQL)
    ScanLineComment(tkComment);
  else
    ScanUnknown();
}

void TCodeSQLHighlighter::ScanMinus() {
  if (At(1) == '-')
    ScanLineComment(tkComment);
  else
    ScanSymbol();
}

void TCodeSQLHighlighter::ScanLineComment(int kind) {
  kind_ = kind;
  SkipToLineBreak();
}

void TCodeSQLHighlighter::ScanSlash() {
  if (At(1) == '*') {
    const bool conditional = dialect_ == sqlMySQL && At(2) == '!';
    kind_ = conditional ? tkConditionalComment : tkComment;
    // Records which kind was opened, so that the following lines of the comment get the same kind.
    range_ = conditional ? rsConditionalComment : rsComment;
    run_ += 2;
    ScanCommentText();
  } else {
    ScanOperator("=");
  }
}

void TCodeSQLHighlighter::ScanCommentText() {
  if (SkipPastCommentEnd()) range_ = rsNormal;
}

void TCodeSQLHighlighter::ScanVariable() {
  // Such a name is looked up like any word. The dialect test matters because only the Microsoft
  // table holds "@"; with another table ScanIdent would get length 0 and not advance.
  if (At() == '@' && At(1) == '@' && IsMicrosoft()) {
    ScanIdent();
    return;
  }
  // "@" is a symbol in MySQL and Oracle, and ":" starts a variable only in Oracle and Ingres. So
  // ":id" is one variable token in Oracle, but a symbol followed by a word in MySQL.
  const bool symbol = At() == '@' ? dialect_ == sqlMySQL || dialect_ == sqlOracle
                                  : dialect_ != sqlOracle && dialect_ != sqlIngres;
  if (symbol) {
    ScanSymbol();
    return;
  }
  kind_ = tkVariable;
  ++run_;
  while ((*identifiers_)[At()]) ++run_;
}
