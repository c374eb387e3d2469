/*
 * Checks code templates at two levels: how a list of lines is parsed into names, comments and
 * bodies, and how the token before the caret is expanded in an editor. The parsing test calls the
 * parser directly, while the expansion tests set a list and run the editor command, which picks up
 * the current list by itself. A "|" in a body marks where the caret goes and is removed from the
 * inserted text.
 */
#include <gtest/gtest.h>

#include "editor/completion/autocomplete.h"
#include "platform/keys/keycodes.h"
#include "tests/editor/editing_fixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST(CodeTemplatesParsing, SectionAndLineForms) {
  struct Row {
    Lines list;
    Lines names, comments, bodies;
  };
  // A section header splits at a bar with blanks around it, so "[a|x]" is a name without a
  // comment. Blanks before the comment are dropped and those behind it kept. Section bodies keep
  // their empty lines, while the "=" form skips them. Body lines are joined with CR LF and get
  // none after the last.
  const Row rows[] = {
      {{"[if | if statement]", "", "if (|) {", "}", "", "[tbl]", "<table>"},
       {"if", "tbl"},
       {"if statement", ""},
       {"\r\nif (|) {\r\n}\r\n", "<table>"}},  // an empty first line is the body's
      {{"[a|x]", "1", "[b  |  two words ]", "2"}, {"a|x", "b"}, {"", "two words "}, {"1", "2"}},
      {{"forif", "=for i := 0 to | do", "", "=begin", "other", "=x"},
       {"forif", "other"},
       {"", ""},
       {"for i := 0 to | do\r\nbegin", "x"}},
      // A nameless template's body runs into the next one's.
      {{"=x", "name", "=y"}, {"name"}, {""}, {"x\r\ny"}},
      {{"=x"}, {}, {}, {}},
      {{}, {}, {}, {}},
  };
  for (const Row& row : rows) {
    // Calling front() on an empty vector is undefined, and the last row has an empty list.
    SCOPED_TRACE(row.list.empty() ? "" : row.list.front());
    TCodeAutoComplete templates;
    templates.SetAutoCompleteList(row.list);
    templates.ParseTemplates();
    EXPECT_TRUE(templates.TemplatesParsed());
    EXPECT_EQ(templates.TemplateNames(), row.names);
    EXPECT_EQ(templates.TemplateComments(), row.comments);
    EXPECT_EQ(templates.TemplateBodies(), row.bodies);
  }
}

class CodeTemplates : public EditingFixture {
 protected:
  void SetUp() override { templates.SetEditor(&edit); }
  // Types the token's line, then runs the command bound to Shift+Space.
  EditState Expand(std::string_view line) {
    Load(line, {static_cast<int>(line.size()) + 1, 1});
    edit.ProcessCommand(ecAutoCompletion, 0, nullptr);
    return State();
  }
  TCodeAutoComplete templates;
};

TEST_F(CodeTemplates, SectionTemplateIndentedToTheToken) {
  // The token starts at column 3, so the later lines get two blanks. The mark is the fifth
  // character of its line, which puts the caret at 3 + 4 = 7.
  templates.SetAutoCompleteList({"[if | if statement]", "if (|) then", "begin", "end"});
  EXPECT_EQ(Expand("  if"), (EditState{"  if () then\n  begin\n  end", {7, 1}, {7, 1}, {7, 1}}));
}

TEST_F(CodeTemplates, LineFormWithTheCaretBeforeDo) {
  // "for i := 0 to " has 14 characters, so the caret goes to column 15. Taking out the mark leaves
  // the blanks on both sides of it.
  templates.SetAutoCompleteList({"forif", "=for i := 0 to | do", "=begin"});
  EXPECT_EQ(Expand("forif"), (EditState{"for i := 0 to  do\nbegin", {15, 1}, {15, 1}, {15, 1}}));
}

TEST_F(CodeTemplates, LookupByNameAndUniquePrefix) {
  struct Row {
    Lines list;
    const char* line;
    const char* expanded;  // nullptr: unchanged
  };
  // "fo" fits both "for" and "foreach" and is left alone, but expands when "for" is the only
  // candidate. A full name wins over longer names that begin with it, case is ignored, and of two
  // templates with the same name the later one is used.
  const Row rows[] = {
      {{"for", "=FOR", "foreach", "=EACH"}, "fo", nullptr},
      {{"for", "=FOR"}, "fo", "FOR"},
      {{"if", "=IF"}, "IF", "IF"},
      {{"if", "=first", "if", "=second"}, "if", "second"},
      {{"for", "=FOR", "foreach", "=EACH"}, "for", "FOR"},
      {{"[tbl]", "<table>", "[tblrow | row]", "<tr>"}, "tbl", "<table>"},
      {{"x", "=X"}, "(y", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    templates.SetAutoCompleteList(row.list);
    const EditState state = Expand(row.line);
    EXPECT_EQ(state.text, row.expanded ? row.expanded : row.line);
  }
}

TEST_F(CodeTemplates, CaseSensitiveLookup) {
  templates.CaseSensitive = true;
  templates.SetAutoCompleteList({"if", "=x"});
  EXPECT_EQ(Expand("IF").text, "IF");
}

TEST_F(CodeTemplates, CaretMarkOnALaterLine) {
  // The token starts at column 5, so each line gets four blanks. The mark follows "c" on the third
  // line, hence column 6.
  templates.SetAutoCompleteList({"blk", "=a", "=b", "=c|d"});
  EXPECT_EQ(Expand("    blk"), (EditState{"    a\n    b\n    cd", {6, 3}, {6, 3}, {6, 3}}));
}

TEST_F(CodeTemplates, AListChangeIsPickedUpAndOneUndoRemovesTheExpansion) {
  templates.SetAutoCompleteList({"x", "=one"});
  EXPECT_EQ(Expand("x").text, "one");
  // The first list has already been used for an expansion, so this fails if the old parse result
  // is kept.
  templates.SetAutoCompleteList({"x", "=two", "=lines"});
  EXPECT_EQ(Expand("x").text, "two\nlines");
  edit.Undo();
  EXPECT_EQ(State().text, "x");
}

TEST_F(CodeTemplates, ShiftSpaceBindingAndReadOnlyEditor) {
  templates.SetAutoCompleteList({"x", "=one"});
  edit.AddKeystroke(ecAutoCompletion, VK_SPACE, ssShift);
  Load("x", {2, 1});
  TKeyCode key = VK_SPACE;
  edit.KeyDown(key, ssShift);
  EXPECT_EQ(State().text, "one");
  edit.SetReadOnly(true);
  // The text is replaced even though the editor is read-only, so the "x" found below shows that
  // the command was refused.
  Load("x", {2, 1});
  edit.ProcessCommand(ecAutoCompletion, 0, nullptr);
  EXPECT_EQ(State().text, "x");
}

TEST_F(CodeTemplates, UnboundEditorsKeepTheirText) {
  templates.SetAutoCompleteList({"x", "=one"});
  EXPECT_EQ(templates.BoundEditorCount(), 1);
  templates.SetEditor(nullptr);
  EXPECT_EQ(templates.BoundEditorCount(), 0);
  EXPECT_EQ(Expand("x").text, "x");
  {
    // Goes out of scope while bound, which must drop both the binding and the editor pointer.
    TCodeEdit other;
    templates.SetEditor(&other);
  }
  EXPECT_EQ(templates.BoundEditorCount(), 0);
  EXPECT_EQ(templates.Editor(), nullptr);
}

}  // namespace
