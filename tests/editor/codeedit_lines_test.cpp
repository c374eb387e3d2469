/*
 * Checks how a line store turns bytes into lines and back, what its edits report, which indexes it
 * refuses, and how ranges, objects and widths follow the lines. The tests fill a list of their
 * own, edit it and compare the outcome with literal lines, bytes or event strings. One helper
 * copies the lines out for comparison; another hooks the callbacks and writes them into a single
 * sequence, so that their order is checked as well as their number. The log sees only what happens
 * after it is attached.
 */
#include "editor/buffer/lines.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/files/files.h"
#include "tests/support/test_env.h"

namespace {

// Each line is copied into a string of its own, so the result stays valid when the list is edited
// afterwards.
std::vector<std::string> LinesOf(const TCodeEditStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.emplace_back(list.Get(i));
  return lines;
}

// Records the notifications of a line store in order.
struct TNotificationLog {
  // The callbacks capture this, so the log must stay alive and at the same address while the list
  // can still notify. Attaching it replaces any callbacks set on the list before.
  explicit TNotificationLog(TCodeEditStringList& list) {
    list.OnChanging = [this] { events.push_back("changing"); };
    list.OnChange = [this] { events.push_back("change"); };
    list.OnLinesCleared = [this] { events.push_back("cleared"); };
    list.OnLinesInserted = [this](int i, int n) { Add("inserted", i, n); };
    list.OnLinesDeleted = [this](int i, int n) { Add("deleted", i, n); };
    list.OnLineReplaced = [this](int i, int n) { Add("replaced", i, n); };
  }
  // Builds entries such as "deleted 3 2": two lines removed, starting at index 3.
  void Add(const char* what, int index, int count) {
    events.push_back(std::string(what) + " " + std::to_string(index) + " " + std::to_string(count));
  }
  std::vector<std::string> events;
};

}  // namespace

TEST(LineStore, LoadKeepsBreakStyleAndSavesTheSameBytes) {
  using L = std::vector<std::string>;
  struct Case {
    std::string bytes;
    L lines;
    TLineBreakStyle style;
    std::string saved;  // what saving writes; the input itself when empty
  };
  // A break at the end of the bytes yields a last empty line, which is how saving knows to write
  // that break again: "a\r\nb\r\n" loads as three lines. Text with no break, or with more than one
  // kind, reports lbCrLf. The case with a zero byte passes its length of 8 explicitly, because a
  // plain literal would end at that byte.
  const Case cases[] = {
      {"a\r\nb\r\n", L{"a", "b", ""}, lbCrLf, ""},
      {"a\r\nb", L{"a", "b"}, lbCrLf, ""},
      {"a\nb", L{"a", "b"}, lbLf, ""},
      {"a\nb\n\n", L{"a", "b", "", ""}, lbLf, ""},
      {"a\rb\r", L{"a", "b", ""}, lbCr, ""},
      {"\r\r", L{"", "", ""}, lbCr, ""},
      {"no break", L{"no break"}, lbCrLf, ""},
      {std::string("a\0z\tb\n\xC0\xFF", 8), L{std::string("a\0z\tb", 5), "\xC0\xFF"}, lbLf, ""},
      // Mixed breaks keep every line and each line's own break.
      {"a\r\nb\nc", L{"a", "b", "c"}, lbCrLf, ""},
      {"a\rb\nc\r\n", L{"a", "b", "c", ""}, lbCrLf, ""},
      // LF CR ends a line and then an empty one.
      {"a\n\rb", L{"a", "", "b"}, lbCrLf, ""},
  };
  std::string dir = testenv::FreshDir("linestore_roundtrip");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    std::string file = dir + "text.txt";
    ASSERT_TRUE(WriteFileBytes(file, c.bytes));
    TCodeEditStringList list;
    list.LoadFromFile(file);
    EXPECT_EQ(LinesOf(list), c.lines);
    EXPECT_EQ(list.LineBreakStyle(), c.style);
    std::string out = dir + "out.txt";
    list.SaveToFile(out);
    std::string written;
    ASSERT_TRUE(ReadFileBytes(out, written));
    EXPECT_EQ(written, c.saved.empty() ? c.bytes : c.saved);
    // Saving to memory and saving to a file must give the same bytes.
    EXPECT_EQ(list.SaveToBytes(), written);
  }
}

TEST(LineStore, EmptyFileAndEmptyList) {
  TCodeEditStringList list;
  // No bytes give no lines at all, not one empty line.
  list.LoadFromBytes("");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.SaveToBytes(), "");
  EXPECT_EQ(list.GetTextStr(), "");
}

