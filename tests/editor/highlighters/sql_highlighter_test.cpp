// The SQL highlighter's dialects: the shipped word lists, the keyword table built from them and
// from the table names, and what changing the dialect or the table names does.
#include <gtest/gtest.h>

#include <random>

#include "editor/highlighters/highlighter_sql.h"
#include "editor/highlighters/highlighter_sql_dialects.h"
#include "tests/editor/highlighters/token_dump.h"

namespace {

using H = TCodeSQLHighlighter;

const TSQLDialect kDialects[] = {sqlStandard, sqlInterbase6, sqlMSSQL7, sqlMySQL,
                                 sqlOracle,   sqlSybase,     sqlIngres, sqlMSSQL2K};

// Empty items are kept, so "a,,b" gives "a", "" and "b", and an empty text gives one empty item.
// This lets the vocabulary test notice a stray comma.
std::vector<std::string> SplitCommas(std::string_view text) {
  std::vector<std::string> items;
  for (size_t start = 0;;) {
    const size_t end = text.find(',', start);
    items.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return items;
    start = end + 1;
  }
}

TEST(SQLVocabularyTest, EveryDialectShipsItsListsInOrderWithTheirKindsAndSizes) {
  struct TRow {
    TSQLDialect dialect;
    std::string_view name;
    int kind;
    size_t words;
  };
  // The rows stand in the order of kDialects and, within a dialect, in the order of its lists. A
  // list that is added or moved needs its row in the same place.
  const TRow rows[] = {
      {sqlStandard, "keywords", H::tkKey, 306},
      {sqlInterbase6, "data types", H::tkDatatype, 13},
      {sqlInterbase6, "functions", H::tkFunction, 8},
      {sqlInterbase6, "keywords", H::tkKey, 251},
      {sqlMSSQL7, "keywords", H::tkKey, 197},
      {sqlMSSQL7, "data types", H::tkDatatype, 24},
      {sqlMSSQL7, "functions", H::tkFunction, 139},
      {sqlMySQL, "keywords", H::tkKey, 181},
      {sqlMySQL, "data types", H::tkDatatype, 29},
      {sqlMySQL, "functions", H::tkFunction, 149},
      {sqlOracle, "keywords", H::tkKey, 617},
      {sqlOracle, "data types", H::tkDatatype, 46},
      {sqlOracle, "exceptions", H::tkException, 20},
      {sqlOracle, "functions", H::tkFunction, 371},
      {sqlOracle, "comment words", H::tkComment, 4},
      {sqlOracle, "default packages", H::tkDefaultPackage, 181},
      {sqlOracle, "PL/SQL reserved words", H::tkPLSQL, 163},
      {sqlOracle, "SQL*Plus commands", H::tkSQLPlus, 184},
      {sqlSybase, "keywords", H::tkKey, 373},
      {sqlIngres, "data types", H::tkDatatype, 23},
      {sqlIngres, "keywords", H::tkKey, 315},
      {sqlIngres, "functions", H::tkFunction, 102},
      {sqlMSSQL2K, "keywords", H::tkKey, 171},
      {sqlMSSQL2K, "data types", H::tkDatatype, 30},
      {sqlMSSQL2K, "functions", H::tkFunction, 168},
  };
  size_t row = 0;
  for (TSQLDialect dialect : kDialects) {
    for (const TSQLWordList& list : SQLDialectData(dialect).lists) {
      // Stops before reading past the table when a dialect has more lists than expected.
      ASSERT_LT(row, std::size(rows));
      const TRow& expected = rows[row++];
      EXPECT_EQ(dialect, expected.dialect) << list.name;
      EXPECT_EQ(list.name, expected.name) << dialect;
      EXPECT_EQ(list.kind, expected.kind) << list.name;
      // Cut at commas alone, so an entry such as "end-exec" counts as one word here, although the
      // keyword table splits it.
      const std::vector<std::string> words = SplitCommas(list.words);
      EXPECT_EQ(words.size(), expected.words) << dialect << " " << list.name;
      for (const std::string& word : words)
        EXPECT_TRUE(!word.empty() && word.find(' ') == std::string::npos)
            << dialect << " " << list.name << ": \"" << word << "\"";
    }
  }
  // Catches the opposite case, where lists are missing and rows are left over.
  EXPECT_EQ(row, std::size(rows));
}

TEST(SQLVocabularyTest, SamplesAreCrLfJoinedLinesWithoutABreakAtTheEnd) {
  // Indexed by the value of the dialect, not by its place in kDialects.
  const size_t lineCounts[] = {5, 9, 17, 15, 12, 26, 8, 17};
  for (TSQLDialect dialect : kDialects) {
    H sql;
    sql.SetSQLDialect(dialect);
    const std::string sample = sql.GetSampleSource();
    EXPECT_EQ(hltest::SplitLines(sample).size(), lineCounts[dialect]) << dialect;
    EXPECT_NE(sample.back(), '\n') << dialect;
    for (size_t i = sample.find('\n'); i != std::string::npos; i = sample.find('\n', i + 1))
      EXPECT_EQ(sample[i - 1], '\r') << dialect << " at " << i;
  }
}

// The shipped standard list holds "end-exec", which splits into a second "end".
TEST(SQLKeywordTableTest, StandardDialectBuildsAndKnowsEndAndExec) {
  // Held by pointer so that the construction itself can stand inside the no-throw check and the
  // object can still be used after it.
  std::unique_ptr<H> sql;
  ASSERT_NO_THROW(sql = std::make_unique<H>());
  EXPECT_EQ(sql->SQLDialect(), sqlStandard);
  EXPECT_TRUE(sql->IsKeyword("end"));
  EXPECT_TRUE(sql->IsKeyword("EXEC"));
  // "-" is not an identifier character, so the hyphenated form is not a keyword even though both
  // halves are.
  EXPECT_FALSE(sql->IsKeyword("end-exec"));
}

// The kind a linear scan of the dialect's words (in list order, the first match winning) gives.
struct TListedWord {
  std::string word;
  int kind;
};

// Cuts the lists with the dialect's own identifier characters, so that the linear scan works on
// whole identifiers of that dialect. Repeated words are kept, in list order.
std::vector<TListedWord> ListedWords(TSQLDialect dialect) {
  TCharSet chars;
  // Turns the 256-entry table into the set type that EnumerateKeywords takes.
  for (int c = 0; c < 256; ++c) chars[static_cast<size_t>(c)] = H::IdentifierTable(dialect)[c];
  std::vector<TListedWord> words;
  for (const TSQLWordList& list : SQLDialectData(dialect).lists)
    EnumerateKeywords(list.kind, list.words, chars, [&](std::string_view word, int kind) {
      words.push_back({std::string(word), kind});
    });
  return words;
}

// Serves as the slow reference for the hashed lookup. The first match decides, so for a repeated
// word the earlier list wins, and a probe that matches nothing is an identifier.
int LinearKind(const std::vector<TListedWord>& words, const std::string& probe) {
  for (const TListedWord& listed : words)
    if (MatchesKeyword(probe.c_str(), static_cast<int>(probe.size()), listed.word,
                       &H::StandardHashValues()))
      return listed.kind;
  return H::tkIdentifier;
}

class SQLDialectTest : public testing::TestWithParam<TSQLDialect> {};

// Each word must come back with the kind of the very list it stands in, so this also fails if a
// dialect lists one word under two kinds.
TEST_P(SQLDialectTest, EveryListedWordIsFoundWithItsListsKind) {
  H sql;
  // Changing the dialect rebuilds the keyword table, which must not fail on repeated words. If it
  // did, the lookups below would be pointless.
  ASSERT_NO_THROW(sql.SetSQLDialect(GetParam()));
  for (const TListedWord& listed : ListedWords(GetParam())) {
    int length = 0;
    EXPECT_EQ(sql.IdentifierKindAt(listed.word.c_str(), length), listed.kind) << listed.word;
    EXPECT_EQ(length, static_cast<int>(listed.word.size())) << listed.word;
  }
}

TEST_P(SQLDialectTest, LookupsAgreeWithALinearScanForVariantsAndRandomWords) {
  H sql;
  sql.SetSQLDialect(GetParam());
  const std::vector<TListedWord> words = ListedWords(GetParam());
  // "@" is offered only for the two dialects that count it as an identifier character.
  const std::string alphabet = GetParam() == sqlMSSQL7 || GetParam() == sqlMSSQL2K
                                   ? "aeinorstAEINORST_#$@0129"
                                   : "aeinorstAEINORST_#$0129";
  std::mt19937 rng(11);
  auto random = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  std::vector<std::string> probes;
  for (const TListedWord& listed : words) {
    std::string probe = listed.word;
    for (char& c : probe)
      c = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
    probes.push_back(probe);
    probe = listed.word;
    // The result may be the same word or another listed one. The linear scan settles what is
    // expected.
    probe[random(probe.size())] = alphabet[random(alphabet.size())];
    probes.push_back(probe);
  }
  for (int i = 0; i < 20000; ++i) {
    // Starting with one of six characters crowds the random words into few initial letters. With
    // up to 11 characters added they are 1 to 12 long.
    std::string probe(1, "aAsSc_"[random(6)]);
    for (size_t n = random(12); n > 0; --n) probe += alphabet[random(alphabet.size())];
    probes.push_back(probe);
  }
  for (const std::string& probe : probes) {
    int length = 0;
    EXPECT_EQ(sql.IdentifierKindAt(probe.c_str(), length), LinearKind(words, probe)) << probe;
  }
}

TEST_P(SQLDialectTest, IdentifierCharsAddTheDialectsOwn) {
  H sql;
  sql.SetSQLDialect(GetParam());
  const TCharSet chars = sql.GetIdentifierChars();
  const bool microsoft = GetParam() == sqlMSSQL7 || GetParam() == sqlMSSQL2K;
  // Every byte beyond ASCII: the letters of every script stay whole.
  EXPECT_TRUE(chars['a'] && chars['Z'] && chars['0'] && chars['_'] && chars[0x80] && chars[0xBF] &&
              chars[0xFF]);
  // 0x7F is the last ASCII byte and stays out, while 0x80, the next one, is in.
  EXPECT_FALSE(chars['-'] || chars[' '] || chars[0x7F]);
  EXPECT_EQ(chars['@'], microsoft);
  EXPECT_EQ(chars['#'], GetParam() == sqlOracle);
  EXPECT_EQ(chars['$'], GetParam() == sqlOracle);
}

INSTANTIATE_TEST_SUITE_P(Dialects, SQLDialectTest, testing::ValuesIn(kDialects));

// Resets the range first, so the line is scanned as the start of a text and calls do not affect
// each other.
std::vector<int> Kinds(H& sql, const std::string& line) {
  std::vector<int> kinds;
  sql.ResetRange();
  for (const hltest::TToken& token : hltest::ScanLine(sql, line)) kinds.push_back(token.kind);
  return kinds;
}

TEST(SQLTableNamesTest, TableNamesAreColouredUnlessTheyAreKeywords) {
  H sql;
  sql.SetSQLDialect(sqlSybase);
  const std::string line = "select * from t -- note";
  const int s = H::tkSpace;
  EXPECT_EQ(Kinds(sql, line), (std::vector<int>{H::tkKey, s, H::tkSymbol, s, H::tkKey, s,
                                                H::tkIdentifier, s, H::tkComment}));
  // Names that differ only in case, a keyword, a name with a space and an empty name must all be
  // accepted without an error.
  sql.SetTableNames({"T", "SELECT", "t", "order details", ""});
  // Only "t" changes its kind. "select" was also given as a table name but stays a keyword.
  EXPECT_EQ(Kinds(sql, line), (std::vector<int>{H::tkKey, s, H::tkSymbol, s, H::tkKey, s,
                                                H::tkTableName, s, H::tkComment}));
  // A table name gets its own colour but does not count as a keyword.
  EXPECT_FALSE(sql.IsKeyword("t"));
  // An empty list takes the earlier names out of the table again.
  sql.SetTableNames({});
  EXPECT_EQ(Kinds(sql, "t")[0], H::tkIdentifier);
}

TEST(SQLTableNamesTest, OnlyWordsOfKeywordListsCountAsKeywords) {
  H sql;
  sql.SetSQLDialect(sqlOracle);
  sql.SetTableNames({"planets"});
  // Words of several kinds count, among them data types, functions and packages, and letter case
  // does not matter.
  for (const char* word : {"varchar2", "VARCHAR3", "dbms_output", "others", "to_char", "select",
                           "elsif"})
    EXPECT_TRUE(sql.IsKeyword(word)) << word;
  // The whole text has to be one keyword: "select x" fails although it begins with one, and so
  // does the empty text.
  for (const char* word : {"prompt", "remark", "planets", "x", "select x", ""})
    EXPECT_FALSE(sql.IsKeyword(word)) << word;
}

struct TListener {
  int calls = 0;
  void Changed(QObject*) { ++calls; }
};

TEST(SQLNotificationTest, DialectAndTableNameChangesNotifyOnce) {
  H sql;
  TListener listener;
  sql.HookAttributeChange(TNotifyMethod::Of<&TListener::Changed>(&listener));
  sql.SetSQLDialect(sqlStandard);
  // Choosing the dialect that is already set is no change, so nobody is notified.
  EXPECT_EQ(listener.calls, 0);
  sql.SetSQLDialect(sqlMySQL);
  EXPECT_EQ(listener.calls, 1);
  // Shows that the new dialect is in force for scanning, since "#" opens a comment in MySQL.
  EXPECT_EQ(Kinds(sql, "#x")[0], H::tkComment);
  sql.SetTableNames({"a", "b"});
  // Two names set in one call give one notification, not one per name.
  EXPECT_EQ(listener.calls, 2);
}

TEST(SQLAssignTest, CopiesTheDialectButNotTheTableNames) {
  H source, target;
  source.SetSQLDialect(sqlOracle);
  source.SetTableNames({"planets"});
  source.KeyAttri->SetForeground(0x123456);
  target.Assign(source);
  EXPECT_EQ(target.SQLDialect(), sqlOracle);
  // Table names stay with the source, and the target keeps its own empty list.
  EXPECT_TRUE(target.TableNames().empty());
  EXPECT_EQ(target.KeyAttri->Foreground(), static_cast<TColor>(0x123456));
  // The sample text follows the dialect, so equal samples confirm that the copied dialect is in
  // use.
  EXPECT_EQ(target.GetSampleSource(), source.GetSampleSource());
}

}  // namespace
