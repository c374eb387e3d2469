// The page's typing aids: the completion popup follows the active page's language list, AutoText
// templates come from the language's file and Shift+Space expands them while AutoText is on.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include "editor/completion/autocomplete.h"
#include "editor/completion/proposal.h"
#include "platform/files/files.h"
#include "platform/keys/keycodes.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// Runs a main window over fixture pages and checks the typing aids from outside: the completion
// proposal's editor, trigger characters and items, the template names, the page's key bindings and
// its text after a key press. Toolbar commands switch the aids on and off, and the stored user
// options are read back to confirm it. Each test starts its own window without pages and closes it
// at the end.
class TypingAidsTest : public ShellTest {
 protected:
  // The checked state is set before the command runs, because the command takes the new setting
  // from the button; running it alone would apply the old state again.
  void SetAutoText(TMainForm& form, bool on) {
    form.Commands().SetChecked("AutoTextBtn", on);
    form.Commands().Run("AutoTextBtn");
  }
  // Parses the templates before reading their names. False means either no AutoText object or no
  // such name, so a negative check proves something only beside a positive one on the same page.
  static bool HasTemplate(const TMainForm& form, const std::string& name) {
    TCodeAutoComplete* autoText = form.Typing().AutoText();
    if (!autoText) return false;
    autoText->ParseTemplates();
    const auto& names = autoText->TemplateNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
};

TEST_F(TypingAidsTest, PagesSwitchCompletionAndTemplatesByLanguage) {
  auto form = StartWithoutPages();
  const FixtureSite site = MakeFixtureSite("typingaids");
  form->OpenDocument(site.style);
  TMyEdit* css = form->ActiveEditor();
  form->OpenDocument(site.page);
  TMyEdit* html = form->ActiveEditor();
  form->OpenDocument(site.notes);
  TMyEdit* text = form->ActiveEditor();
  // One proposal object serves the window, so this reference stays good while the page switches
  // below rebind it.
  TCodeCompletionProposal& completion = form->Typing().CodeCompletion();

  form->Pages().SetActivePage(css);
  EXPECT_EQ(completion.Editor(), css);
  EXPECT_EQ(completion.TriggerChars(), ":");
  EXPECT_EQ(completion.ItemList().front(), "background:");
  EXPECT_TRUE(HasTemplate(*form, "bg"));

  form->Pages().SetActivePage(html);
  EXPECT_EQ(completion.Editor(), html);
  EXPECT_EQ(completion.TriggerChars(), "<");
  EXPECT_EQ(completion.ItemList().front(), "<a");
  EXPECT_TRUE(HasTemplate(*form, "tbl"));
  EXPECT_FALSE(HasTemplate(*form, "bg"));

  // No highlighter: no completion, the default templates.
  form->Pages().SetActivePage(text);
  EXPECT_EQ(completion.Editor(), nullptr);
  EXPECT_TRUE(HasTemplate(*form, "sig"));
  DropPages(*form);
  Close(form);
}

TEST_F(TypingAidsTest, ShiftSpaceExpandsWhileAutoTextIsOn) {
  auto form = StartWithoutPages();
  const FixtureSite site = MakeFixtureSite("autotext");
  form->OpenDocument(site.page);
  TMyEdit* page = form->ActiveEditor();
  SetAutoText(*form, true);
  // Repeated setup must not stack bindings: with a second one, the first index found would fall
  // short of the last entry.
  for (int i = 0; i < 5; ++i) form->Typing().SetupAutoText(page);
  EXPECT_EQ(page->Keystrokes().IndexOfCommand(ecAutoCompletion),
            page->Keystrokes().Count() - 1);  // bound once, however often set up

  page->SetText("  tbl");
  // Column 6 is just past the five characters of "  tbl", where a typed template name ends.
  page->SetCaretXY({6, 1});
  QTest::keyClick(page, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(page->GetText(), "  <table>\r\n    <tr>\r\n      <td></td>\r\n    </tr>\r\n  </table>");
  EXPECT_EQ(page->CaretXY(), (TBufferCoord{11, 3}));
  // A single undo takes back the whole expansion.
  page->Undo();
  EXPECT_EQ(page->GetText(), "  tbl");

  SetAutoText(*form, false);
  EXPECT_FALSE(Program().CurrentUser->EditorOpt.AutoText);
  // Switching off removes the binding, so Shift+Space then types an ordinary space.
  EXPECT_EQ(page->Keystrokes().IndexOfCommand(ecAutoCompletion), -1);
  page->SetCaretXY({6, 1});
  QTest::keyClick(page, Qt::Key_Space, Qt::ShiftModifier);
  EXPECT_EQ(page->GetText(), "  tbl ");
  DropPages(*form);
  Close(form);
}

TEST_F(TypingAidsTest, CodeAssistantButtonSwitchesTheTriggerTimer) {
  auto form = StartWithoutPages();
  form->Commands().SetChecked("CodeCompletionBtn", true);
  form->Commands().Run("CodeCompletionBtn");
  EXPECT_TRUE(Program().CurrentUser->EditorOpt.CodeInsight);
  // The timer exists only while the code assistant is on; switching it off leaves null.
  ASSERT_NE(form->Typing().CodeCompletion().Timer(), nullptr);
  EXPECT_EQ(form->Typing().CodeCompletion().TimerInterval(), 500);
  form->Commands().SetChecked("CodeCompletionBtn", false);
  form->Commands().Run("CodeCompletionBtn");
  EXPECT_EQ(form->Typing().CodeCompletion().Timer(), nullptr);

  form->Commands().SetChecked("TagCompletionBtn", true);
  form->Commands().Run("TagCompletionBtn");
  EXPECT_TRUE(Program().CurrentUser->EditorOpt.TagCompletion);
  Close(form);
}

}  // namespace
}  // namespace shelltest
