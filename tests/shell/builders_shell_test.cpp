// The style and JavaScript builders driven on a real page of the real main window: each result
// compared with the expected page text and taken back by one Undo.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <functional>

#include "authoring/jsbuilder/jsmasterform.h"
#include "authoring/launchers.h"
#include "authoring/stylebuilder/cssbform.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shell/srcview/srcviewform.h"
#include "shellapi/shellservices.h"
#include "tests/shell/page_dialog_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

// The forms are driven by hand: FormShow first, then the widgets in the order a user would reach
// them. A result of 1 goes with a changed page, 0 with a dialog whose last OK was refused.
class BuildersShellTest : public PageDialogTest {
 protected:
  // Runs the style builder on page 1 (inline) with the driver's choices.
  int Inline(std::function<void(TCSSBForm&)> choose) {
    // One OK button serves both steps: the first click leaves the choice of kind, the second
    // finishes the property page. The driver's choices therefore have to run between the two
    // clicks.
    return Run("StyleBuilder", [choose](QDialog& dialog) {
      auto& css = static_cast<TCSSBForm&>(dialog);
      css.FormShow();
      css.MakeRadio0->click();
      css.OkBtn->click();
      choose(css);
      css.OkBtn->click();
    });
  }
};

TEST_F(BuildersShellTest, SelectedTagIsRebuiltWithItsRest) {
  for (bool lower : {false, true}) {
    Syntax(lower, false);
    // Columns 1 to 14 select the 13 characters of the opening tag and leave the text and the
    // closing tag outside.
    TMyEdit* page = Page("<P class=\"x\">text</P>", 1, 14);
    ASSERT_EQ(Inline([](TCSSBForm& css) {
                EXPECT_TRUE(css.TagChk->isChecked());
                EXPECT_EQ(css.TagBox->currentText(), "P");
                css.ColorEd->setText("#0000FF");
              }),
              1);
    // Only the tag name and the new attribute follow the case setting. The old class attribute is
    // carried over as written, and the closing tag, being outside the selection, stays upper case
    // in both runs.
    EXPECT_EQ(page->GetText(), lower ? "<p style=\"color: #0000FF;\" class=\"x\">text</P>"
                                     : "<P STYLE=\"color: #0000FF;\" class=\"x\">text</P>");
    ExpectUndoneTo(page, "<P class=\"x\">text</P>");
    DropPages(*form);
  }
}

TEST_F(BuildersShellTest, NewBlockAndInlineTags) {
  Syntax(true, true);
  // The end column is exclusive: 1 to 5 selects all four letters of "word", which the new tag then
  // encloses.
  TMyEdit* page = Page("word", 1, 5);
  ASSERT_EQ(Inline([](TCSSBForm& css) {
              css.TagChk->setChecked(true);
              css.TagBox->setEditText("DIV");
              css.BgColorEd->setText("#FFFF00");
            }),
            1);
  EXPECT_EQ(page->GetText(), "<div style=\"background-color: #FFFF00;\">word</div>");
  ExpectUndoneTo(page, "word");

  page->SetCaretAndSelection({5, 1}, {1, 1}, {5, 1});
  ASSERT_EQ(Inline([](TCSSBForm& css) {
              css.TagChk->setChecked(true);
              css.TagBox->setEditText("SPAN");
              css.BlockLevel->click();
              css.BoldCheck->setChecked(true);
            }),
            1);
  // With BlockLevel clicked the expected result is one self-closed tag in front of the word, not a
  // pair around it, although the word is selected as before.
  EXPECT_EQ(page->GetText(), "<span style=\"font-weight: bold;\" />word");
  ExpectUndoneTo(page, "word");
}

