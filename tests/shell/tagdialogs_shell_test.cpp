// The block, font and list dialogs driven on a real page of the real main window: each row's
// fields set and OK pressed, the page compared with the expected text and restored by one Undo.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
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
#include "controls/fontcombobox.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "tests/shell/page_dialog_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

// Runs the block, font and list dialogs over rows of input and compares the markup each leaves on
// the page. Check takes a launcher, the text handed to it and the rows; for each row it opens a
// fresh page, lets the row's callback set the fields, presses OK, compares, undoes and drops the
// page. Callbacks may hold expectations of their own, and those for the style builder queue an
// answer on Desktop before clicking the button that opens it. MostCSS is shared state outside the
// rows, so the list test sets it before each call of Check that depends on it.
struct Row {
  const char* name;
  // Letter case of the tags and attributes written; XHTML stays off in Check.
  bool lower;
  std::function<void(QDialog&)> set;
  // Not owned: the characters have to live until Check returns.
  const char* expected;
};

class TagDialogsShellTest : public PageDialogTest {
 protected:
  // Each row on the page "<div>word</div>" with "word" selected, OK pressed after the row's
  // values; the page (CR LF line ends) is accepted by tidy.
  void Check(const char* launcher, const std::string& text, const std::vector<Row>& rows) {
    const std::string before = "<div>word</div>";
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      Syntax(row.lower, false);
      TMyEdit* page = Page(before, 6, 10);
      // What the text means depends on the launcher: BlockDialog takes the element's name,
      // ListDialog the items, one a line. With an empty text the list is built from the selected
      // word.
      Run(
          launcher,
          [&row](QDialog& dialog) {
            row.set(dialog);
            // Looked up by object name, because the lambda sees only a QDialog and serves three
            // different forms.
            dialog.findChild<QPushButton*>("OkBtn")->click();
          },
          text);
      // Compared before the Undo below changes the text again.
      EXPECT_EQ(page->GetText(), row.expected);
      EXPECT_LT(TidyStatus(page->GetText()), 2);
      ExpectUndoneTo(page, before);
      DropPages(*form);
    }
  }
};

// This cast and the two below are unchecked, so each may be used only on the dialog its launcher
// opens.
TBlockPropForm& Block(QDialog& d) { return static_cast<TBlockPropForm&>(d); }
TFontForm& Font(QDialog& d) { return static_cast<TFontForm&>(d); }
TListForm& List(QDialog& d) { return static_cast<TListForm&>(d); }

TEST_F(TagDialogsShellTest, BlockDialog) {
  // "H" carries no level; the level box supplies it, and the rows that leave the box alone come
  // out as H1.
  Check("BlockDialog", "H",
        {{"level 3 centred", false,
          [](QDialog& d) {
            Block(d).HeadSpn->setValue(3);
            Block(d).AlignBox->setCurrentIndex(3);
          },
          "<div><H3 ALIGN=\"Center\">word</H3></div>"},
         {"CSS ticked without a style drops the alignment", true,
          [](QDialog& d) {
            // The alignment is chosen and then lost: once CSS is ticked no ALIGN attribute is
            // written, and without a built style there is nothing to take its place.
            Block(d).AlignBox->setCurrentIndex(2);
            Block(d).CSSChk->setChecked(true);
          },
          "<div><h1>word</h1></div>"},
         {"class, ID and tooltip in order", false,
          [](QDialog& d) {
            Block(d).CSSClassEd->setText("c");
            Block(d).IdEd->setText("i");
            Block(d).TitleEd->setText("t");
          },
          "<div><H1 CLASS=\"c\" ID=\"i\" TITLE=\"t\">word</H1></div>"}});
  // The element is written even when it has no attribute to carry.
  Check("BlockDialog", "DIV",
        {{"a division without alignment", false, [](QDialog&) {}, "<div><DIV>word</DIV></div>"}});
}

