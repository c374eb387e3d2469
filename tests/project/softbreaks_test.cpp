#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/files/files.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"
#include "tests/support/fake_main_window.h"

TEST(SoftBreaks, InsertBreaksAtOrBeyondTheWidth) {
  struct Case {
    std::string text;
    int width, start;
    std::string wrapped;
  };
  const Case cases[] = {
      // The first separator at or beyond column 10, then counting again from 0.
      {"aaaa bbbb cccc dddd eeee ffff", 10, 0, "aaaa bbbb ¬\ncccc dddd ¬\neeee ffff"},
      // Every break opportunity: tab, blank, comma, semicolon, ">".
      {"ab,cd;ef>gh\tij k", 2, 0, "ab,¬\ncd;¬\nef>¬\ngh\t¬\nij ¬\nk"},
      // Paste at column 8: the columns start there.
      {"ab cd", 10, 8, "ab ¬\ncd"},
      // A character is one column, however many bytes it takes.
      {"Жук ✓ Żółw мир", 4, 0, "Жук ¬\n✓ Żółw ¬\nмир"},
      // Never next to a real line end; a line end starts the count again.
      {"aaaaaaaaaaaa \r\nbbb ccc", 10, 0, "aaaaaaaaaaaa \r\nbbb ccc"},
      {"aaaaaaaaaaaa\nbb cc", 10, 0, "aaaaaaaaaaaa\nbb cc"},
      // No break opportunity: one line however long.
      {std::string(100, 'x'), 10, 0, std::string(100, 'x')},
      // Width 1 or less: unchanged.
      {"a b c d", 1, 0, "a b c d"},
      {"a b c d", 0, 0, "a b c d"},
  };
  for (const auto& c : cases) {
    bool refused = true;
    EXPECT_EQ(InsertSoftBreaks(c.text, c.width, c.start, &refused), c.wrapped) << c.text;
    EXPECT_FALSE(refused) << c.text;
  }
}

TEST(SoftBreaks, RemoveGivesBackTheWrappedText) {
  EXPECT_EQ(RemoveSoftBreaks("word ¬\nnext"), "word next");
  // The editor writes the break in the file's line-end style.
  EXPECT_EQ(RemoveSoftBreaks("a, ¬\r\nb;¬\rc"), "a, b;c");
  // A "¬" that is not before a line end is the user's own character.
  EXPECT_EQ(RemoveSoftBreaks("a ¬ b¬"), "a ¬ b¬");
}

TEST(SoftBreaks, TextHoldingTheMarkerIsNotWrapped) {
  for (std::string text :
       {"price ¬\nnext line of text", "x ¬\r\ny y y y y y y y y", "old mac ¬\rline y y y y y y"}) {
    bool refused = false;
    EXPECT_EQ(InsertSoftBreaks(text, 4, 0, &refused), text);
    EXPECT_TRUE(refused);
  }
  // A "¬" elsewhere does not stop wrapping, and survives the round trip.
  bool refused = true;
  std::string text = "a¬ b¬ c¬ d¬";
  std::string wrapped = InsertSoftBreaks(text, 2, 0, &refused);
  EXPECT_FALSE(refused);
  EXPECT_NE(wrapped, text);
  EXPECT_EQ(RemoveSoftBreaks(wrapped), text);
}

// A refused wrap is reported in the message list; a wrap that was not asked for is not.
TEST(SoftBreaks, RefusedWrapIsReported) {
  testenv::FakeMainWindow window;
  Program().MainWindow = &window;
  const std::string marked = "price ¬\nnext line of text";
  InsertSoftBreaks(marked, 4, 0, nullptr, "C:\\site\\prices.htm");
  InsertSoftBreaks(marked, 1, 0);
  InsertSoftBreaks("plain text to wrap", 4, 0);
  Program().MainWindow = nullptr;
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_NE(window.messages[0].text.find("¬"), std::string::npos);
  EXPECT_NE(window.messages[0].text.find("(" + files::ShownPathText("C:\\site\\prices.htm") + ")"),
            std::string::npos);
}

// Whatever the text, wrapping and then removing the breaks (after the editor turned them into
// any line-end style) gives the text back byte for byte, or wrapping is refused.
TEST(SoftBreaks, RoundTripNeverChangesAByte) {
  const std::vector<std::string> alphabet = {"a",  "b", " ", ",", ";", ">",    "\t",  "\r",
                                             "\n", "¬", "Ж", "✓", "😀", "\xAC", "\xC2"};
  std::mt19937 random(12345);
  int wrappedCount = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    size_t length = random() % 80;
    for (size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    int width = static_cast<int>(random() % 12);
    int start = static_cast<int>(random() % 12);
    bool refused = false;
    std::string wrapped = InsertSoftBreaks(text, width, start, &refused);
    if (refused) {
      EXPECT_EQ(wrapped, text);
      continue;
    }
    wrappedCount += wrapped != text;
    for (std::string_view lineEnd : {"\n", "\r\n", "\r"}) {
      std::string saved;
      for (size_t k = 0; k < wrapped.size(); ++k) {
        if (wrapped.compare(k, 3, "¬\n") == 0) {
          saved.append("¬").append(lineEnd);
          k += 2;
        } else {
          saved.push_back(wrapped[k]);
        }
      }
      ASSERT_EQ(RemoveSoftBreaks(saved), text) << "width " << width << " start " << start;
    }
  }
  EXPECT_GT(wrappedCount, 100);
}

TEST(TextOffsetToLineCol, CountsEveryLineWithCrLf) {
  const std::vector<std::string> lines = {"ab", "cdef"};
  struct Case {
    int offset, column, line;
  };
  for (auto c : {Case{7, 3, 2}, Case{1, 1, 1}, Case{4, 4, 1}, Case{5, 1, 2}, Case{10, 6, 2},
                 Case{11, 1, 1}}) {
    int column = -1, line = -1;
    TextOffsetToLineCol(lines, c.offset, column, line);
    EXPECT_EQ(column, c.column) << c.offset;
    EXPECT_EQ(line, c.line) << c.offset;
  }
}
