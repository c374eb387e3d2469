/*
 * Checks the markup of completion items from text to pixels. ParseMarkup splits a string into
 * chunks of text and commands, StripMarkup keeps the text alone, and BoldParameter produces markup
 * itself. MeasureMarkup and DrawChunks walk through the chunks with a canvas whose font and colour
 * the commands change on the way, and their results are compared with plain Qt font metrics.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "editor/completion/markup.h"
#include "tests/support/test_fonts.h"

namespace {

struct ChunkRow {
  const char* text;
  std::vector<std::pair<TChunkKind, std::string>> chunks;  // kind and text of each chunk
};

// A doubled backslash stands for one. Command names ignore case, and an unknown name or an
// unusable argument drops the command with its braces but keeps the text around it. A command cut
// off before its closing brace disappears together with the rest. Chunks that are not text carry
// an empty Text.
TEST(CompletionMarkup, ParsesCommandsAndText) {
  const ChunkRow rows[] = {
      {"a\\\\b", {{ckText, "a\\b"}}},
      {"\\hspace{x}abc", {{ckText, "abc"}}},
      {"\\colour{clRed}abc", {{ckText, "abc"}}},
      {"abc\\style{+B", {{ckText, "abc"}}},
      {"abc\\style", {{ckText, "abc"}}},
      {"\\COLOR{clred}x\\Style{-i}y", {{ckColor, ""}, {ckText, "x"}, {ckStyle, ""}, {ckText, "y"}}},
      {"\\style{+Q}x\\style{B}y\\style{+bb}z", {{ckText, "x"}, {ckText, "y"}, {ckText, "z"}}},
      {"a\\column{}b\\column{1}c", {{ckText, "a"}, {ckColumn, ""}, {ckText, "b"}, {ckText, "c"}}},
      {"\\image{3}\\hspace{12}\\color{$FF}\\color{255}",
       {{ckImage, ""}, {ckHSpace, ""}, {ckColor, ""}, {ckColor, ""}}},
      {"\\unknown{1}x", {{ckText, "x"}}},
  };
  for (const ChunkRow& row : rows) {
    SCOPED_TRACE(row.text);
    TFormatChunkList list;
    ParseMarkup(row.text, list, 0);
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(list.GetCount(), static_cast<int>(row.chunks.size()));
    for (int i = 0; i < list.GetCount(); ++i) {
      EXPECT_EQ(list.GetChunk(i).Kind, row.chunks[static_cast<size_t>(i)].first);
      EXPECT_EQ(list.GetChunk(i).Text, row.chunks[static_cast<size_t>(i)].second);
    }
  }
}

TEST(CompletionMarkup, ChunkValuesAndSkipSet) {
  TFormatChunkList list;
  ParseMarkup("\\color{clRed}\\color{$00FF00}\\hspace{7}\\image{2}\\style{~u}", list, 0);
  ASSERT_EQ(list.GetCount(), 5);
  // Red is in the lowest byte, so clRed is 0x0000FF; hex values after "$" are taken as they are.
  EXPECT_EQ(list.GetChunk(0).Data, 0x0000FFu);
  EXPECT_EQ(list.GetChunk(1).Data, 0x00FF00u);
  EXPECT_EQ(list.GetChunk(2).Data, 7u);
  EXPECT_EQ(list.GetChunk(3).Data, 2u);
  // The style letter is stored in upper case, and "~" gives action 0.
  EXPECT_EQ(list.GetChunk(4).Style.Letter, 'U');
  EXPECT_EQ(list.GetChunk(4).Style.Action, 0);

  TFormatChunkList skipped;
  // The last argument is a set of chunk kinds to leave out: the colour goes, and "a", the style
  // and "b" remain.
  ParseMarkup("\\color{clRed}a\\style{+B}b", skipped, ChunkBit(ckColor));
  ASSERT_EQ(skipped.GetCount(), 3);
  EXPECT_EQ(skipped.GetChunk(0).Text, "a");
}

TEST(CompletionMarkup, StripAndBoldParameter) {
  EXPECT_EQ(StripMarkup("\\color{clRed}red\\column{}x"), "redx");
  EXPECT_EQ(StripMarkup("\\style{+B}if\\style{-B}\\column{}a\\\\b"), "ifa\\b");
  // Parameters count from 0, and -1 marks none. The commas are replaced by single blanks, and
  // quotes keep "x y" together as one parameter but are themselves removed.
  EXPECT_EQ(BoldParameter("a, b, c", 1), "a \\style{~B}b\\style{~B} c");
  EXPECT_EQ(BoldParameter("a, b, c", -1), "a b c");
  EXPECT_EQ(BoldParameter("\"x y\",z", 0), "\\style{~B}x y\\style{~B} z");
}

class MarkupMeasure : public testing::Test {
 protected:
  MarkupMeasure() {
    font.setFamily(testfonts::Proportional());
    font.setPixelSize(13);
    canvas.Font = font;
  }
  // The expected widths come from Qt directly, so they do not depend on the code under test.
  int Width(const QFont& f, const char* text) const {
    return QFontMetrics(f).horizontalAdvance(QString::fromLatin1(text));
  }
  QFont font;
  TMarkupCanvas canvas;
};

TEST_F(MarkupMeasure, ColumnAfterABoldWordStartsAtTheColumnEdge) {
  TProposalColumns columns{{"XXXXXXXX", 0}};
  // The column is as wide as its widest text plus one blank, and the next column starts there,
  // however wide the bold word before it is.
  const int edge = Width(font, "XXXXXXXX ");
  EXPECT_EQ(MeasureMarkup(canvas, "\\style{+B}if\\style{-B}\\column{}statement", &columns, nullptr),
            edge + Width(font, "statement"));
  // Without columns the text runs on after the bold word.
  QFont bold = font;
  bold.setBold(true);
  EXPECT_EQ(MeasureMarkup(canvas, "\\style{+B}if\\style{-B}\\column{}statement", nullptr, nullptr),
            Width(bold, "if") + Width(font, "statement"));
  // After the last column further columns do nothing; hspace adds its pixels.
  EXPECT_EQ(MeasureMarkup(canvas, "a\\column{}b\\column{}c\\hspace{5}", &columns, nullptr),
            edge + Width(font, "b") + Width(font, "c") + 5);
  EXPECT_EQ(canvas.Font, font);
}

TEST_F(MarkupMeasure, DrawingStopsAtTheRightEdgeAndKeepsTheFont) {
  QImage image(200, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The painter draws on the image, so the expected width below is measured for that same device.
  TMarkupCanvas drawing{&painter, &image, font, Qt::black};
  TFormatChunkList chunks;
  ParseMarkup("abc\\style{+B}def\\color{clRed}ghi", chunks, 0);
  // The rectangle is 10 pixels wide. "abc" starts inside it and counts with its full width, even
  // beyond the edge; the chunks after it are not drawn. The markup never turns bold or red off
  // again, so font and colour have to be put back by DrawChunks.
  const int x = DrawChunks(drawing, QRect(0, 0, 10, 20), chunks, false, nullptr, nullptr);
  EXPECT_EQ(x, QFontMetrics(font, &image).horizontalAdvance("abc"));
  EXPECT_EQ(drawing.Font, font);
  EXPECT_EQ(drawing.Color, QColor(Qt::black));
}

}  // namespace
