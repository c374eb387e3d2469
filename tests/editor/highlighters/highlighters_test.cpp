// What callers rely on of each highlighter: the language name, the attributes by index in name
// order with their starting styles, the role attributes, the filter and the class list.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <map>

#include "editor/highlighters/highlighter_list.h"
#include "editor/highlighters/highlighter_vbscript.h"
#include "platform/text/utf8chars.h"
#include "tests/editor/highlighters/highlighter_cases.h"
#include "tests/editor/highlighters/token_dump.h"

namespace {

using namespace hltest;

// "Name style foreground" of each attribute in index order; foreground "-" for clNone.
std::vector<std::string> AttributeRows(const TCodeCustomHighlighter& highlighter) {
  std::vector<std::string> rows;
  // Index order is part of what is checked, so the rows are compared as a list and not as a set.
  for (int i = 0; i < highlighter.GetAttributeCount(); ++i) {
    const TCodeHighlighterAttributes* a = highlighter.GetAttribute(i);
    char row[80];
    // Colours are printed with at least six hex digits; a larger value appears in full, as in
    // "Space 0 FF000005".
    if (a->Foreground() == clNone)
      std::snprintf(row, sizeof row, "%s %d -", a->Name().c_str(), a->GetStyleBits());
    else
      std::snprintf(row, sizeof row, "%s %d %06X", a->Name().c_str(), a->GetStyleBits(),
                    a->Foreground());
    // The background is not part of the row. It is checked here instead, so this helper can fail a
    // test by itself.
    EXPECT_EQ(a->Background(), clNone) << a->Name();
    rows.push_back(row);
  }
  return rows;
}

// Walks the role numbers 0 to 6 and writes "-" where the highlighter returns no attribute. HTML
// has no string role, for instance, so its fourth entry is "-".
std::vector<std::string> RoleNames(const TCodeCustomHighlighter& highlighter) {
  std::vector<std::string> names;
  for (int role = 0; role <= 6; ++role) {
    const TCodeHighlighterAttributes* a = highlighter.GetRoleAttribute(role);
    names.push_back(a ? a->Name() : "-");
  }
  return names;
}

struct TExpected {
  std::string language, filter;
  std::vector<std::string> attributes, roles;
  // Rows that leave this out expect 2. Only Pascal and C++ give 3, the two highlighters whose
  // predefined colour settings are tested as well.
  int capabilities = 2;
};

// Every SQL dialect has the same attributes.
TExpected SQLExpected() {
  return {"SQL",
          "SQL Files (*.sql)|*.sql",
          {"Comment 2 -", "Conditional Comment 2 -", "Data Type 1 -", "Default Packages 1 -",
           "Delimited Identifier 0 -", "Exception 2 -", "Function 1 -", "Identifier 0 -",
           "Number 0 -", "PL/SQL Reserved Word 1 -", "Reserved Word 1 -", "Space 0 -",
           "SQL*Plus Command 1 -", "String 0 -", "Symbol 0 -", "Table Name 0 -", "Variable 0 -"},
          {"Comment", "Identifier", "Reserved Word", "String", "Space", "Symbol", "-"}};
}

// Looked up by case name with at(), which throws for a case that has no entry here, so a forgotten
// row shows up as a failing test. The attribute lists are in name order, since callers address
// attributes by index: a new attribute shifts the ones behind it.
const std::map<std::string, TExpected> kExpected = {
    {"html",
     {"HTML",
      "HTML Documents (*.htm;*.html)|*.htm;*.html",
      {"Comment 0 -", "Escape Ampersand 1 00FF00", "Identifier 1 -", "Reserved Word 1 FF0080",
       "Space 0 -", "Symbol 1 -", "Text 0 -", "Unknown Word 1 0000FF", "Value 0 FF8000"},
      {"Comment", "Identifier", "Reserved Word", "-", "Space", "Symbol", "-"}}},
    {"css",
     {"Cascading Style Sheet",
      "Cascading Stylesheets (*.css)|*.css",
      {"Color Value 0 -", "Comment 0 -", "Number 0 -", "Property 1 -", "Reserved Word 1 FF0080",
       "Space 0 -", "String 0 -", "Symbol 0 -", "Text 0 -", "Undefined Property 1 FF0080",
       "Value 0 FF8000"},
      {"Comment", "-", "Reserved Word", "String", "Space", "-", "-"}}},
    {"jscript",
     {"JavaScript",
      "Javascript Files (*.js)|*.js",
      {"Comment 2 -", "Event 0 -", "Identifier 0 -", "Non-reserved Keyword 0 -", "Number 0 -",
       "Reserved Word 1 -", "Space 0 -", "String 0 -", "Symbol 0 -"},
      {"Comment", "Identifier", "Reserved Word", "String", "Space", "Symbol", "-"}}},
    {"vbscript",
     {"MS VBScript",
      "VBScript Files (*.vbs)|*.vbs",
      {"Comment 2 -", "Identifier 0 -", "Number 0 -", "Reserved Word 1 -", "Space 0 -",
       "String 0 -", "Symbol 0 -"},
      {"Comment", "Identifier", "Reserved Word", "String", "Space", "Symbol", "-"}}},
    {"php",
     {"PHP",
      "PHP Files (*.php;*.php3;*.phtml;*.inc)|*.php;*.php3;*.phtml;*.inc",
      {"Comment 2 -", "Identifier 0 -", "Number 0 -", "Reserved Word 1 -", "Space 0 -",
       "String 0 -", "Symbol 0 -", "Variable 0 -"},
      {"Comment", "Identifier", "Reserved Word", "String", "Space", "Symbol", "-"}}},
    {"general",
     {"General",
      "",
      {"Comment 2 -", "Identifier 0 -", "Number 0 -", "Preprocessor 0 -", "Reserved Word 1 -",
       "Space 0 -", "String 0 -", "Symbol 0 -"},
      {"Comment", "Identifier", "Reserved Word", "String", "Space", "Symbol", "-"}}},
    {"sql_standard", SQLExpected()},
    {"sql_interbase6", SQLExpected()},
    {"sql_mssql7", SQLExpected()},
    {"sql_mysql", SQLExpected()},
    {"sql_oracle", SQLExpected()},
    {"sql_sybase", SQLExpected()},
    {"sql_ingres", SQLExpected()},
    {"sql_mssql2k", SQLExpected()},
    {"java",
     {"Java",
      "Java Files (*.java)|*.java",
      {"Comment 2 -", "Documentation 2 -", "Identifier 0 -", "Invalid Symbol 0 -", "Number 0 -",
       "Reserved Word 1 -", "Space 0 FF000005", "String 0 -", "Symbol 0 -"},
      {"Comment", "Identifier", "Reserved Word", "String", "Space", "Symbol", "-"}}},
    {"pas",
     {"Object Pascal",
      "Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc",
      {"Assembler 0 -", "Character 0 -", "Comment 2 -", "Float 0 -", "Hexadecimal 0 -",
       "Identifier 0 -", "Number 0 -", "Preprocessor 2 -", "Reserved Word 1 -", "Space 0 -",
       "String 0 -", "Symbol 0 -"},
      {"Comment", "Identifier", "Reserved Word", "String", "Space", "Symbol", "-"},
      3}},
    {"cpp",
     {"C/C++",
      "C/C++ Files (*.c;*.cpp;*.h;*.hpp)|*.c;*.cpp;*.h;*.hpp",
      {"Assembler 0 -", "Character 0 -", "Comment 2 -", "Float 0 -", "Hexadecimal 0 -",
       "Identifier 0 -", "Illegal Char 0 -", "Number 0 -", "Octal 0 -", "Preprocessor 0 -",
       "Reserved Word 1 -", "Space 0 FF000005", "String 0 -", "Symbol 0 -"},
      {"Comment", "Identifier", "Reserved Word", "String", "Space", "Symbol", "-"},
      3}},
    {"perl",
     {"Perl",
      "Perl Files (*.pl;*.pm;*.cgi)|*.pl;*.pm;*.cgi",
      {"Comment 2 -", "Identifier 0 -", "Illegal Char 0 -", "Number 0 -", "Operator 0 -",
       "Pragma 1 -", "Reserved Word 1 -", "Space 0 FF000005", "String 0 -", "Symbol 0 -",
       "Variable 1 -"},
      {"Comment", "Identifier", "Reserved Word", "String", "Space", "Symbol", "-"}}},
};

class HighlighterContractTest : public testing::TestWithParam<THighlighterCase> {};

TEST_P(HighlighterContractTest, NamesAttributesRolesAndFilterAreWhatCallersLookUp) {
  const TExpected& expected = kExpected.at(GetParam().name);
  auto highlighter = GetParam().create();
  EXPECT_EQ(highlighter->GetLanguageName(), expected.language);
  EXPECT_EQ(AttributeRows(*highlighter), expected.attributes);
  // One past the last index must give null, which callers can test for.
  EXPECT_EQ(highlighter->GetAttribute(highlighter->GetAttributeCount()), nullptr);
  EXPECT_EQ(RoleNames(*highlighter), expected.roles);
  EXPECT_EQ(highlighter->GetDefaultFilter(), expected.filter);
  // The order matters: the filter counts as unchanged until it is set. The text set below differs
  // from every default in the table, HTML's included, which has semicolons and "Documents".
  EXPECT_FALSE(highlighter->IsDefaultFilterStored());
  highlighter->SetDefaultFilter("HTML Document (*.htm,*.html)|*.htm;*.html");
  EXPECT_TRUE(highlighter->IsDefaultFilterStored());
  // An attribute still at its starting colour has nothing to store, even when that colour is not
  // clNone, such as HTML's 0000FF for unknown words.
  for (int i = 0; i < highlighter->GetAttributeCount(); ++i)
    EXPECT_FALSE(highlighter->GetAttribute(i)->IsForegroundStored());
  // Compares two truth values: the SQL cases must know "if" as a keyword, and the others must
  // answer false, even JavaScript and Java, whose scanners meet the word in their own fragments.
  EXPECT_EQ(highlighter->IsKeyword("if"), GetParam().name.starts_with("sql_"));

  // Found by language and not by case name, so the eight SQL cases share one entry.
  const THighlighterClass* entry = HighlighterClasses().FindByLanguage(expected.language);
  // Stops the test here, because the next lines dereference the entry.
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->capabilities, expected.capabilities);
  EXPECT_EQ(entry->create()->GetLanguageName(), expected.language);
}

