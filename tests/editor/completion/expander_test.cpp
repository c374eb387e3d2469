/*
 * Sends Shift+Space to a live editor and compares text, caret and undo list afterwards. A word
 * before the caret that equals a listed name is replaced by that name's template; otherwise a list
 * of the names opens, and the chosen one is expanded. The fixture first takes its inherited
 * proposal off the editor, then attaches the expander.
 */
#include "editor/buffer/undolist.h"
#include "editor/completion/proposalautocomplete.h"
#include "tests/editor/completion/popup_fixture.h"

namespace {

class ShortcutExpander : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    proposal.SetEditor(nullptr);
    // A plain entry is a name, "|" starts its description and "=" a line of its template, where a
    // further "|" marks the caret. "for" has no description, so the lookup shows its name twice.
    expander.AutoCompleteList = {"if", "|if statement", "=if (|) {", "=}", "for", "=for"};
    expander.SetEditor(&edit);
  }
  void ShiftSpace(const QString& text = " ") { Key(Qt::Key_Space, Qt::ShiftModifier, text); }
  TCodeProposalAutoComplete expander;
};

TEST_F(ShortcutExpander, TypesTheTemplateAsOneUndoStep) {
  StartWith("  if");
  ShiftSpace();
  EXPECT_EQ(State(), (EditState{"  if () {\n  }", {7, 1}, {7, 1}, {7, 1}}));
  // The expansion closes with an end marker, which lets a single Undo take back the whole template
  // and restore the typed word.
  EXPECT_EQ(edit.UndoList().TopReason(), urCompletionEnd);
  edit.Undo();
  EXPECT_EQ(State().text, "  if");
  Type("x");  // the shortcut's own text was swallowed; the next letter lands
  EXPECT_EQ(State().text, "  ifx");
}

TEST_F(ShortcutExpander, IndentOfLaterLinesByTabWidth) {
  struct Row {
    int tabWidth;
    bool tabsToSpaces;
    const char* second;
  };
  // The second line repeats the first line's indent of 4 columns: one tab at width 4, but spaces
  // at width 8, where a tab would reach too far, or when tabs are turned into spaces.
  for (const Row& row : {Row{4, false, "\t}"}, Row{8, false, "    }"}, Row{4, true, "    }"}}) {
    SCOPED_TRACE(row.second);
    edit.SetTabWidth(row.tabWidth);
    edit.SetOptions(row.tabsToSpaces ? edit.Options() | eoTabsToSpaces
                                     : edit.Options() & ~eoTabsToSpaces);
    Load("    if", {7, 1});
    ShiftSpace();
    EXPECT_EQ(edit.Lines().Get(1), row.second);
    EXPECT_EQ(edit.CaretXY(), (TBufferCoord{9, 1}));
  }
}

TEST_F(ShortcutExpander, UnknownWordOffersTheNamesAndExpandsTheChoice) {
  StartWith("zz ");
  ShiftSpace();
  TCodeCompletionProposal* lookup = expander.Proposal();
  ASSERT_NE(lookup, nullptr);
  ASSERT_TRUE(lookup->Form().isVisible());
  EXPECT_EQ(lookup->ItemList(),
            (std::vector<std::string>{"\\style{+B}if\\style{-B}\\column{}if statement",
                                      "\\style{+B}for\\style{-B}\\column{}for"}));
  // Down moves from "if" to "for", and Return expands that.
  Key(Qt::Key_Down);
  Key(Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_FALSE(lookup->Form().isVisible());
  EXPECT_EQ(State().text, "zz for");
  expander.SetDoLookupWhenNotExact(false);
  EXPECT_EQ(expander.Proposal(), nullptr);
  StartWith("zz");
  ShiftSpace();
  EXPECT_EQ(State().text, "zz");
}

}  // namespace