TEST(LineStore, MissingOrUnwritableFileChangesNothing) {
  std::string dir = testenv::FreshDir("linestore_errors");
  TCodeEditStringList list;
  list.LoadFromBytes("keep\nme");
  // The list must not be cleared before the file is known to open: both the lines and the break
  // style of the earlier load are checked afterwards.
  EXPECT_THROW(list.LoadFromFile(dir + "missing.txt"), EFOpenError);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"keep", "me"}));
  EXPECT_EQ(list.LineBreakStyle(), lbLf);
  EXPECT_THROW(list.SaveToFile(dir + "no such folder\\x.txt"), EFCreateError);
}

TEST(LineStore, SetTextStrAndGetTextStr) {
  TCodeEditStringList list;
  // Unlike loading, setting the text adds no empty line for a final break, so the "\n" after d
  // leaves four lines.
  list.SetTextStr("a\r\nb\nc\rd\n");
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a", "b", "c", "d"}));
  // The text ends at the first zero byte: of these six bytes only "x\ny" counts.
  list.SetTextStr(std::string("x\ny\0z\n", 6));
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"x", "y"}));
  // The lines come back joined by CR LF although the text was given with LF, and no break follows
  // the last one.
  EXPECT_EQ(list.GetTextStr(), "x\r\ny");
  // A line of the list itself may become the whole text.
  list.SetTextStr(list.Get(1));
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"y"}));
  list.SetTextStr("");
  EXPECT_EQ(list.Count(), 0);
}

TEST(LineStore, NotificationsComeInsideOneUpdate) {
  TCodeEditStringList list;
  TNotificationLog log(list);
  list.Add("a");
  list.Insert(0, "b");
  list.Put(1, "c");
  list.Put(2, "d");  // index Count appends
  list.InsertEmptyLines(1, 2);
  // Five lines are there at this point, so the run of 10 from index 3 is cut to two, and the event
  // must carry the cut count.
  list.DeleteLineRun(3, 10);
  list.Delete(0);
  // An exchange has no line event of its own; listeners get only the changing and change pair.
  list.Exchange(0, 1);
  list.Clear();
  list.Clear();  // nothing to clear: no notification
  EXPECT_EQ(log.events, (std::vector<std::string>{"changing", "inserted 0 1", "change",  //
                                                  "changing", "inserted 0 1", "change",  //
                                                  "changing", "replaced 1 1", "change",  //
                                                  "changing", "inserted 2 1", "change",  //
                                                  "changing", "inserted 1 2", "change",  //
                                                  "changing", "deleted 3 2",  "change",  //
                                                  "changing", "deleted 0 1",  "change",  //
                                                  "changing", "change",                  //
                                                  "changing", "cleared",      "change"}));
}

TEST(LineStore, NestedUpdatesFireOnceAndLoadReportsEveryLine) {
  TCodeEditStringList list;
  TNotificationLog log(list);
  // Only the outermost pair produces changing and change. The line events inside it are reported
  // one by one, without waiting for the last EndUpdate.
  list.BeginUpdate();
  list.Add("a");
  list.BeginUpdate();
  list.Add("b");
  list.EndUpdate();
  list.EndUpdate();
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"changing", "inserted 0 1", "inserted 1 1", "change"}));
  log.events.clear();
  // Loading over existing lines reports them as cleared, then one insertion for each new line, all
  // in a single update.
  list.LoadFromBytes("x\ny");
  EXPECT_EQ(log.events, (std::vector<std::string>{"changing", "cleared", "inserted 0 1",
                                                  "inserted 1 1", "change"}));
  TCodeEditStringList other;
  other.Add("p");
  other.Add("q");
  other.PutObject(1, &other);
  log.events.clear();
  // Appending another list is reported as one run: the list holds x and y, so the two new lines
  // are "inserted 2 2". Their objects come along.
  list.AddStrings(other);
  EXPECT_EQ(log.events, (std::vector<std::string>{"changing", "inserted 2 2", "change"}));
  EXPECT_EQ(list.Get(3), "q");
  EXPECT_EQ(list.GetObject(3), &other);
}