TEST_P(HighlighterContractTest, EndOfLineTokenHasNoStyleAndStaysPut) {
  auto highlighter = GetParam().create();
  highlighter->ResetRange();
  // An empty line has no tokens, so the highlighter is at the line's end as soon as the line
  // begins.
  highlighter->BeginLine("", 0);
  EXPECT_TRUE(highlighter->AtLineEnd());
  EXPECT_EQ(highlighter->GetTokenStyle(), nullptr);
  EXPECT_EQ(highlighter->GetTokenText(), "");
  // Scanning on at the end must change nothing: a caller that asks for one token too many still
  // sees the end, at offset 0.
  highlighter->ScanNextToken();
  EXPECT_TRUE(highlighter->AtLineEnd());
  EXPECT_EQ(highlighter->GetTokenStart(), 0);
}

// Lines of every language's syntax around letters of several scripts, signs, an emoji, a
// combining mark and a byte that is no UTF-8: every token begins on a character's first byte,
// and a word of letters of one script is one token.
TEST_P(HighlighterContractTest, UnicodeInsideTokensNeverSplitACharacter) {
  auto highlighter = GetParam().create();
  // The last line ends its word with "\xFF", which is never valid in UTF-8, and "\xD0", a lead
  // byte followed by a space instead of its second byte. A scanner must get past both without
  // losing its place.
  const std::vector<std::string> lines = {
      "<p title=\"Grüße\">Żółw ✓ → Жук</p> <!-- σοφία -->",
      "int Жук = 1; // Grüße ✓",
      "var x = 'Żółw' + \"😀\"; function süß() { return e\u0301; }",
      "SELECT Größe, \"Жук\" FROM t WHERE a = '✓'; -- ü",
      "my $x = \"✓\"; # Żółw → \xFF",
      "body { content: \"→\"; font-family: Żółw; } /* ✓ */",
      "ü✓😀Ж\xFF\xD0 x"};
  for (const std::string& line : lines) {
    // Every line starts from the initial state, so a comment or string left open by one language's
    // syntax can't swallow the next line and hide its tokens.
    highlighter->ResetRange();
    // An offset is a character start when CharStart gives it back unchanged. Ж takes two bytes, so
    // a token starting on the second one would be moved back by one and fail.
    for (const hltest::TToken& token : hltest::ScanLine(*highlighter, line))
      EXPECT_EQ(utf8::CharStart(line, token.start), static_cast<std::size_t>(token.start))
          << GetParam().name << ": " << line << " at " << token.start;
  }
  for (const char* word : {"Жук", "Żółw", "süß"}) {
    highlighter->ResetRange();
    // The "x " in front puts the word at byte 2, which the offsets below rely on.
    const auto tokens = hltest::ScanLine(*highlighter, std::string("x ") + word + " y");
    const bool whole = std::any_of(tokens.begin(), tokens.end(),
                                   [&](const hltest::TToken& t) { return t.text == word; });
    // Looks for a token that begins inside the word. "Жук" has 6 bytes, so the word covers bytes 2
    // to 7 and a start from 3 to 7 splits it; a start at 2 is its beginning and 8 is the space
    // after it.
    const bool split = std::any_of(tokens.begin(), tokens.end(), [&](const hltest::TToken& t) {
      return t.start > 2 && t.start < 2 + static_cast<int>(std::string_view(word).size());
    });
    // A highlighter may take the word as part of a longer token, such as a run of plain text. Then
    // no token equals the word, but none begins inside it either, and that is accepted.
    EXPECT_TRUE(whole || !split) << GetParam().name << ": " << word;
  }
}

INSTANTIATE_TEST_SUITE_P(Highlighters, HighlighterContractTest,
                         testing::ValuesIn(HighlighterCases()),
                         [](const auto& info) { return info.param.name; });

TEST(HighlighterListTest, HoldsEachLanguageOnceAndFindsItWithoutLetterCase) {
  TCodeHighlighterList& list = HighlighterClasses();
  // Eleven for eighteen or so cases would not add up by name; the count is by language, with the
  // SQL dialects as one.
  EXPECT_EQ(list.Count(), 11);
  // Registering a language that is already there must leave the list as it was. The list is shared
  // by the whole program, so a second entry would also be seen by other tests.
  list.Register<TCodeVBScriptHighlighter>();
  EXPECT_EQ(list.Count(), 11);
  ASSERT_NE(list.FindByLanguage("cascading style sheet"), nullptr);
  EXPECT_EQ(list.FindByLanguage("Cobol"), nullptr);
  // The base class has no language of its own and answers with a placeholder, which derived
  // classes replace.
  EXPECT_EQ(TCodeCustomHighlighter::ClassLanguageName(), "<Unknown>");
}

}  // namespace
