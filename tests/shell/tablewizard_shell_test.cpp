// The table wizard driven on a real page of the real main window: the table, one Undo, tidy's
// verdict, the cell grid and its CSV import, and the background picture.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <functional>

#include "authoring/table/tableform.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shellapi/pickers.h"
#include "tests/shell/page_dialog_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using testenv::Desktop;

// Fills the table wizard's own widgets, presses OK and compares the page text that results, down
// to the line ends. Insert carries the common path: it sets the syntax, opens a page with one word
// selected, runs the wizard with the caller's callback, then checks tidy and Undo and hands back
// the text read before the Undo. Picker and message box answers wait in queues on the shared
// Desktop, so a test fills them before the click that uses them. MostCSS is no parameter of
// Insert: a test whose markup depends on it sets it in the shared user options first.
TTableForm& Table(QDialog& d) { return static_cast<TTableForm&>(d); }

class TableWizardShellTest : public PageDialogTest {
 protected:
  // The wizard on the page "<div>word</div>" with "word" selected; the page text after OK.
  std::string Insert(std::function<void(TTableForm&)> set, bool lower = false, bool xhtml = false) {
    Syntax(lower, xhtml);
    // Counted from 1, the opening div tag takes positions 1 to 5, so 6 is the "w" and 10 the place
    // just after the "d".
    TMyEdit* page = Page("<div>word</div>", 6, 10);
    Run("TableWizard", [set](QDialog& d) {
      set(Table(d));
      Table(d).OkBtn->click();
    });
    // Read before ExpectUndoneTo, which takes the page back to its first text.
    const std::string text = page->GetText();
    // By tidy's convention 1 stands for warnings and 2 for errors, so a page with warnings passes.
    EXPECT_LT(TidyStatus(text), 2) << text;
    ExpectUndoneTo(page, "<div>word</div>");
    DropPages(*form);
    return text;
  }
  std::string Cell(TTableForm& f, int row, int column) {
    // A QTableWidget has no item for a cell that was never filled; such a cell reads as an empty
    // string.
    const QTableWidgetItem* item = f.Grid->item(row, column);
    return item ? wintext::FromQt(item->text()) : "";
  }
};