TEST(LineStore, BadIndexesRaiseAndChangeNothing) {
  TCodeEditStringList list;
  list.Add("a");
  // Attached after the first Add, so the log starts empty. It must still be empty at the end,
  // which means that an index is checked before changing is sent.
  TNotificationLog log(list);
  // An operation that throws nothing is recorded as a failure, and an exception of another type is
  // not caught here, so it fails the test too.
  auto expectInvalid = [](auto operation, const std::string& message) {
    try {
      operation();
      ADD_FAILURE() << "no error for " << message;
    } catch (const ECodeEditStringList& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  };
  expectInvalid([&] { list.Insert(2, "x"); }, "Invalid stringlist index 2");
  expectInvalid([&] { list.Delete(1); }, "Invalid stringlist index 1");
  expectInvalid([&] { list.Put(-1, "x"); }, "Invalid stringlist index -1");
  expectInvalid([&] { list.Put(2, "x"); }, "Invalid stringlist index 2");
  // The message names whichever of the two indexes is out of range, here the second.
  expectInvalid([&] { list.Exchange(0, 1); }, "Invalid stringlist index 1");
  expectInvalid([&] { list.PutObject(1, nullptr); }, "Invalid stringlist index 1");
  expectInvalid([&] { list.SetLineRange(1, 0); }, "Invalid stringlist index 1");
  expectInvalid([&] { list.InsertEmptyLines(2, 1); }, "Invalid stringlist index 2");
  expectInvalid([&] { list.DeleteLineRun(-1, 1); }, "Invalid stringlist index -1");
  // A capacity smaller than the count would cut off lines, so it is refused, with a different
  // exception than a bad index gets.
  EXPECT_THROW(list.SetCapacity(0), EStringListError);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a"}));
  // Reading outside the list is no error.
  EXPECT_EQ(list.Get(5), "");
  EXPECT_EQ(list.GetObject(-1), nullptr);
  EXPECT_EQ(list.GetLineRange(3), 0);
  EXPECT_EQ(list.GetExpandedLineLength(3), 0);
  EXPECT_EQ(list.GetExpandedLine(-1), "");
}

TEST(LineStore, GrowthAndRanges) {
  TCodeEditStringList list;
  list.Add("a");
  EXPECT_EQ(list.Capacity(), 16);
  // With the first line this makes 65, one more than 64, so the store has to have grown beyond 64
  // when the capacity is read.
  for (int i = 0; i < 64; ++i) list.Add("x");
  EXPECT_EQ(list.Capacity(), 80);  // 64 + 16, then a quarter more
  list.Add("y");
  list.SetCapacity(100);
  EXPECT_EQ(list.Capacity(), 100);
  EXPECT_EQ(list.GetLineRange(0), kRangeUnscanned);
  list.SetLineRange(0, 42);
  list.Put(0, "b");  // replacing text keeps the range
  EXPECT_EQ(list.GetLineRange(0), 42);
  // The range moves with its line: 42 is found at index 1 afterwards, together with "b".
  list.Exchange(0, 1);
  EXPECT_EQ(list.GetLineRange(1), 42);
  EXPECT_EQ(list.Get(1), "b");
}

TEST(LineStore, ExpandedWidthCache) {
  TCodeEditStringList list;
  // With the initial tab width of 8, the tab after a fills columns 2 to 8, so the line expands to
  // 1 + 7 + 1 = 9 columns. Each of those columns is written as a tab character.
  list.SetTextStr("a\tb\nwide line\n\t\t");
  EXPECT_EQ(list.GetExpandedLine(0), "a\t\t\t\t\t\t\tb");
  EXPECT_EQ(list.GetExpandedLineLength(0), 9);
  EXPECT_EQ(list.GetExpandedLineLength(2), 16);
  EXPECT_EQ(list.GetLongestLineLength(), 16);
  // Widths measured for the old tab width must be dropped. The two tabs shrink from 16 to 8
  // columns, which makes "wide line" with its 9 the longest.
  list.SetTabWidth(4);
  EXPECT_EQ(list.GetExpandedLineLength(0), 5);
  EXPECT_EQ(list.GetExpandedLine(0), "a\t\t\tb");
  EXPECT_EQ(list.GetLongestLineLength(), 9);
  // Inserting lines before the widest one keeps its width the longest.
  list.InsertEmptyLines(0, 3);
  EXPECT_EQ(list.GetLongestLineLength(), 9);
  // The three empty lines moved "wide line" to index 4. Once it is replaced, the two tabs with 8
  // columns are the longest.
  list.Put(4, "x");
  EXPECT_EQ(list.GetLongestLineLength(), 8);
  // At a tab width of 1 a tab expands to a blank rather than to a tab character.
  list.SetTabWidth(1);
  EXPECT_EQ(list.GetExpandedLine(5), "  ");
  list.Clear();
  EXPECT_EQ(list.GetLongestLineLength(), 0);
}

// Thousands of lines counted, deleted and inserted at once keep the widest line right.
TEST(LineStore, LongestLineAfterRunsOfThousandsOfLines) {
  TCodeEditStringList list;
  std::string text;
  // The lengths run from 0 to 1499 twice, so the widest lines are at indexes 1499 and 2999 and
  // deleting from 1000 on removes both.
  for (int i = 0; i < 3000; ++i) text += std::string(static_cast<size_t>(i % 1500), 'x') + "\n";
  list.SetTextStr(text);
  EXPECT_EQ(list.GetLongestLineLength(), 1499);
  list.DeleteLineRun(1000, 2000);  // the lines from 1000 on
  EXPECT_EQ(list.GetLongestLineLength(), 999);
  list.DeleteLineRun(500, 500);
  EXPECT_EQ(list.GetLongestLineLength(), 499);
  list.InsertEmptyLines(0, 2000);
  // The 500 lines with text were pushed down to indexes 2000 to 2499, so this leaves only the
  // empty ones.
  list.DeleteLineRun(2000, 500);
  EXPECT_EQ(list.GetLongestLineLength(), 0);
}

// The widest line is kept across edits without rescanning; after each edit it must agree with
// a scan of every line.
TEST(LineStore, WidestLineFollowsEdits) {
  TCodeEditStringList list;
  list.SetTextStr("abc\nabcdef\nab");
  auto scanned = [&list] {
    int widest = 0;
    for (int i = 0; i < list.Count(); ++i) widest = std::max(widest, list.GetExpandedLineLength(i));
    return widest;
  };
  // The edits run in this order on one list, each on what the ones before it left, so moving one
  // changes what the later indexes hit. The first three take the widest width from 6 to 8, back to
  // 6, and then to 10.
  const std::function<void()> edits[] = {
      [&] { list.Put(0, "abcdefgh"); },       // another line becomes the widest
      [&] { list.Put(0, "a"); },              // the widest shrinks
      [&] { list.Insert(0, "0123456789"); },  // a wider line arrives before it
      [&] { list.InsertEmptyLines(0, 2); },   // lines before the widest shift it
      [&] { list.Delete(0); },
      [&] { list.Exchange(0, 1); },
      [&] { list.Delete(1); },                   // the widest goes
      [&] { list.Insert(list.Count(), "\t"); },  // a tab counts its expanded width
      [&] { list.Put(list.Count() - 1, ""); },
  };
  // Asking once before the first edit gives the store a known widest line that the edits then have
  // to keep up to date.
  EXPECT_EQ(list.GetLongestLineLength(), 6);
  for (size_t i = 0; i < std::size(edits); ++i) {
    edits[i]();
    EXPECT_EQ(list.GetLongestLineLength(), scanned()) << "after edit " << i;
  }
}

TEST(LineStore, ChangedLinesOwnTheirText) {
  TCodeEditStringList list;
  list.LoadFromBytes("one\ntwo\nthree");
  list.Put(1, list.Get(2));
  list.Insert(0, list.Get(1));
  list.Delete(3);
  list.Delete(2);
  list.Add("four");
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"three", "one", "four"}));
  list.DeleteLineRun(0, 3);
  list.Add("five");
  EXPECT_EQ(list.GetTextStr(), "five");
}

