// The block, font and list dialogs driven on a real page of the real main window: each row's
// fields set and OK pressed, the page compared with the expected text and restored by one Undo.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

#include "authoring/stylebuilder/cssbform.h"
#include "authoring/tagdialogs/blockpropform.h"
#include "authoring/tagdialogs/fontform.h"
#include "authoring/tagdialogs/listform.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "tests/shell/page_dialog_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

struct Row {
  const char* name;
  bool lower;
  std::function<void(QDialog&)> set;
  const char* expected;
};

class TagDialogsShellTest : public PageDialogTest {
 protected:
  // The page keeps CR LF line ends. Each row on the page "<x>word</x>" with "word" selected; OK pressed after the row's values.
  void Check(const char* launcher, const std::string& text, const std::vector<Row>& rows) {
    const std::string before = "<x>word</x>";
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      Syntax(row.lower, false);
      TMyEdit* page = Page(before, 4, 8);
      Run(
          launcher,
          [&row](QDialog& dialog) {
            row.set(dialog);
            dialog.findChild<QPushButton*>("OkBtn")->click();
          },
          text);
      EXPECT_EQ(page->GetText(), row.expected);
      ExpectUndoneTo(page, before);
      DropPages(*form);
    }
  }
};

TBlockPropForm& Block(QDialog& d) { return static_cast<TBlockPropForm&>(d); }
TFontForm& Font(QDialog& d) { return static_cast<TFontForm&>(d); }
TListForm& List(QDialog& d) { return static_cast<TListForm&>(d); }

TEST_F(TagDialogsShellTest, BlockDialog) {
  Check("BlockDialog", "H",
        {{"level 3 centred", false,
          [](QDialog& d) {
            Block(d).HeadSpn->setValue(3);
            Block(d).AlignBox->setCurrentIndex(3);
          },
          "<x><H3 ALIGN=\"Center\">word</H3></x>"},
         {"CSS ticked without a style drops the alignment", true,
          [](QDialog& d) {
            Block(d).AlignBox->setCurrentIndex(2);
            Block(d).CSSChk->setChecked(true);
          },
          "<x><h1>word</h1></x>"},
         {"class, ID and tooltip in order", false,
          [](QDialog& d) {
            Block(d).CSSClassEd->setText("c");
            Block(d).IdEd->setText("i");
            Block(d).TitleEd->setText("t");
          },
          "<x><H1 CLASS=\"c\" ID=\"i\" TITLE=\"t\">word</H1></x>"}});
  Check("BlockDialog", "DIV",
        {{"a division without alignment", false, [](QDialog&) {}, "<x><DIV>word</DIV></x>"}});
}

TEST_F(TagDialogsShellTest, BlockCaptionAndLevelBox) {
  Run("BlockDialog", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Мастер: P");
    EXPECT_FALSE(Block(d).HeadSpn->isVisibleTo(&d));
    EXPECT_TRUE(Block(d).TitlePanel->text().contains("          P"));
  }, "P");
  Run("BlockDialog", [](QDialog& d) { EXPECT_TRUE(Block(d).HeadSpn->isVisibleTo(&d)); }, "H");
}

TEST_F(TagDialogsShellTest, FontDialog) {
  auto step = [](int n, bool css) {
    return [n, css](QDialog& d) {
      Font(d).FontSzSpn->setValue(n);
      Font(d).CSSChk->setChecked(css);
    };
  };
  Check("FontDialog", "",
        {{"CSS step -2", false, step(-2, true),
          "<x><SPAN STYLE=\" font-size: 8pt;\">word</SPAN></x>"},
         {"CSS step 0", false, step(0, true), "<x><SPAN>word</SPAN></x>"},
         {"CSS step 1", false, step(1, true),
          "<x><SPAN STYLE=\"font-size: 14pt;\">word</SPAN></x>"},
         {"legacy step 3", false, step(3, false), "<x><FONT SIZE=\"+3\">word</FONT></x>"},
         {"legacy step -1", true, step(-1, false), "<x><font size=\"-1\">word</font></x>"},
         {"a bare FONT", false, step(0, false), "<x><FONT>word</FONT></x>"},
         {"face, colour, class and ID", false,
          [](QDialog& d) {
            Font(d).FontBox->setEditText("Arial");
            Font(d).ColorEd->setText("#FF0000");
            Font(d).CSSClassEd->setText("c");
            Font(d).IdEd->setText("i");
          },
          "<x><FONT FACE=\"Arial\" COLOR=\"#FF0000\" CLASS=\"c\" ID=\"i\">word</FONT></x>"}});
}

