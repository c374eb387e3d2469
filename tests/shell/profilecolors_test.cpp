// A new user's pages are coloured with the highlighters' own styles; a colour picked in the
// Options dialog wins over them and comes back on the next start, as do the profile's other
// values under a new user name and with text and background of one colour.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest/QTest>
#include <cstdio>
#include <functional>

#include "editor/highlighters/highlighter.h"
#include "editor/highlighters/highlighter_html.h"
#include "platform/files/files.h"
#include "project/settings/currentuser.h"
#include "shellapi/optionsview.h"
#include "site/options/colorbutton.h"
#include "site/options/optionslauncher.h"
#include "site/options/prefform.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

constexpr TColor kPicked = 0x123456;

class ProfileColorsTest : public ShellTest {
 protected:
  // A window started the way the program starts, with its Options dialog.
  std::unique_ptr<TMainForm> StartWithOptions() {
    options = std::make_unique<TOptionsLauncher>();
    return Start();
  }
  // The user's steps in the Options dialog, then OK.
  void InOptions(TMainForm& form, const std::function<void(TPrefForm&)>& steps) {
    testenv::Desktop().modalAnswers.push_back([steps](QDialog& dialog) {
      auto& options = static_cast<TPrefForm&>(dialog);
      options.FormShow();
      steps(options);
      options.OkBtnClick();
      return QDialog::Accepted;
    });
    form.Action("OptionsToolsM")->DirectClick();
    ASSERT_TRUE(testenv::Desktop().modalAnswers.empty());
  }
  void Restart(std::unique_ptr<TMainForm>& form) {
    DropPages(*form);
    ASSERT_TRUE(Close(form));
    form = StartWithOptions();
  }
  void TearDown() override {
    ShellTest::TearDown();
    options.reset();
  }

  std::unique_ptr<TOptionsLauncher> options;
};

using KeptProfile = ProfileColorsTest;

// Name, colours and style of every attribute.
std::vector<std::string> Styles(const TCodeCustomHighlighter& highlighter) {
  std::vector<std::string> styles;
  for (int i = 0; i < highlighter.GetAttributeCount(); ++i) {
    const TCodeHighlighterAttributes& a = *highlighter.GetAttribute(i);
    char text[64];
    std::snprintf(text, sizeof text, " bg %08X fg %08X style %d", a.Background(), a.Foreground(),
                  a.Style());
    styles.push_back(a.Name() + text);
  }
  return styles;
}

TCodeCustomHighlighter& MainHtmlHighlighter() { return *OptionsViewHooks().Highlighter(0); }

TCodeHighlighterAttributes* AttributeAt(TMyEdit& editor, int line, int column) {
  std::string token;
  TCodeHighlighterAttributes* attribute = nullptr;
  editor.GetHighlighterAttriAtRowCol({column, line}, token, attribute);
  return attribute;
}

// The Options dialog, as the user sees it: the HTML tags get the foreground kPicked.
int PickTagColour(QDialog& dialog) {
  auto& options = static_cast<TPrefForm&>(dialog);
  options.FormShow();
  options.LangList->setCurrentRow(0);
  options.LangListClick();
  options.AttrList->setCurrentRow(2);
  options.AttrListClick();
  options.FgColorBox->SetColor(kPicked);
  options.ChangeAttr();
  options.OkBtnClick();
  return QDialog::Accepted;
}

TEST_F(ProfileColorsTest, NewUserSeesTheHighlightersOwnStylesAndAPickedColourStays) {
  auto form = StartWithOptions();
  const TCodeHTMLHighlighter fresh;
  EXPECT_EQ(Styles(MainHtmlHighlighter()), Styles(fresh));

  const std::string page = testenv::FreshDir("profilecolors") + "page.html";
  ASSERT_TRUE(WriteFileBytes(page, "<p class=\"x\">A&amp;B<!-- c --></p>\r\n"));
  DropPages(*form);
  form->OpenDocument(page);
  TMyEdit* editor = form->ActiveEditor();
  ASSERT_NE(editor, nullptr);
  // Tag, attribute name, value, character reference and comment each have their own style.
  const std::pair<int, const TCodeHighlighterAttributes*> expected[] = {{2, fresh.KeyAttri},
                                                                        {4, fresh.IdentifierAttri},
                                                                        {11, fresh.ValueAttri},
                                                                        {16, fresh.AndAttri},
                                                                        {22, fresh.CommentAttri}};
  for (const auto& [column, attribute] : expected) {
    const TCodeHighlighterAttributes* painted = AttributeAt(*editor, 1, column);
    ASSERT_NE(painted, nullptr) << column;
    EXPECT_EQ(painted->Name(), attribute->Name()) << column;
    EXPECT_EQ(painted->Foreground(), attribute->Foreground()) << column;
    EXPECT_EQ(painted->Style(), attribute->Style()) << column;
  }
  EXPECT_EQ(AttributeAt(*editor, 1, 2)->Foreground(), 0xFF0080u);

  testenv::Desktop().modalAnswers.push_back(PickTagColour);
  form->Action("OptionsToolsM")->DirectClick();
  EXPECT_EQ(AttributeAt(*editor, 1, 2)->Foreground(), kPicked);
  DropPages(*form);
  ASSERT_TRUE(Close(form));

  // The next start reads the user's own saved section.
  form = StartWithOptions();
  TCodeHTMLHighlighter picked;
  picked.KeyAttri->SetForeground(kPicked);
  EXPECT_EQ(Styles(MainHtmlHighlighter()), Styles(picked));
  DropPages(*form);
  Close(form);
}

// The session's settings and the new name come back on the next start.
TEST_F(KeptProfile, ANewUserNameKeepsTheSessionsSettings) {
  auto form = StartWithOptions();
  InOptions(*form, [](TPrefForm& options) {
    options.UserEds[0]->setText("Renamed");
    options.UserEds[11]->setText("newname");
    options.StartRadios[saMainScreen]->setChecked(true);
  });
  Restart(form);
  const TCurrentUser& user = *Program().CurrentUser;
  EXPECT_EQ(user.Alias, "newname");
  EXPECT_EQ(user.First_Name, "Renamed");
  EXPECT_EQ(user.DoOnStart, saMainScreen);
  DropPages(*form);
  Close(form);
}

// One colour picked for text and background: the next start keeps it and the rest of the
// profile instead of reading the defaults and saving them over the user's section.
TEST_F(KeptProfile, TextAndBackgroundOfOneColourStay) {
  auto form = StartWithOptions();
  InOptions(*form, [](TPrefForm& options) {
    options.UserEds[0]->setText("Painter");
    for (TColorButton* box : {options.DefBgColorBox, options.DefFgColorBox}) {
      testenv::Desktop().colorAnswers.push_back(kPicked);
      QTest::mouseClick(box, Qt::LeftButton);
    }
  });
  ASSERT_EQ(Program().CurrentUser->EditorOpt.DefaultAttr.Foreground, kPicked);
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    Restart(form);
    const TCurrentUser& user = *Program().CurrentUser;
    EXPECT_EQ(user.EditorOpt.DefaultAttr.Background, kPicked);
    EXPECT_EQ(user.EditorOpt.DefaultAttr.Foreground, kPicked);
    EXPECT_EQ(user.First_Name, "Painter");
  }
  DropPages(*form);
  Close(form);
}

}  // namespace
}  // namespace shelltest