TEST_F(BuildersShellTest, CollectedRulesGoIntoAStyleContainer) {
  Syntax(false, false);
  // An empty selection at column 1 puts the container before the "x".
  TMyEdit* page = Page("x", 1, 1);
  ASSERT_EQ(Run("StyleBuilder",
                [](QDialog& dialog) {
                  // Each rule takes a round trip: a selector and AddBtn lead to the property page,
                  // and OK there brings the rule back to the list. The last OK, with ToStyleChk
                  // ticked, writes the collected rules to the page.
                  auto& css = static_cast<TCSSBForm&>(dialog);
                  css.FormShow();
                  css.MakeRadio1->click();
                  css.OkBtn->click();
                  css.ElChk->setChecked(true);
                  css.ElBox->setEditText("H1");
                  css.ClassChk->setChecked(true);
                  css.ClassEd->setText("big");
                  css.AddBtn->click();
                  css.BoldCheck->setChecked(true);
                  css.OkBtn->click();
                  // Without clearing, the element and class of the first rule would still be
                  // ticked when the second selector is made; the expected "#menu" carries neither.
                  css.ClearBtn->click();
                  css.IDChk->setChecked(true);
                  css.IDEd->setText("menu");
                  css.AddBtn->click();
                  css.BoldCheck->setChecked(false);  // the property page keeps its ticks
                  css.ColorEd->setText("#000000");
                  css.OkBtn->click();
                  css.ToStyleChk->setChecked(true);
                  css.OkBtn->click();
                }),
            1);
  EXPECT_EQ(page->GetText(),
            "<STYLE TYPE=\"text/css\"><!--\r\nH1.big { font-weight: bold; }\r\n#menu { color: "
            "#000000; }\r\n--></STYLE>x");
  ExpectUndoneTo(page, "x");
}

TEST_F(BuildersShellTest, ExternalSheetCopiedOrLinkedByUrl) {
  Syntax(false, false);
  // The sheet lies outside the page's folder, so a copy made beside the page can be told from the
  // source.
  const std::string sheet = outside + "site.css";
  ASSERT_TRUE(WriteFileBytes(sheet, "P { }"));
  // Column 2 is just after the "x", so whatever is inserted follows it.
  TMyEdit* page = Page("x", 2, 2);
  auto external = [&](bool copy, bool import) {
    return Run("StyleBuilder", [&](QDialog& dialog) {
      auto& css = static_cast<TCSSBForm&>(dialog);
      css.FormShow();
      css.MakeRadio2->click();
      css.OkBtn->click();
      css.CSSFileEd->setText(wintext::ToQt(sheet));
      css.CopyChk->setChecked(copy);
      css.ImportChk->setChecked(import);
      css.OkBtn->click();
    });
  };
  ASSERT_EQ(external(true, false), 1);
  // The copy stands beside the page, so the link needs the bare file name only.
  EXPECT_EQ(page->GetText(), "x<LINK REL=\"stylesheet\" HREF=\"site.css\" TYPE=\"text/css\">");
  EXPECT_EQ(testenv::Slurp(dir + "site.css"), "P { }");
  ExpectUndoneTo(page, "x");

  ASSERT_EQ(external(false, true), 1);
  // Without a copy the address is the sheet's own native path as a file URL, and the import tick
  // gives an @import rule in place of the LINK tag.
  EXPECT_EQ(page->GetText(), "x@import URL(file://" + files::ToNative(sheet) + ");");
  ExpectUndoneTo(page, "x");

  // A refused overwrite and a missing file keep the dialog and the page.
  ASSERT_TRUE(WriteFileBytes(dir + "site.css", "old"));
  // The first run left a copy here with the sheet's text. Overwriting it with "old" beforehand
  // makes a copy written despite the "no" show up in the next check.
  Desktop().answers = {desktop::mrNo};
  EXPECT_EQ(external(true, false), 0);
  EXPECT_EQ(testenv::Slurp(dir + "site.css"), "old");
  ASSERT_TRUE(DeleteFile(sheet));
  // Copying is off, so this run is about the missing source alone and not about the file already
  // beside the page.
  EXPECT_EQ(external(false, false), 0);
  EXPECT_EQ(Desktop().shown.back().text, "Файл не найден"_w);
  EXPECT_EQ(page->GetText(), "x");
}

TEST_F(BuildersShellTest, ScriptLinkCopiedBesideThePageOrByUrl) {
  Syntax(true, false);
  const std::string script = outside + "menu.js";
  ASSERT_TRUE(WriteFileBytes(script, "go();"));
  TMyEdit* page = Page("x", 2, 2);
  // Both runs differ only in the copy tick, which decides between a relative and a file URL
  // address.
  auto link = [&](bool copy) {
    return Run("JavaScriptBuilder", [&](QDialog& dialog) {
      auto& js = static_cast<TJSMasterForm&>(dialog);
      js.FormShow();
      js.MakeRadio1->setChecked(true);
      js.OkBtn->click();
      js.JSFileEd->setText(wintext::ToQt(script));
      js.CopyChk->setChecked(copy);
      js.OkBtn->click();
    });
  };
  ASSERT_EQ(link(true), 1);
  EXPECT_EQ(page->GetText(), "x<script src=\"menu.js\" type=\"text/JavaScript\"></script>");
  EXPECT_EQ(testenv::Slurp(dir + "menu.js"), "go();");
  ExpectUndoneTo(page, "x");

  ASSERT_EQ(link(false), 1);
  EXPECT_EQ(page->GetText(), "x<script src=\"file://" + files::ToNative(script) +
                                 "\" type=\"text/JavaScript\"></script>");
  ExpectUndoneTo(page, "x");

  // Undo takes back the page text but not the copied file, so "old" replaces the script left by
  // the first run and a refused overwrite can be recognised.
  ASSERT_TRUE(WriteFileBytes(dir + "menu.js", "old"));
  Desktop().answers = {desktop::mrNo};
  EXPECT_EQ(link(true), 0);
  EXPECT_EQ(testenv::Slurp(dir + "menu.js"), "old");
  EXPECT_EQ(page->GetText(), "x");
}

