/*
 * Prints generated lines to a PDF and compares the pages read back with the options set: headers
 * and footers, numbering, wrapping, copies, page ranges and mirrored items. The lines carry
 * numbers or known patterns, so a lost, doubled or misplaced piece shows up in the extracted text.
 * Two tests also listen to the print callbacks, to check the order of events and how an abort ends
 * the job. The wrapping test prints twice, first to measure how many rows a page holds and then to
 * place a long line across the page end.
 */
#include <algorithm>
#include <sstream>

#include "platform/shown/shownformats.h"
#include "tests/editor/print/print_pdf_fixture.h"
#include "tests/editor/stub_highlighter.h"

namespace {

std::vector<std::string> Numbered(int count, const std::string& prefix) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

// The search resumes one character after each hit, so overlapping hits count too.
int Count(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(PrintPdfFixture, PagesWithHeaderAndFooter) {
  SetLines(Numbered(200, "line "));
  print.Title = "Report";
  print.Header.AddItem("$TITLE$ page $PAGENUM$ of $PAGECOUNT$", nullptr, taLeftJustify, 1);
  print.Footer.AddItem("Sheet $PAGENUM$", nullptr, taCenter, 1);
  ASSERT_TRUE(print.PrintAllPages());
  int pages = PdfPages();
  EXPECT_EQ(pages, print.PageCount());
  // The document title in the PDF's properties comes from print.Title, as the header's $TITLE$
  // does.
  EXPECT_TRUE(std::regex_search(Run("pdfinfo", {Path()}), std::regex("Title: +Report\n")));
  ASSERT_GT(pages, 1);
  std::string n = std::to_string(pages);
  EXPECT_NE(PageText(1).find("Report page 1 of " + n), std::string::npos);
  EXPECT_NE(PageText(2).find("Report page 2 of " + n), std::string::npos);
  EXPECT_NE(PageText(2).find("Sheet 2"), std::string::npos) << PageText(2);
  std::string all = PageText(0);
  for (const char* line : {"line 1\n", "line 100\n", "line 200\n"})
    EXPECT_EQ(Count(all, line), 1) << line;
}

TEST_F(PrintPdfFixture, RomanPageNumbersAndPageOffset) {
  SetLines(Numbered(150, "x"));
  print.Header.RomanNumbers = true;
  print.Header.AddItem("Page $PAGENUM$ of $PAGECOUNT$", nullptr, taRightJustify, 1);
  print.Footer.AddItem("Sheet $PAGENUM$ of $PAGECOUNT$", nullptr, taLeftJustify, 1);
  // The offset is added to the page number but not to the page count: page 1 shows as 11 of 3.
  // Roman numbers are set on the header alone, so it reads XI of III while the footer of page 3
  // reads 13 of 3.
  print.PageOffset = 10;
  ASSERT_TRUE(print.PrintAllPages());
  ASSERT_EQ(print.PageCount(), 3);
  EXPECT_NE(PageText(1).find("Page XI of III"), std::string::npos) << PageText(1);
  EXPECT_NE(PageText(3).find("Sheet 13 of 3"), std::string::npos) << PageText(3);
}

TEST_F(PrintPdfFixture, LineNumbers) {
  SetLines({"alpha", "", "gamma"});
  print.LineNumbers = true;
  // The offset is added to numbers that start at 1, so the first line shows as 100. The empty line
  // still takes a number.
  print.LineOffset = 99;
  ASSERT_TRUE(print.PrintAllPages());
  std::string text = PageText(1);
  EXPECT_NE(text.find("100: alpha"), std::string::npos) << text;
  EXPECT_NE(text.find("101:"), std::string::npos) << text;
  EXPECT_NE(text.find("102: gamma"), std::string::npos) << text;
}

TEST_F(PrintPdfFixture, CyrillicTextReadsBack) {
  SetLines({"Привет, мир ✓ Żółw"});
  ASSERT_TRUE(print.PrintAllPages());
  EXPECT_NE(PageText(1).find("Привет, мир ✓ Żółw"), std::string::npos) << PageText(1);
}

class PrintWrapFixture : public PrintPdfFixture, public testing::WithParamInterface<bool> {
 protected:
  // The rows a page holds in the fixture's font: one less than the first line of page 2.
  int RowsPerPage() {
    // Prints one-row lines and reads the number of the first one on page 2: "filler 58" would mean
    // 57 rows a page. It returns 0 when there is no such line, which the caller's assertion
    // refuses. The filler stays in the print object and the file, so the caller must set its own
    // lines and print again.
    SetLines(Numbered(300, "filler "));
    EXPECT_TRUE(print.PrintAllPages());
    const std::string page2 = PageText(2, false);
    const size_t at = page2.find("filler ");
    return at == std::string::npos ? 0 : std::stoi(page2.substr(at + 7)) - 1;
  }

  TStubHighlighter highlighter;
};

TEST_P(PrintWrapFixture, LongWrappedLineLosesNoCharacterAndStaysAboveTheFooter) {
  print.SetHighlighter(&highlighter);
  print.Highlight = GetParam();
  print.Colors = true;
  // Digits in order, with no break character; starting near the bottom of page 1.
  std::string digits;
  // The digits repeat in a fixed order, so a character lost or doubled at a row or page break
  // changes the joined text.
  for (int i = 0; i < 1500; ++i) digits += static_cast<char>('0' + i % 10);
  std::string mixed;
  // Repeats "c.ABAB", so that a break after a dot starts the next row with "AB", one of the two
  // beginnings by which the rows are collected below.
  for (int i = 0; i < 300; ++i) mixed += i % 3 ? "AB" : "c.";
  std::string words;
  // Every seventh word, from w0 on, ends in a comma and the others in a blank, so a break after
  // either starts the next row with "w".
  for (int i = 0; i < 200; ++i) words += "w" + std::to_string(i) + (i % 7 ? " " : ",");
  print.Footer.AddItem("FOOTER", nullptr, taLeftJustify, 1);
  const int pageRows = RowsPerPage();
  ASSERT_GT(pageRows, 2);
  // The filler leaves two rows free on page 1, so the long line has to cross to page 2.
  std::vector<std::string> lines = Numbered(pageRows - 2, "filler ");
  lines.push_back(digits);
  lines.push_back(words);
  lines.push_back(mixed);
  SetLines(lines);
  ASSERT_TRUE(print.PrintAllPages());
  ASSERT_EQ(PdfPages(), print.PageCount());
  // The digits begin on the last rows of page 1 and go on at the top of page 2.
  EXPECT_NE(PageText(1, false).find("\n0123456789"), std::string::npos);
  // Page 2 must not begin with filler, or the measured row count would be wrong and the long line
  // would not cross the page end.
  EXPECT_EQ(PageText(2, false).rfind("filler", 0), std::string::npos);

  std::string all = PageText(0, false);
  std::string printedDigits;
  std::string printedWords;
  std::string printedMixed;
  std::istringstream rows(all);
  for (std::string row; std::getline(rows, row);) {
    // The form feed stands before the first row of the next page, where it would spoil the tests
    // on how a row begins.
    std::erase(row, '\f');  // a new page
    // Rows are sorted by their first characters into the three long lines; filler and footer rows
    // match none of these tests.
    if (!row.empty() && std::all_of(row.begin(), row.end(), ::isdigit)) printedDigits += row;
    if (row.rfind("w", 0) == 0) printedWords += row;
    if (row.rfind("AB", 0) == 0 || row.rfind("c.", 0) == 0) printedMixed += row;
  }
  EXPECT_EQ(printedDigits, digits);
  // Blanks at the end of a row do not come back from the PDF.
  std::erase(words, ' ');
  std::erase(printedWords, ' ');
  EXPECT_EQ(printedWords, words);
  EXPECT_EQ(printedMixed, mixed);

  // Every text row on every page lies above the footer's line, 15 mm above the sheet's bottom.
  double footerTop = printer.pageLayout().fullRect(QPageLayout::Point).height() - 15 / 25.4 * 72;
  for (const TWordBox& box : WordBoxes())
    if (box.Word != "FOOTER") {
      // On A4, 842 points high, the limit is about 799 points from the top.
      EXPECT_LE(box.YMax, footerTop) << box.Word;
    }
}

// Runs the test once with Highlight off and once with it on, as both must wrap without loss.
INSTANTIATE_TEST_SUITE_P(PlainAndHighlighted, PrintWrapFixture, testing::Bool());

TEST_F(PrintPdfFixture, CopiesRepeatThePageRangeInOrder) {
  std::vector<std::string> lines;
  for (int page = 1; page <= 4; ++page)
    for (int i = 0; i < 70; ++i) lines.push_back("P" + std::to_string(page));
  SetLines(lines);
  print.Header.AddItem("page $PAGENUM$", nullptr, taLeftJustify, 1);
  print.Copies = 2;
  std::vector<int> statusPages;
  int endPage = 0;
  print.OnPrintStatus = [&](TCodeEditPrint*, TCodePrintStatus status, int page, bool&) {
    if (status == psNewPage) statusPages.push_back(page);
    if (status == psEnd) endPage = page;
  };
  ASSERT_TRUE(print.PrintPageRange(1, 3));
  // The whole range is printed before it is repeated, and the reported numbers start again at 1
  // with the second copy.
  EXPECT_EQ(statusPages, (std::vector<int>{1, 2, 3, 1, 2, 3}));
  // The end event carries the last page of the range, not the six sheets printed.
  EXPECT_EQ(endPage, 3);
  ASSERT_EQ(PdfPages(), 6);
  for (int sheet = 1; sheet <= 6; ++sheet)
    EXPECT_NE(PageText(sheet).find("page " + std::to_string((sheet - 1) % 3 + 1)),
              std::string::npos)
        << sheet;
}

TEST_F(PrintPdfFixture, AbortStopsThePagesWithoutEnd) {
  SetLines(Numbered(300, "line "));
  std::vector<TCodePrintStatus> events;
  print.OnPrintStatus = [&](TCodeEditPrint*, TCodePrintStatus status, int page, bool& abort) {
    events.push_back(status);
    // The flag is written at each event and becomes true at the start of page 2 alone.
    abort = status == psNewPage && page == 2;
  };
  int printedLines = 0;
  print.OnPrintLine = [&](TCodeEditPrint*, int, int page) {
    // The abort takes effect before any line of page 2 is printed.
    EXPECT_EQ(page, 1);
    ++printedLines;
  };
  print.PrintAllPages();
  // An aborted job stops after the second page event and sends no psEnd.
  EXPECT_EQ(events, (std::vector<TCodePrintStatus>{psBegin, psNewPage, psNewPage}));
  EXPECT_GT(printedLines, 0);
  EXPECT_LT(printedLines, 300);
}

TEST_F(PrintPdfFixture, SelectedOnlyWithoutASelectionPrintsNothing) {
  print.SelectedOnly = true;
  SetLines({"0123456789ABCDEF"});
  // SetLines brings no selection along, so there is nothing to print: the call returns false and
  // no file is created.
  EXPECT_FALSE(print.PrintAllPages());
  EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(PrintPdfFixture, MirroredHeaderItemsAndDate) {
  SetLines(Numbered(100, "x"));
  print.Header.MirrorPosition = true;
  print.Header.AddItem("LEFTITEM", nullptr, taLeftJustify, 1);
  print.Footer.AddItem("$DATE$", nullptr, taLeftJustify, 1);
  ASSERT_TRUE(print.PrintAllPages());
  ASSERT_EQ(PdfPages(), 2);
  double middle = printer.pageLayout().fullRect(QPageLayout::Point).width() / 2;
  auto leftItemX = [this](int page) {
    for (const TWordBox& box : WordBoxes(page))
      if (box.Word == "LEFTITEM") return box.XMin;
    // Stands for a missing item. The check that page 1's value is above 0 catches it, since -1
    // would pass as left of the middle.
    return -1.0;
  };
  EXPECT_GT(leftItemX(1), 0);
  EXPECT_LT(leftItemX(1), middle);
  // Mirroring applies to even pages, so the item aligned left on page 1 moves to the right half on
  // page 2.
  EXPECT_GT(leftItemX(2), middle);
  const std::string date = ShownDate(Today());
  EXPECT_NE(PageText(1).find(date), std::string::npos) << date;
}
