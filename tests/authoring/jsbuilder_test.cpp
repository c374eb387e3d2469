// The JavaScript builder's statement text, enabling rules and sample scripts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

#include "authoring/jsbuilder/jsmasterform.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/authoring/authoring_fixture.h"
#include "tests/support/test_env.h"

namespace {

using testenv::Desktop;

class JsBuilderTest : public AuthoringTest {};

// Ticks two boxes because the text needs both: the form-wide InsIFChk and the place's own IfChk.
// With the form-wide box off, a ticked place adds nothing, as the "if unticked" case below checks.
void If(TJSMasterForm& f, int place, const char* condition) {
  f.InsIFChk->setChecked(true);
  f.Places[place].IfChk->setChecked(true);
  f.Places[place].IfEd->setText(condition);
}

// The count yields that many empty "case :" lines, so 3 gives three of them. DefChk is set either
// way, so a call with false also clears an earlier tick.
void Switch(TJSMasterForm& f, int place, const char* selector, int cases, bool withDefault) {
  f.InsSwChk->setChecked(true);
  f.Places[place].SwChk->setChecked(true);
  f.Places[place].SwEd->setText(selector);
  f.Places[place].SwSpn->setValue(cases);
  f.Places[place].DefChk->setChecked(withDefault);
}

// The type is an index into LoopTypeBox: the expected texts show 0 as for, 1 as do..while and 2 as
// while.
void Loop(TJSMasterForm& f, int type, const char* condition) {
  f.InsLoopChk->setChecked(true);
  f.LoopTypeBox->setCurrentIndex(type);
  f.LoopCondEd->setText(condition);
}

// Whole texts are compared, so a changed space or line break fails a case. The variables case
// shows the rewriting: "i; j" comes out as "var i, j;", with the semicolon between names turned
// into a comma.
TEST_F(JsBuilderTest, StatementText) {
  struct Case {
    const char* name;
    std::function<void(TJSMasterForm&)> setup;
    const char* expected;
  };
  const Case cases[] = {
      {"if at the start", [](TJSMasterForm& f) { If(f, 0, "a > 0"); },
       "\r\n if (a > 0) {\r\n  \r\n }"},
      {"if with else if",
       [](TJSMasterForm& f) {
         // The else belongs to the same place as the if, and with it the text gains the closing
         // "//End of if..else" line that the plain if lacks.
         If(f, 0, "a");
         f.Places[0].ElseChk->setChecked(true);
         f.Places[0].ElseEd->setText("b");
       },
       "\r\n if (a) {\r\n  \r\n } else if (b) {\r\n  \r\n } //End of if..else\r\n"},
      {"switch at the end with default",
       [](TJSMasterForm& f) { Switch(f, 2, "k", 3, true); },
       "\r\n switch (k) {\r\n  case :\r\n  case :\r\n  case :\r\n  default :\r\n"
       "} //End of switch\r\n"},
      {"each place its own selector and count",
       [](TJSMasterForm& f) {
         // Place 0 must give one case and a plain closing brace while place 1 gives two cases and
         // a default, so neither may read the other's fields.
         Switch(f, 0, "s", 1, false);
         Switch(f, 1, "t", 2, true);
       },
       "\r\n switch (s) {\r\n  case :\r\n }\r\n switch (t) {\r\n  case :\r\n  case :\r\n"
       "  default :\r\n} //End of switch\r\n"},
      {"for loop around the inside place",
       [](TJSMasterForm& f) {
         // The three header parts go in as one string, semicolons included. The if of place 1
         // lands between the loop's braces, and the loop closes right behind it, hence "}}".
         Loop(f, 0, "i = 0; i < 9; i++");
         If(f, 1, "i");
       },
       "\r\nfor (i = 0; i < 9; i++) {\r\n if (i) {\r\n  \r\n }} //End of for\r\n"},
      {"do while", [](TJSMasterForm& f) { Loop(f, 1, "x"); },
       "\r\ndo {\r\n} while (x) \r\n"},
      {"while", [](TJSMasterForm& f) { Loop(f, 2, "x"); },
       "\r\nwhile (x) {\r\n} //End of while\r\n"},
      {"variables as one statement", [](TJSMasterForm& f) { f.VarEd->setText("i; j"); },
       "var i, j;\r\n\r\n"},
      {"if unticked leaves its places out",
       [](TJSMasterForm& f) {
         If(f, 0, "a");
         f.InsIFChk->setChecked(false);
       },
       "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ticks and texts stay on a form, so each case needs a new one.
    TJSMasterForm form;
    c.setup(form);
    ASSERT_TRUE(form.BuildFunctionBody());
    EXPECT_EQ(form.Memo1, c.expected);
  }
}

// The loop box is ticked but no type is chosen. Two clicks on OK, one before and one after a name
// is entered, must bring up a single message between them and leave the dialog unaccepted.
TEST_F(JsBuilderTest, LoopWithoutTypeIsRefusedAndNothingInserted) {
  TJSMasterForm form;
  form.InsLoopChk->setChecked(true);
  EXPECT_FALSE(form.BuildFunctionBody());
  form.MakeRadio0->setChecked(true);
  form.OkBtnClick();
  form.FNameEd->setText("f");
  form.OkBtnClick();
  ASSERT_EQ(Desktop().shown.size(), 1u);
  EXPECT_EQ(Desktop().shown[0].text, "Неверно введены параметры!"_w);
  EXPECT_EQ(form.result(), 0);
}

// Enabling goes in layers: the form-wide box frees each place's box, and that box in turn frees
// its own condition and else fields.
TEST_F(JsBuilderTest, EnablingFollowsTheBoxes) {
  TJSMasterForm form;
  const TStatementPlace& start = form.Places[0];
  EXPECT_FALSE(start.IfChk->isEnabled());
  EXPECT_FALSE(start.ElseChk->isEnabled());
  EXPECT_FALSE(start.DefChk->isEnabled());
  form.InsIFChk->setChecked(true);
  EXPECT_TRUE(start.IfChk->isEnabled());
  EXPECT_FALSE(start.IfEd->isEnabled());
  EXPECT_FALSE(start.ElseChk->isEnabled());
  start.IfChk->setChecked(true);
  EXPECT_TRUE(start.IfEd->isEnabled());
  EXPECT_TRUE(start.ElseChk->isEnabled());
  // Place 1 still has its own box unticked, so the tick in place 0 must not reach it.
  EXPECT_FALSE(form.Places[1].ElseChk->isEnabled());
  start.ElseChk->setChecked(true);
  EXPECT_TRUE(start.ElseEd->isEnabled());
  form.InsSwChk->setChecked(true);
  form.Places[2].SwChk->setChecked(true);
  EXPECT_TRUE(form.Places[2].SwEd->isEnabled());
  EXPECT_TRUE(form.Places[2].DefChk->isEnabled());
  // The count box of place 0 is enabled although the test ticks the switch box of place 2 alone.
  EXPECT_TRUE(form.Places[0].SwSpn->isEnabled());
}

TEST_F(JsBuilderTest, SamplesListTheirDescriptionsAndCode) {
  TJSMasterForm form;
  form.FormShow();
  QStringList names;
  for (int i = 0; i < form.SamplesList->count(); ++i) names << form.SamplesList->item(i)->text();
  EXPECT_TRUE(names.contains("statusclock"));
  EXPECT_TRUE(names.contains("popup"));

  form.PreloadMemo = {"/*", "First line.", "Copyright (c) Someone", "Last line.", "*/",
                      "code();"};
  std::string description;
  form.ReadSampleDescription(description);
  EXPECT_EQ(description, "First line. \nCopyright (c) Someone Last line. ");
  EXPECT_EQ(form.PreloadMemo, std::vector<std::string>{"code();"});

  auto* clock = form.SamplesList->findItems("statusclock", Qt::MatchExactly).front();
  form.SamplesList->setCurrentItem(clock);
  form.SamplesListClick();
  EXPECT_EQ(form.DescrBox->toPlainText().toStdString(),
            "Shows the current time in the window's status line, once a second. \nCopyright (c) "
            "Brindlepress. Free to use in your pages. ");

  // The sample is current but not ticked, and selection alone does not count.
  EXPECT_FALSE(form.CollectCheckedSamples());
  clock->setCheckState(Qt::Checked);
  form.SamplesList->findItems("modified", Qt::MatchExactly).front()->setCheckState(Qt::Checked);
  ASSERT_TRUE(form.CollectCheckedSamples());
  // "modified" was ticked second yet comes first in the text, so the order of ticking does not
  // decide the order of output.
  EXPECT_EQ(form.Memo1.find("\ndocument.write(\"Last modified: \" + document.lastModified);"), 0u);
  EXPECT_NE(form.Memo1.find("\nfunction showClock() {"), std::string::npos);
  EXPECT_EQ(form.Memo1.find("/*"), std::string::npos);
}

TEST_F(JsBuilderTest, MissingSamplesFolderSaysSo) {
  const std::string program = files::ProgramDir();
  files::SetProgramDir(testenv::FreshDir("noprogram"));
  TJSMasterForm form;
  form.FormShow();
  // Restored before the first check, because a failing ASSERT leaves the test at once and would
  // carry the empty folder into later tests.
  files::SetProgramDir(program);
  EXPECT_EQ(form.SamplesList->count(), 0);
  ASSERT_EQ(Desktop().shown.size(), 1u);
  EXPECT_EQ(Desktop().shown[0].text,
            "Ошибка при попытке доступа к шаблонам.\nВозможно, программа установлена не полностью."_w);
}

}  // namespace