TEST_F(TableWizardShellTest, Tables) {
  struct Row {
    const char* name;
    bool mostCss, lower, xhtml;
    std::function<void(TTableForm&)> set;
    std::string expected;
  };
  // In each expected text the selected word is kept and ends up just before the table's closing
  // tag.
  const std::vector<Row> rows = {
      {"defaults", false, false, false, [](TTableForm&) {},
       "<div><TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n<TR>\r\n <TD></TD>\r\n"
       "</TR>\r\nword</TABLE></div>"},
      {"3 x 2 with header row, header column and logical parts", false, false, false,
       [](TTableForm& f) {
         f.ColSpn->setValue(3);
         f.RowSpn->setValue(2);
         // The header row and column come on top of the counts: 3 columns by 2 rows give 3 rows of
         // 4 cells.
         f.RowHeadChk->setChecked(true);
         f.ColHeadChk->setChecked(true);
         f.LogicChk->setChecked(true);
       },
       "<div><TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n<THEAD>\r\n<TR>\r\n"
       " <TH></TH><TH></TH><TH></TH><TH></TH>\r\n</TR>\r\n</THEAD>\r\n<TBODY>\r\n<TR>\r\n"
       " <TH></TH><TD></TD><TD></TD><TD></TD>\r\n</TR>\r\n<TR>\r\n"
       " <TH></TH><TD></TD><TD></TD><TD></TD>\r\n</TR>\r\n</TBODY>\r\nword</TABLE></div>"},
      {"sizes, alignment, columns, spacing, attributes and a caption", false, false, false,
       [](TTableForm& f) {
         f.WidthSpn->setValue(80);
         // Item 1 of the width's unit box means percent, so 80 comes out as 80%; the height, its
         // unit left alone, stays a plain 600.
         f.WidthBox->setCurrentIndex(1);
         f.HeightSpn->setValue(600);
         f.AlignBox->setCurrentIndex(3);
         // ColSpn is untouched in this row, so the attribute reports the single default column.
         f.ColsChk->setChecked(true);
         f.BorderSpn->setValue(1);
         f.SpacingSpn->setValue(2);
         f.PaddingSpn->setValue(3);
         f.BgColorEd->setText("#FF0000");
         f.CSSClassEd->setText("c");
         f.IdEd->setText("t1");
         f.CaptionEd->setText("Cap");
         f.CaptPlaceBox->setCurrentIndex(2);
       },
       "<div><TABLE WIDTH=\"80%\" HEIGHT=\"600\" ALIGN=\"Center\" COLS=\"1\" BORDER=\"1\" "
       "CELLSPACING=\"2\" CELLPADDING=\"3\" BGCOLOR=\"#FF0000\" CLASS=\"c\" ID=\"t1\">\r\n"
       "<CAPTION ALIGN=\"Bottom\">Cap</CAPTION>\r\n<TR>\r\n <TD></TD>\r\n</TR>\r\nword</TABLE>"
       "</div>"},
      {"style form: only a colour", true, false, false,
       [](TTableForm& f) { f.BgColorEd->setText("#FF0000"); },
       "<div><TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\" STYLE=\"background: "
       "#FF0000;\">\r\n<TR>\r\n <TD></TD>\r\n</TR>\r\nword</TABLE></div>"},
      {"style form: nothing set", true, false, false, [](TTableForm&) {},
       "<div><TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n<TR>\r\n <TD></TD>\r\n"
       "</TR>\r\nword</TABLE></div>"},
      {"style form: fixed layout and empty cells, lower case and XHTML", false, true, true,
       [](TTableForm& f) {
         // Layout and empty cells go into a STYLE attribute even though MostCSS is off in this
         // row.
         f.StrictSizeChk->setChecked(true);
         f.EmptyChk->setChecked(true);
         // With CaptPlaceBox left alone, this text becomes the summary attribute and no caption
         // element is written.
         f.CaptionEd->setText("Sum");
       },
       "<div><table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" style=\"table-layout: "
       "fixed; empty-cells: show;\" summary=\"Sum\">\r\n<tr>\r\n <td></td>\r\n</tr>\r\n"
       "word</table></div>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Set for each row, because the option is shared and the value of the row before would
    // otherwise stay in force.
    Program().CurrentUser->SyntaxOpt.MostCSS = row.mostCss;
    EXPECT_EQ(Insert(row.set, row.lower, row.xhtml), row.expected);
  }
}

TEST_F(TableWizardShellTest, SpacingCaptionsNameTheirAttributes) {
  Run("TableWizard", [](QDialog& d) {
    auto caption = [&d](QWidget* field) {
      // labelForField gives null for a layout that does not hold the field, and qobject_cast
      // passes null on, so the search moves to the next layout. If none matches, the empty string
      // fails the comparison.
      for (auto* layout : d.findChildren<QFormLayout*>())
        if (auto* label = qobject_cast<QLabel*>(layout->labelForField(field)))
          return label->text().remove(QLatin1Char('&'));  // as shown, without the key's mark
      return QString();
    };
    EXPECT_EQ(wintext::FromQt(caption(Table(d).SpacingSpn)), "Промежуток между ячейками:"_w);
    EXPECT_EQ(wintext::FromQt(caption(Table(d).PaddingSpn)), "Отступ от рамки ячейки:"_w);
  });
}

TEST_F(TableWizardShellTest, GridTextsAndCsvImport) {
  const std::string csv = outside + "cells.csv";
  // The separator is chosen line by line: the tab wins over the semicolon and the semicolon over
  // the comma. So "a;b,c" gives "a" and "b,c", the tabbed line keeps "y;z" whole, and the last
  // line splits at its comma.
  ASSERT_TRUE(WriteFileBytes(csv, "a;b,c\r\nx\ty;z\r\np,q\r\n"));
  Desktop().fileAnswers.push_back({csv});
  Program().CurrentUser->SyntaxOpt.MostCSS = false;
  const std::string text = Insert([&](TTableForm& f) {
    f.ColSpn->setValue(2);
    f.RowSpn->setValue(3);
    f.GridBtn->click();
    EXPECT_EQ(f.Grid->rowCount(), 3);
    f.LoadBtn->click();
    EXPECT_EQ(Cell(f, 0, 0), "a");
    EXPECT_EQ(Cell(f, 0, 1), "b,c");
    EXPECT_EQ(Cell(f, 1, 0), "x");
    EXPECT_EQ(Cell(f, 1, 1), "y;z");
    EXPECT_EQ(Cell(f, 2, 1), "q");
    f.OkBtn->click();  // leaves the grid
    // This first OK only puts the grid away; the one Insert presses after the callback writes the
    // table. isHidden looks at the panel's own state, not at whether its parents are on screen.
    EXPECT_TRUE(f.GridPan->isHidden());
  });
  EXPECT_EQ(text,
            "<div><TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR>\r\n <TD>a</TD><TD>b,c</TD>\r\n</TR>\r\n<TR>\r\n <TD>x</TD><TD>y;z</TD>\r\n"
            "</TR>\r\n<TR>\r\n <TD>p</TD><TD>q</TD>\r\n</TR>\r\nword</TABLE></div>");
}

TEST_F(TableWizardShellTest, LongerCsvAsksToEnlarge) {
  const std::string csv = outside + "big.csv";
  // Three lines, the widest of three cells, against a grid of 2 rows and 1 column: the file is too
  // big both ways.
  ASSERT_TRUE(WriteFileBytes(csv, "1\n2\n3,4,5\n"));
  for (int answer : {desktop::mrYes, desktop::mrNo}) {
    Desktop().fileAnswers.push_back({csv});
    Desktop().answers.push_back(answer);
    Run("TableWizard", [&](QDialog& d) {
      TTableForm& f = Table(d);
      f.RowSpn->setValue(2);
      f.GridBtn->click();
      f.LoadBtn->click();
      // back() on an empty list is undefined, so the check has to stop the callback here; ASSERT
      // returns from the lambda only, not from the test.
      ASSERT_FALSE(Desktop().shown.empty());
      EXPECT_NE(Desktop().shown.back().text.find("Увеличить размеры?"_w), std::string::npos);
      // Yes grows the grid to 3 by 3, No leaves it at 2 by 1.
      EXPECT_EQ(f.Grid->rowCount(), answer == desktop::mrYes ? 3 : 2);
      EXPECT_EQ(f.Grid->columnCount(), answer == desktop::mrYes ? 3 : 1);
    });
  }
}

TEST_F(TableWizardShellTest, BackgroundCopiedBesideThePageAfterTheQuestion) {
  const std::string picture = outside + "bg.gif";
  ASSERT_TRUE(WriteFileBytes(picture, "GIF89a new"));
  Program().CurrentUser->SyntaxOpt.MostCSS = true;
  auto withPicture = [&](TTableForm& f) { f.BgPicFnEd->setText(wintext::ToQt(picture)); };
  // The page names the picture without a folder, since the copy lies beside it.
  EXPECT_NE(Insert(withPicture).find("STYLE=\"background: URL(bg.gif);\""), std::string::npos);
  EXPECT_EQ(testenv::Slurp(dir + "bg.gif"), "GIF89a new");

  // A file of the same name with other bytes is what brings up the question; the No queued next
  // answers it.
  ASSERT_TRUE(WriteFileBytes(dir + "bg.gif", "old"));
  Desktop().answers.push_back(desktop::mrNo);
  Syntax(false, false);
  // Insert does not fit here: it expects a changed page that one Undo restores, while a refusal
  // changes nothing.
  TMyEdit* page = Page("<div>word</div>", 6, 10);
  Run("TableWizard", [&](QDialog& d) {
    withPicture(Table(d));
    Table(d).OkBtn->click();
    // An accepted dialog would hold 1; 0 is what QDialog holds until something closes it with
    // another result.
    EXPECT_EQ(d.result(), 0);  // refused: the wizard stays
  });
  EXPECT_EQ(page->GetText(), "<div>word</div>");
  EXPECT_EQ(testenv::Slurp(dir + "bg.gif"), "old");
}

}  // namespace
}  // namespace shelltest