// A file with breaks of more than one kind (or a binary one with lone CR and LF bytes) is written
// back with each line's own break: one changed line changes nothing else.
TEST(LastWholeLineBreaks, EditedMixedFileKeepsEveryOtherLinesBreak) {
  using namespace std::string_literals;
  TCodeEditStringList list;
  // The s suffix keeps the zero byte inside the string. LF CR counts as two breaks, so an empty
  // line with its own CR stands between four and five.
  const std::string bytes = "one\ntwo\r\nthree\rfour\n\rfive\0\r\n"s;
  list.LoadFromBytes(bytes);
  EXPECT_EQ(list.SaveToBytes(), bytes);
  // The size must agree with what saving writes, including breaks of differing lengths.
  EXPECT_EQ(list.TextSize(), bytes.size());

  list.Put(1, "TWO!");  // the line keeps its own break
  std::string expected = "one\nTWO!\r\nthree\rfour\n\rfive\0\r\n"s;
  EXPECT_EQ(list.SaveToBytes(), expected);
  list.Insert(1, "new");  // a new line takes the style the file was given
  // Offset 4 is just behind "one\n". The mixed file has the style lbCrLf, so the new line gets CR
  // LF although the line before it ends in LF.
  expected.insert(4, "new\r\n");
  EXPECT_EQ(list.SaveToBytes(), expected);
  EXPECT_EQ(list.TextSize(), expected.size());

  list.SetLineBreakStyle(lbLf);  // one style for all: the own breaks are gone
  // The empty line between four and five remains, so the former LF CR turns into two LF.
  expected = "one\nnew\nTWO!\nthree\nfour\n\nfive\0\n"s;
  EXPECT_EQ(list.SaveToBytes(), expected);
  EXPECT_EQ(list.TextSize(), expected.size());
}
