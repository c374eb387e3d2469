/*
 * Prints what an editor control or a list of lines holds to a PDF, then checks the finished file
 * as word boxes, extracted text and rendered pixels. PrintEditorFixture puts an editor beside the
 * printer and print object it inherits; its tests fill the editor, hand it over and print.
 * PrintColourFixture prints fixed lines through a stub highlighter and sorts the pixels of the
 * rendered page by colour. Options have to be set before printing, as the checks read back a page
 * that is already drawn.
 */
#include "editor/control/codeedit.h"
#include "editor/print/pageprint.h"
#include "tests/editor/print/print_pdf_fixture.h"
#include "tests/editor/stub_highlighter.h"
#include "tests/support/test_fonts.h"

namespace {

// An inch is 25.4 mm or 72 points, so 12 mm comes to about 34 points.
double MmToPt(double mm) { return mm / 25.4 * 72; }

const char* const kHtmlPage[] = {
    "<!DOCTYPE html>",
    "<html>",
    "<head>",
    "\t<title>Brindlepress sample page</title>",
    "\t<meta name=\"description\" content=\"A page long enough to wrap, with a very long "
    "attribute value that goes on and on past the right margin of the sheet, to show wrapping\">",
    "</head>",
    "<body>",
    "\t<p class=\"intro\">Hello, world! This paragraph is written on one single source line that "
    "is far wider than the printed text area, so the printer breaks it at spaces.</p>",
    "\t<a href=\"http://www.example.com/a/very/long/path/without/any/spaces/at/all/index.html?"
    "query=value&amp;other=value&amp;more=values\">link</a>",
    "</body>",
    "</html>",
};

}  // namespace

class PrintEditorFixture : public PrintPdfFixture {
 protected:
  void SetUp() override {
    PrintPdfFixture::SetUp();
    edit.SetFont(QFont(testfonts::Fixed(), 10));
    edit.SetFontColor(clBlack);
  }

  TCodeEdit edit;
};

TEST_F(PrintEditorFixture, MainWindowPrintKeepsTextWithinItsMargins) {
  std::string text;
  // Forty copies of the eleven source lines make 440, enough for the several pages asserted below.
  for (int i = 0; i < 40; ++i)
    for (const char* line : kHtmlPage) text += std::string(line) + "\r\n";
  edit.Lines().SetTextStr(text);
  TStubHighlighter highlighter;
  edit.SetHighlighter(&highlighter);
  ASSERT_TRUE(PrintEditorPage(print, edit, "sample.html"));
  // The editor has a highlighter set, yet this way of printing must leave highlighting off.
  EXPECT_FALSE(print.Highlight);
  EXPECT_EQ(print.Title, "sample.html");
  ASSERT_GT(PdfPages(), 1);

  QRectF sheet = printer.pageLayout().fullRect(QPageLayout::Point);
  std::vector<TWordBox> boxes = WordBoxes();
  ASSERT_GT(boxes.size(), 100u);
  for (const TWordBox& box : boxes) {
    // Boxes are in points from the sheet's top left corner. The margins are 12 mm at the sides and
    // top and 18 mm at the bottom, with half a point allowed for rounding. On A4, 595 points wide,
    // a word may reach to about 561.
    EXPECT_GE(box.XMin, MmToPt(12) - 0.5) << box.Word;
    EXPECT_LE(box.XMax, sheet.width() - MmToPt(12) + 0.5) << box.Word;
    EXPECT_GE(box.YMin, MmToPt(12) - 0.5) << box.Word;
    EXPECT_LE(box.YMax, sheet.height() - MmToPt(18) + 0.5) << box.Word;
  }
  // Only the page's text: no header or footer words such as a title or page number.
  EXPECT_EQ(PageText(0, false).find("sample.html"), std::string::npos);
}

TEST_F(PrintEditorFixture, AssignFromEditorExpandsTabsAndKeepsTheSelection) {
  edit.SetTabWidth(4);
  edit.Lines().SetTextStr(
      "a\tb\r\n0123456789ABCDEF\r\n0123456789ABCDEF\r\n0123456789ABCDEF\r\nend");
  edit.SetSelectionMode(smColumn);
  edit.SetBlockBegin({5, 2});
  edit.SetBlockEnd({12, 4});
  print.AssignFromEditor(edit);
  // The tab follows one character and runs to the next multiple of 4, so it becomes three spaces.
  EXPECT_EQ(print.Lines()[0], "a   b");
  EXPECT_EQ(print.TabWidth(), 4);
  EXPECT_EQ(print.Font(), edit.Font());

  print.SelectedOnly = true;
  ASSERT_TRUE(print.PrintAllPages());
  std::string text = PageText(1);
  std::istringstream rows(text);
  std::vector<std::string> printed;
  for (std::string row; std::getline(rows, row);) {
    // The layout mode keeps the left margin as blanks, which are cut here. A row of blanks alone
    // becomes empty and is skipped, as is the form feed that ends a page.
    row.erase(0, row.find_first_not_of(' '));
    if (!row.empty() && row != "\f") printed.push_back(row);
  }
  EXPECT_EQ(printed, (std::vector<std::string>{"456789A", "456789A", "456789A"})) << text;
}