// A tooltip holding double quotes stays one attribute value.
using WholeTagDialogs = TagDialogsShellTest;
// The alias gives the test a suite name of its own while it runs on the same fixture class.
TEST_F(WholeTagDialogs, TooltipQuotesAreEscaped) {
  const auto tooltip = [](QDialog& d) {
    d.findChild<QLineEdit*>("TitleEd")->setText("say \"hi\"");
  };
  for (const char* tag : {"P", "DIV", "H"}) {
    // Compared as a string, since comparing the bare pointers would not compare the letters. The
    // level box stays at 1, hence H1.
    const std::string name = std::string(tag) == "H" ? "H1" : tag;
    // The row keeps only a pointer into a temporary string. That temporary lives until the end of
    // this whole statement, so it outlasts Check; building the rows in a statement before would
    // leave the pointer dangling.
    Check(
        "BlockDialog", tag,
        {{tag, false, tooltip,
          ("<div><" + name + " TITLE=\"say &quot;hi&quot;\">word</" + name + "></div>").c_str()}});
  }
  Check("ListDialog", "",
        {{"list", false, tooltip,
          "<div><UL TITLE=\"say &quot;hi&quot;\">\r\n <LI>word</LI>\r\n</UL></div>"}});
}

// A CSS class or an ID holding a double quote stays one attribute value.
using SaidRightTagDialogs = TagDialogsShellTest;
TEST_F(SaidRightTagDialogs, ClassAndIdQuotesAreEscaped) {
  // Left unescaped, the quote after "x" would close the class value and turn the rest into an
  // onclick attribute.
  const auto classAndId = [](QDialog& d) {
    // The list dialog calls this field ClassEd, the other two CSSClassEd; findChild returns null
    // for a missing name, which picks the other.
    QLineEdit* cssClass = d.findChild<QLineEdit*>("CSSClassEd");
    (cssClass ? cssClass : d.findChild<QLineEdit*>("ClassEd"))->setText("x\" onclick=\"y");
    d.findChild<QLineEdit*>("IdEd")->setText("a\"b");
  };
  Check("BlockDialog", "P",
        {{"block", false, classAndId,
          "<div><P CLASS=\"x&quot; onclick=&quot;y\" ID=\"a&quot;b\">word</P></div>"}});
  Check("FontDialog", "",
        {{"font", false,
          [classAndId](QDialog& d) {
            // With CSS off the dialog writes a FONT element; ticked, it would write a SPAN.
            Font(d).CSSChk->setChecked(false);
            classAndId(d);
          },
          "<div><FONT CLASS=\"x&quot; onclick=&quot;y\" ID=\"a&quot;b\">word</FONT></div>"}});
  // The list dialog writes ID before CLASS, the block and font dialogs the other way round.
  Check("ListDialog", "",
        {{"list", false, classAndId,
          "<div><UL ID=\"a&quot;b\" CLASS=\"x&quot; onclick=&quot;y\">\r\n <LI>word</LI>\r\n"
          "</UL></div>"}});
}

TEST_F(TagDialogsShellTest, BlockCaptionAndLevelBox) {
  Run(
      "BlockDialog",
      [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Мастер: P");
        // isVisibleTo asks whether the box would show if the dialog did, so the answer does not
        // depend on the dialog being on screen.
        EXPECT_FALSE(Block(d).HeadSpn->isVisibleTo(&d));
        EXPECT_TRUE(Block(d).TitlePanel->text().contains("          P"));
      },
      "P");
  Run(
      "BlockDialog", [](QDialog& d) { EXPECT_TRUE(Block(d).HeadSpn->isVisibleTo(&d)); }, "H");
}