TEST_F(TagDialogsShellTest, StyleBuilderRoundTrips) {
  // The block dialog hands its alignment to the builder and takes the builder's back.
  auto builder = [](std::function<void(TCSSBForm&)> choose) {
    Desktop().modalAnswers.push_back([choose](QDialog& dialog) {
      auto& css = static_cast<TCSSBForm&>(dialog);
      css.FormShow();
      choose(css);
      css.OkBtn->click();
      return dialog.result();
    });
  };
  Check("BlockDialog", "H2",
        {{"alignment handed over and back", false,
          [&](QDialog& d) {
            Block(d).AlignBox->setCurrentIndex(1);
            builder([](TCSSBForm& css) {
              EXPECT_TRUE(css.AlignChk->isChecked());
              EXPECT_EQ(css.AlignBox->currentIndex(), 1);
              EXPECT_EQ(css.TagBox->currentText(), "");
              css.AlignBox->setCurrentIndex(3);
            });
            Block(d).StyleBuilderBtn->click();
            EXPECT_TRUE(Block(d).CSSChk->isChecked());
            EXPECT_EQ(Block(d).AlignBox->currentIndex(), 3);
          },
          "<x><H2 STYLE=\"text-align: center;\">word</H2></x>"},
         {"Cancel unticks the CSS box", false,
          [&](QDialog& d) {
            Block(d).CSSChk->setChecked(true);
            Desktop().modalAnswers.push_back([](QDialog& dialog) {
              dialog.reject();
              return dialog.result();
            });
            Block(d).StyleBuilderBtn->click();
            EXPECT_FALSE(Block(d).CSSChk->isChecked());
          },
          "<x><H2>word</H2></x>"}});
  Check("FontDialog", "",
        {{"face handed over, colour taken back", false,
          [&](QDialog& d) {
            Font(d).FontBox->setEditText("Arial");
            builder([](TCSSBForm& css) {
              EXPECT_EQ(css.TagBox->currentText(), "span");
              EXPECT_FALSE(css.BlockLevel->isChecked());
              EXPECT_TRUE(css.FontChk->isChecked());
              css.ColorEd->setText("#00FF00");
            });
            Font(d).SpeedButton1->click();
            EXPECT_TRUE(Font(d).CSSChk->isChecked());
            EXPECT_EQ(Font(d).ColorEd->text(), "#00FF00");
            EXPECT_EQ(Font(d).FontBox->currentText(), "Arial");
          },
          "<x><SPAN STYLE=\"color: #00FF00; font-family: Arial;\">word</SPAN></x>"}});
}

TEST_F(TagDialogsShellTest, ListDialog) {
  auto marker = [](int index, bool inside, bool ordered = false) {
    return [=](QDialog& d) {
      List(d).StyleBox->setCurrentIndex(index);
      List(d).InsideChk->setChecked(inside);
      if (ordered) List(d).OrderChk->setChecked(true);
    };
  };
  const std::string items = "a\nb\nc";
  Program().CurrentUser->SyntaxOpt.MostCSS = false;
  Check("ListDialog", items,
        {{"default", false, marker(0, false),
          "<x><UL>\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n <LI>c</LI>\r\n</UL></x>"},
         {"disc legacy", false, marker(1, false),
          "<x><UL TYPE=\"disc\">\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n <LI>c</LI>\r\n</UL></x>"},
         {"disc inside", false, marker(1, true),
          "<x><UL STYLE=\"list-style: disc inside;\">\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n <LI>c</LI>\r\n"
          "</UL></x>"},
         {"default inside", true, marker(0, true),
          "<x><ul style=\"list-style: inside;\">\r\n <li>a</li>\r\n <li>b</li>\r\n <li>c</li>\r\n"
          "</ul></x>"},
         {"lower latin as a", false, marker(10, false, true),
          "<x><OL TYPE=\"a\">\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n <LI>c</LI>\r\n</OL></x>"},
         {"none always as a style", false, marker(12, false),
          "<x><UL STYLE=\"list-style: none\">\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n <LI>c</LI>\r\n</UL></x>"},
         {"ID, class and tooltip", false,
          [](QDialog& d) {
            List(d).ClassEd->setText("c");
            List(d).IdEd->setText("i");
            List(d).TitleEd->setText("t");
          },
          "<x><UL ID=\"i\" CLASS=\"c\" TITLE=\"t\">\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n <LI>c</LI>\r\n"
          "</UL></x>"}});
  Program().CurrentUser->SyntaxOpt.MostCSS = true;
  Check("ListDialog", "",
        {{"an empty memo", false, [](QDialog& d) { List(d).ListEd->setPlainText(""); },
          "<x><UL>\r\n</UL></x>"},
         {"disc with MostCSS", false, marker(1, false),
          "<x><UL STYLE=\"list-style: disc\">\r\n <LI>word</LI>\r\n</UL></x>"}});
}

TEST_F(TagDialogsShellTest, ListMarkerTicksTheKind) {
  Run("ListDialog", [](QDialog& d) {
    List(d).StyleBoxChange(6);
    EXPECT_TRUE(List(d).OrderChk->isChecked());
    List(d).StyleBoxChange(2);
    EXPECT_TRUE(List(d).UnOrderChk->isChecked());
    List(d).StyleBoxChange(12);
    EXPECT_TRUE(List(d).UnOrderChk->isChecked());
  });
}

TEST_F(TagDialogsShellTest, ListLoadsATextFile) {
  const std::string file = outside + "items.txt";
  ASSERT_TRUE(WriteFileBytes(file, "one\r\ntwo\r\n"));
  Desktop().fileAnswers.push_back({file});
  Desktop().fileAnswers.push_back({outside + "missing.txt"});
  Run("ListDialog", [](QDialog& d) {
    List(d).LoadBtn->click();
    EXPECT_EQ(List(d).ListEd->toPlainText(), "one\ntwo\n");
    List(d).LoadBtn->click();
    EXPECT_EQ(List(d).ListEd->toPlainText(), "one\ntwo\n");
  });
  ASSERT_FALSE(Desktop().shown.empty());
  EXPECT_EQ(Desktop().shown.back().text, "Ошибка при загрузке файла "_w);
}

}  // namespace
}  // namespace shelltest