TEST_F(PrintEditorFixture, SelectionAfterATabCountsExpandedColumns) {
  edit.SetTabWidth(8);
  edit.Lines().SetTextStr("\tkeep this");
  // The editor counts the tab as one character, so columns 2 to 5 are "keep". With the tab
  // expanded to eight spaces the word starts at column 9, and the selection must move along with
  // it or blanks would be printed.
  edit.SetBlockBegin({2, 1});
  edit.SetBlockEnd({6, 1});
  print.AssignFromEditor(edit);
  print.SelectedOnly = true;
  ASSERT_TRUE(print.PrintAllPages());
  EXPECT_NE(PageText(1).find("keep"), std::string::npos);
  EXPECT_EQ(PageText(1).find("this"), std::string::npos);
}

class PrintColourFixture : public PrintPdfFixture {
 protected:
  static constexpr int kDpi = 150;

  // Pixels of the keyword's navy on the rendered page, with their x range.
  struct TProbe {
    int Navy = 0;
    int Dark = 0;
    // Starting above and below any real x lets the first navy pixel set both ends of the range.
    int MinX = 1 << 30;
    int MaxX = -1;
  };

  // Turns highlighting on but leaves Colors to the caller, so the same lines can be probed with
  // and without colours.
  TProbe PrintAndProbe() {
    SetLines({"abc XYZ def", "plain text only"});
    print.SetHighlighter(&highlighter);
    print.Highlight = true;
    EXPECT_TRUE(print.PrintAllPages());
    QImage page = Render(1, kDpi);
    EXPECT_FALSE(page.isNull());
    TProbe probe;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        QColor c = page.pixelColor(x, y);
        // Navy is tested first, so a pixel counts once. Blended pixels at glyph edges may fit
        // neither test, which is why callers ask for a minimum and not an exact count.
        if (c.blue() > 90 && c.red() < 70 && c.green() < 70) {
          ++probe.Navy;
          probe.MinX = std::min(probe.MinX, x);
          probe.MaxX = std::max(probe.MaxX, x);
        } else if (c.red() < 90 && c.green() < 90 && c.blue() < 90) {
          ++probe.Dark;
        }
      }
    return probe;
  }

  // Page pixel x of a cell's left edge.
  int CellX(int column) {
    // The offset, margin and cell width are in printer dots, so the sum is scaled by the two
    // resolutions: 600 dots at 300 dpi become pixel 300 at 150 dpi.
    double printerX =
        print.PrinterInfo().OffsetLeft() + print.Margins.PixLeft + column * print.CellWidth();
    return static_cast<int>(printerX * kDpi / print.PrinterInfo().DpiX());
  }

  TStubHighlighter highlighter;
};

TEST_F(PrintColourFixture, KeywordCellsTakeTheirAttributeColour) {
  print.Colors = true;
  TProbe probe = PrintAndProbe();
  EXPECT_GT(probe.Navy, 50);
  EXPECT_GT(probe.Dark, 50);
  // "XYZ" fills cells 4 to 6.
  EXPECT_GE(probe.MinX, CellX(4) - 2);
  // Cell 7 is the blank after "XYZ", so its left edge is the keyword's right end; two pixels allow
  // for rounding and soft edges.
  EXPECT_LE(probe.MaxX, CellX(7) + 2);
}

// Colors keeps its default while highlighting is on: the text must come out dark without a single
// navy pixel.
TEST_F(PrintColourFixture, WithoutColorsOnlyStylesApply) {
  TProbe probe = PrintAndProbe();
  EXPECT_EQ(probe.Navy, 0);
  EXPECT_GT(probe.Dark, 50);
}

TEST_F(PrintColourFixture, ShadedHeaderBandBehindItsText) {
  print.Header.FrameTypes = FrameBit(ftShaded) | FrameBit(ftBox);
  // Red is the lowest byte, so this value is red plus green.
  print.Header.ShadedColor = 0x00FFFF;  // yellow
  print.Header.AddItem("Shaded", nullptr, taLeftJustify, 1);
  SetLines({"text"});
  ASSERT_TRUE(print.PrintAllPages());
  QImage page = Render(1, kDpi);
  double scale = double(kDpi) / print.PrinterInfo().DpiY();
  // The band's lower edge lies PixHeader below the printer's top offset, and the band extends
  // upwards from there by its height.
  int bottom =
      static_cast<int>((print.PrinterInfo().OffsetTop() + print.Margins.PixHeader) * scale);
  int top = static_cast<int>(bottom - print.Header.BandHeight() * scale);
  int x = CellX(0) + 200;  // right of the header's text
  EXPECT_EQ(page.pixelColor(x, (top + bottom) / 2), QColor(Qt::yellow));
  // Five pixels outside the band is far enough to miss the box frame drawn on its edge.
  EXPECT_EQ(page.pixelColor(x, top - 5), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(x, bottom + 5), QColor(Qt::white));
}