TEST_F(BuildersShellTest, FunctionFollowsTheSelection) {
  TMyEdit* page = Page("sel", 1, 4);
  // No kind is chosen here: the first OK accepts the one the form opens with, which is the
  // function.
  auto function = [&](const char* name) {
    return Run("JavaScriptBuilder", [name](QDialog& dialog) {
      auto& js = static_cast<TJSMasterForm&>(dialog);
      js.FormShow();
      js.OkBtn->click();
      js.FNameEd->setText(name);
      js.InValuesEd->setText("a");
      js.VarEd->setText("i");
      js.OkBtn->click();
    });
  };
  ASSERT_EQ(function("go"), 1);
  // The selected "sel" is kept and the function is put after it, with the variable declared inside
  // the body.
  EXPECT_EQ(page->GetText(), "selfunction go(a) {\r\nvar i;\r\n\r\n\r\n} //end of go");
  ExpectUndoneTo(page, "sel");

  // The selection is made again so that the runs without a name start from the same state as the
  // first.
  page->SetCaretAndSelection({4, 1}, {1, 1}, {4, 1});
  // Answering "no" to the question about the missing name leaves the page as it was; "yes" below
  // inserts the declaration without the function around it, so the parameter "a" appears nowhere.
  Desktop().answers = {desktop::mrNo};
  EXPECT_EQ(function(""), 0);
  EXPECT_EQ(Desktop().shown.back().text, "Имя функции не указано.\nВсавить только операторы?"_w);
  EXPECT_EQ(page->GetText(), "sel");
  Desktop().answers = {desktop::mrYes};
  ASSERT_EQ(function(""), 1);
  EXPECT_EQ(page->GetText(), "selvar i;\r\n\r\n");
  ExpectUndoneTo(page, "sel");
}

// The source view's title names what it shows: the file the builder points at, or the builder.
TEST_F(BuildersShellTest, WorkingDaySourceViewNamesWhatItShows) {
  RegisterSourceView();
  // The launcher entry and the view are global and would reach later tests. The guard removes both
  // even when an ASSERT leaves the test early, and deleting a null view does nothing.
  const auto cleanup = qScopeGuard([] {
    Launchers().erase("SourceView");
    delete SrcViewForm(false);
  });
  const std::string sheet = dir + "main.css";
  ASSERT_TRUE(WriteFileBytes(sheet, "p { color: red }"));
  Page("x", 1, 1);
  std::vector<QString> titles;
  Run("StyleBuilder", [&](QDialog& dialog) {
    auto& css = static_cast<TCSSBForm&>(dialog);
    css.FormShow();
    css.MakeRadio2->click();  // the external style sheet
    css.OkBtn->click();
    css.CSSFileEd->setText(wintext::ToQt(sheet));
    // The order matters: the file's source comes first, the builder's own text second. Each title
    // is read straight after its click, before the next one can change it.
    for (QPushButton* button : {css.ViewSrcBtn, css.ChkBtn}) {
      button->click();
      ASSERT_NE(SrcViewForm(false), nullptr);
      titles.push_back(SrcViewForm(false)->windowTitle());
      // Only the first view shows the sheet's file, so its text is compared in that round alone.
      if (titles.size() == 1) {
        EXPECT_EQ(SrcViewForm(false)->Memo1()->toPlainText(), "p { color: red }");
      }
    }
    // Viewing is all this test needs, so the dialog is left without building anything and the
    // result of Run is not looked at.
    dialog.reject();
  });
  EXPECT_EQ(titles, (std::vector<QString>{"Источник: " + files::ShownPath(sheet),
                                          "Источник: CSS Builder"}));
}

}  // namespace
}  // namespace shelltest
