// A page of tens of megabytes from outside the program's control opens and paints at once: it is
// read, converted and split into lines once, and the highlighter scans no further than what is
// painted, so that opening costs near a few reads of the file. What is shown stays right.
#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/shell/cpu_bound.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

constexpr size_t kPageBytes = 40u << 20;
// Scanning the whole page's highlighting and converting it three times took 1.5 to 2 s of CPU;
// opening it now takes 0.2 to 0.3 s on a quiet machine, most of it in fresh memory.
constexpr double kCpuSeconds = 1.2;
// On a loaded machine, where reading the page costs more: four reads of it.
constexpr double kReads = 4;

constexpr std::string_view kHead =
    "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Big</title>\n</head>\n<body>\n";
// Table rows: UTF-8 with characters Windows-1251 has and lacks, server scripts and a comment
// over two lines.
constexpr std::string_view kPiece =
    "<tr><td><?php echo $row[\"name\"]; ?></td>\n"
    "<td class=\"n\"><?= $row[\"count\"] ?> items</td>\n"
    "<td><% =Request(\"id\") %> &amp; <b>more</b></td>\n"
    "<td><!-- a note over\n"
    "two lines: Caf\xC3\xA9 \xE2\x9C\x93 --><a href=\"x.php?a=1\">"
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82</a></td></tr>\n";
constexpr int kPieceLines = 5;
// The page ends inside a comment that starts before its last lines.
constexpr std::string_view kTail = "<!-- unclosed\nplain words\nplain words";

class OwnedOnlyBigPage : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    file = testenv::FreshDir("big-page") + "big.html";
    std::string page(kHead);
    page.reserve(kPageBytes + kPiece.size() + kTail.size());
    while (page.size() < kPageBytes) page += kPiece;
    page += kTail;
    ASSERT_TRUE(WriteFileBytes(file, page));
    form = StartWithoutPages();
    PaintAsShown(*form);
  }
  void TearDown() override {
    if (form) DropPages(*form);
    form.reset();
    DeleteFile(file);
    ShellTest::TearDown();
  }

  // The highlighter's attribute at the start of a 1-based line.
  TCodeHighlighterAttributes* AttributeAt(TMyEdit& editor, int line) {
    std::string token;
    TCodeHighlighterAttributes* attribute = nullptr;
    EXPECT_TRUE(editor.GetHighlighterAttriAtRowCol({1, line}, token, attribute)) << line;
    return attribute;
  }

  std::string file;
  std::unique_ptr<TMainForm> form;
};

TEST_F(OwnedOnlyBigPage, AFortyMegabytePageOpensAndPaintsAtOnce) {
  const TReadBound bound(file, kCpuSeconds, kReads);
  const double before = CpuSeconds();
  form->OpenDocument(file);
  PaintAsShown(*form);
  const double spent = CpuSeconds() - before;
  EXPECT_LT(spent, bound.Seconds());

  TMyEdit* editor = form->ActiveEditor();
  ASSERT_NE(editor, nullptr);
  const TCodeEditStringList& lines = editor->Lines();
  const int pieces =
      static_cast<int>((kPageBytes - kHead.size() + kPiece.size() - 1) / kPiece.size());
  EXPECT_EQ(lines.Count(), 6 + kPieceLines * pieces + 3);
  EXPECT_EQ(lines.Get(10), "two lines: Café ✓ --><a href=\"x.php?a=1\">Привет</a></td></tr>");
  EXPECT_EQ(lines.Get(lines.Count() - 1), "plain words");

  // A comment's second line is shown as a comment, the row after it is not: at the top, a
  // thousand rows before the end, and in the comment the page ends in.
  TCodeHighlighterAttributes* comment = AttributeAt(*editor, 11);
  ASSERT_NE(comment, nullptr);
  EXPECT_NE(AttributeAt(*editor, 12), comment);
  const int far = lines.Count() - 3 - kPieceLines * 999;  // the second line of a comment
  EXPECT_EQ(AttributeAt(*editor, far), comment);
  EXPECT_NE(AttributeAt(*editor, far + 1), comment);
  EXPECT_EQ(AttributeAt(*editor, lines.Count()), comment);
}

}  // namespace
}  // namespace shelltest