TEST_F(TagDialogsShellTest, FontDialog) {
  auto step = [](int n, bool css) {
    // Captured by value: the callback runs inside Check, long after step has returned and its
    // parameters are gone.
    return [n, css](QDialog& d) {
      Font(d).FontSzSpn->setValue(n);
      Font(d).CSSChk->setChecked(css);
    };
  };
  // In CSS form a step becomes points, -2 giving 8 and 1 giving 14, while step 0 writes no size.
  // In legacy form the signed step itself goes into SIZE, and 0 again writes none.
  Check("FontDialog", "",
        {{"CSS step -2", false, step(-2, true),
          "<div><SPAN STYLE=\" font-size: 8pt;\">word</SPAN></div>"},
         {"CSS step 0", false, step(0, true), "<div><SPAN>word</SPAN></div>"},
         {"CSS step 1", false, step(1, true),
          "<div><SPAN STYLE=\"font-size: 14pt;\">word</SPAN></div>"},
         {"legacy step 3", false, step(3, false), "<div><FONT SIZE=\"+3\">word</FONT></div>"},
         {"legacy step -1", true, step(-1, false), "<div><font size=\"-1\">word</font></div>"},
         {"a bare FONT", false, step(0, false), "<div><FONT>word</FONT></div>"},
         {"face, colour, class and ID", false,
          [](QDialog& d) {
            // Typed in as text, so the row does not need the font to be in the box's list.
            Font(d).FontBox->setEditText("Arial");
            Font(d).ColorEd->setText("#FF0000");
            Font(d).CSSClassEd->setText("c");
            Font(d).IdEd->setText("i");
          },
          "<div><FONT FACE=\"Arial\" COLOR=\"#FF0000\" CLASS=\"c\" ID=\"i\">word</FONT></div>"}});
}

TEST_F(TagDialogsShellTest, StyleBuilderRoundTrips) {
  // The block dialog hands its alignment to the builder and takes the builder's back.
  auto builder = [](std::function<void(TCSSBForm&)> choose) {
    // Only queued here; it runs when the click on the builder button opens the modal dialog. The
    // copy of choose is needed because builder has returned by then.
    Desktop().modalAnswers.push_back([choose](QDialog& dialog) {
      auto& css = static_cast<TCSSBForm&>(dialog);
      // Comes before choose, whose expectations read the values handed over by the calling dialog.
      css.FormShow();
      choose(css);
      css.OkBtn->click();
      // The result goes back as the modal dialog's answer, and by it the calling dialog tells OK
      // from Cancel.
      return dialog.result();
    });
  };
  // "H2" already carries its level, unlike the plain "H" of the block test.
  Check("BlockDialog", "H2",
        {{"alignment handed over and back", false,
          [&](QDialog& d) {
            Block(d).AlignBox->setCurrentIndex(1);
            builder([](TCSSBForm& css) {
              EXPECT_TRUE(css.AlignChk->isChecked());
              // Both alignment boxes number their items alike: 1 goes in as 1, and the 3 chosen
              // below comes back as 3, center.
              EXPECT_EQ(css.AlignBox->currentIndex(), 1);
              EXPECT_EQ(css.TagBox->currentText(), "");
              css.AlignBox->setCurrentIndex(3);
            });
            Block(d).StyleBuilderBtn->click();
            // The builder's OK ticks the box, so the alignment is written as text-align and not as
            // an ALIGN attribute.
            EXPECT_TRUE(Block(d).CSSChk->isChecked());
            EXPECT_EQ(Block(d).AlignBox->currentIndex(), 3);
          },
          "<div><H2 STYLE=\"text-align: center;\">word</H2></div>"},
         {"Cancel unticks the CSS box", false,
          [&](QDialog& d) {
            // Ticked beforehand, so that the Cancel has something to undo.
            Block(d).CSSChk->setChecked(true);
            // Queued by hand, because the builder helper ends by pressing OK.
            Desktop().modalAnswers.push_back([](QDialog& dialog) {
              dialog.reject();
              return dialog.result();
            });
            Block(d).StyleBuilderBtn->click();
            EXPECT_FALSE(Block(d).CSSChk->isChecked());
          },
          "<div><H2>word</H2></div>"}});
  Check("FontDialog", "",
        {{"face handed over, colour taken back", false,
          [&](QDialog& d) {
            Font(d).FontBox->setEditText("Arial");
            builder([](TCSSBForm& css) {
              // The font dialog hands over an inline span, where the block dialog left the tag
              // empty.
              EXPECT_EQ(css.TagBox->currentText(), "span");
              EXPECT_FALSE(css.BlockLevel->isChecked());
              EXPECT_TRUE(css.FontChk->isChecked());
              // Only the colour is set here; the face is still there from the handover, so the
              // style written holds both.
              css.ColorEd->setText("#00FF00");
            });
            Font(d).SpeedButton1->click();
            EXPECT_TRUE(Font(d).CSSChk->isChecked());
            EXPECT_EQ(Font(d).ColorEd->text(), "#00FF00");
            EXPECT_EQ(Font(d).FontBox->currentText(), "Arial");
          },
          "<div><SPAN STYLE=\"color: #00FF00; font-family: Arial;\">word</SPAN></div>"},
         {"size handed over in points, taken back as a step", false,
          [&](QDialog& d) {
            Font(d).FontSzSpn->setValue(3);
            builder([](TCSSBForm& css) {
              // Step 3 stands for 18 points. On the way back 10 points become step -1.
              EXPECT_EQ(css.FontSize.Spn->value(), 18);
              css.FontSize.Spn->setValue(10);
              css.BoldCheck->setChecked(true);
            });
            Font(d).SpeedButton1->click();
            EXPECT_EQ(Font(d).FontSzSpn->value(), -1);
          },
          "<div><SPAN STYLE=\" font-size: 10pt;font-size: 10pt; font-weight: bold;\">word</SPAN>"
          "</div>"},
         {"no size in the builder leaves no step", false,
          [&](QDialog& d) {
            Font(d).FontSzSpn->setValue(2);
            builder([](TCSSBForm& css) {
              // A size of 0 means no size, so the dialog's step falls from 2 back to 0. Bold
              // leaves the style with something to write.
              css.FontSize.Spn->setValue(0);
              css.BoldCheck->setChecked(true);
            });
            Font(d).SpeedButton1->click();
            EXPECT_EQ(Font(d).FontSzSpn->value(), 0);
          },
          "<div><SPAN STYLE=\"font-weight: bold;\">word</SPAN></div>"}});
}

