// An HTML page painted through the editor with the HTML highlighter: colour probes on a tag name,
// an attribute value, a character reference and a comment.
#include <gtest/gtest.h>

#include "editor/highlighters/highlighter_html.h"
#include "tests/editor/editor_fixture.h"

namespace {

class HtmlRenderTest : public EditorFixture {};

bool HasPixel(const QImage& image, const QRect& rect, const QColor& color) {
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.pixelColor(x, y) == color) return true;
  return false;
}

TEST_F(HtmlRenderTest, TokensArePaintedWithTheirAttributes) {
  TCodeHTMLHighlighter html;
  html.KeyAttri->SetBackground(0x00FFFF);     // yellow
  html.ValueAttri->SetBackground(0xFFFF00);   // aqua
  html.AndAttri->SetBackground(0xFF00FF);     // fuchsia
  html.CommentAttri->SetBackground(0x808080); // grey
  edit.SetHighlighter(&html);
  SetText("<p class=\"x\">a &amp; b <!-- c -->\r\n<!-- d\r\n-->");
  const QImage image = Render();

  EXPECT_EQ(CellBack(image, 2, 1), QColor(255, 255, 0));    // p
  EXPECT_EQ(CellBack(image, 11, 1), QColor(0, 255, 255));   // "x"
  EXPECT_EQ(CellBack(image, 17, 1), QColor(255, 0, 255));   // &amp;
  EXPECT_EQ(CellBack(image, 30, 1), QColor(128, 128, 128)); // comment
  EXPECT_EQ(CellBack(image, 14, 1), QColor(255, 255, 255)); // text: the editor's own colour
  EXPECT_EQ(CellBack(image, 5, 2), QColor(128, 128, 128));  // comment over lines
  EXPECT_EQ(CellBack(image, 1, 3), QColor(128, 128, 128));
  EXPECT_TRUE(HasPixel(image, Cell(2, 1), QColor(128, 0, 255)));  // the tag's own foreground
  edit.SetHighlighter(nullptr);
}

}  // namespace