TEST_F(TagDialogsShellTest, ListDialog) {
  auto marker = [](int index, bool inside, bool ordered = false) {
    return [=](QDialog& d) {
      // Comes before the tick of OrderChk: choosing a marker may itself switch between the two
      // kinds, and an explicit choice has to come last.
      List(d).StyleBox->setCurrentIndex(index);
      List(d).InsideChk->setChecked(inside);
      if (ordered) List(d).OrderChk->setChecked(true);
    };
  };
  const std::string items = "a\nb\nc";
  // With MostCSS off a plain marker goes into TYPE. The inside position and the marker "none" have
  // no TYPE value, so these rows expect a STYLE all the same.
  Program().CurrentUser->SyntaxOpt.MostCSS = false;
  Check("ListDialog", items,
        {{"default", false, marker(0, false),
          "<div><UL>\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n <LI>c</LI>\r\n</UL></div>"},
         {"disc legacy", false, marker(1, false),
          "<div><UL TYPE=\"disc\">\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n <LI>c</LI>\r\n</UL></div>"},
         {"disc inside", false, marker(1, true),
          "<div><UL STYLE=\"list-style: disc inside;\">\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n "
          "<LI>c</LI>\r\n"
          "</UL></div>"},
         {"default inside", true, marker(0, true),
          "<div><ul style=\"list-style: inside;\">\r\n <li>a</li>\r\n <li>b</li>\r\n <li>c</li>\r\n"
          "</ul></div>"},
         {"lower latin as a", false, marker(10, false, true),
          "<div><OL TYPE=\"a\">\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n <LI>c</LI>\r\n</OL></div>"},
         {"none always as a style", false, marker(12, false),
          "<div><UL STYLE=\"list-style: none\">\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n "
          "<LI>c</LI>\r\n</UL></div>"},
         {"ID, class and tooltip", false,
          [](QDialog& d) {
            // Filled in a different order from the output: the dialog writes ID, CLASS, TITLE
            // whichever field was set first.
            List(d).ClassEd->setText("c");
            List(d).IdEd->setText("i");
            List(d).TitleEd->setText("t");
          },
          "<div><UL ID=\"i\" CLASS=\"c\" TITLE=\"t\">\r\n <LI>a</LI>\r\n <LI>b</LI>\r\n "
          "<LI>c</LI>\r\n"
          "</UL></div>"}});
  // Changed only once the rows above have run; the same disc marker now gives a STYLE where it
  // gave a TYPE.
  Program().CurrentUser->SyntaxOpt.MostCSS = true;
  // The empty text lets the memo start from the selected word. Clearing the memo leaves a list
  // without items.
  Check("ListDialog", "",
        {{"an empty memo", false, [](QDialog& d) { List(d).ListEd->setPlainText(""); },
          "<div><UL>\r\n</UL></div>"},
         {"disc with MostCSS", false, marker(1, false),
          "<div><UL STYLE=\"list-style: disc\">\r\n <LI>word</LI>\r\n</UL></div>"}});
}

TEST_F(TagDialogsShellTest, ListMarkerTicksTheKind) {
  // Per marker item: U ticks Unordered, O ticks Ordered, - leaves the kind as it was.
  const std::string kinds = "-UUUOOOOOOOO-O";
  Run("ListDialog", [&](QDialog& d) {
    TListForm& list = List(d);
    // Has to hold before the loop, which uses the item's index to read a letter of kinds.
    ASSERT_EQ(list.StyleBox->count(), static_cast<int>(kinds.size()));
    for (int index = 0; index < list.StyleBox->count(); ++index) {
      // Each item is tried from both starting kinds; from one alone, an item that leaves the kind
      // as it was could not be told from one that ticks that same kind.
      for (QRadioButton* before : {list.UnOrderChk, list.OrderChk}) {
        before->setChecked(true);
        // Called directly, so that it runs for the second starting kind too; setting the box to an
        // index it already has would send no change signal.
        list.StyleBoxChange(index);
        const char kind = kinds[static_cast<size_t>(index)];
        // Item 4 is an "O", so Ordered is expected from either start; item 12 is "-", so whichever
        // button was ticked before must still be.
        QRadioButton* ticked = kind == 'U' ? list.UnOrderChk : kind == 'O' ? list.OrderChk : before;
        EXPECT_TRUE(ticked->isChecked()) << list.StyleBox->itemText(index).toStdString();
      }
    }
  });
}

TEST_F(TagDialogsShellTest, ListLoadsATextFile) {
  const std::string file = outside + "items.txt";
  ASSERT_TRUE(WriteFileBytes(file, "one\r\ntwo\r\n"));
  Desktop().fileAnswers.push_back({file});
  // Answers are used in the order queued: the first click loads the real file, the second gets a
  // path where no file was made.
  Desktop().fileAnswers.push_back({outside + "missing.txt"});
  Run("ListDialog", [](QDialog& d) {
    List(d).LoadBtn->click();
    // The memo holds bare line feeds in place of CR LF, and the file's last line end is kept.
    EXPECT_EQ(List(d).ListEd->toPlainText(), "one\ntwo\n");
    List(d).LoadBtn->click();
    // A failed load leaves the items already in the memo untouched.
    EXPECT_EQ(List(d).ListEd->toPlainText(), "one\ntwo\n");
  });
  ASSERT_FALSE(Desktop().shown.empty());
  EXPECT_EQ(Desktop().shown.back().text, "Ошибка при загрузке файла "_w);
}

}  // namespace
}  // namespace shelltest
