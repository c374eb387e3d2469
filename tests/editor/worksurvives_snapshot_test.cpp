// A snapshot of the lines is the text a save would write at that moment, whatever the lines do
// after it: edits, a new text loaded in place of the one it shares, or the list gone.
#include "editor/buffer/lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

const std::string kLoaded =
    "<html>\r\n\r\n<p>Łódź</p>\n\n\rКазань 🇹🇷\r\n\r\n  <b>x</b>\nlast line without a break";

TEST(WorkSurvivesSnapshot, IsTheSavedTextAfterEveryKindOfEdit) {
  struct Row {
    const char* edit;
    std::function<void(TCodeEditStringList&)> apply;
  };
  const Row rows[] = {
      {"none", [](TCodeEditStringList&) {}},
      {"a line replaced", [](TCodeEditStringList& l) { l.Put(2, "<p>Лодзь</p>"); }},
      {"typed inside a line", [](TCodeEditStringList& l) { l.ReplaceInLine(4, 3, 0, "абв"); }},
      {"a line inserted", [](TCodeEditStringList& l) { l.Insert(1, "new"); }},
      {"a line deleted", [](TCodeEditStringList& l) { l.Delete(0); }},
      {"empty lines inserted", [](TCodeEditStringList& l) { l.InsertEmptyLines(3, 2); }},
      {"a run deleted", [](TCodeEditStringList& l) { l.DeleteLineRun(1, 4); }},
      {"lines exchanged", [](TCodeEditStringList& l) { l.Exchange(0, 7); }},
      {"one break style", [](TCodeEditStringList& l) { l.SetLineBreakStyle(lbLf); }},
      {"a line added at the end", [](TCodeEditStringList& l) { l.Add("added"); }},
      {"cleared", [](TCodeEditStringList& l) { l.Clear(); }},
      {"set as one text", [](TCodeEditStringList& l) { l.SetTextStr("a\nb\r\nc"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.edit);
    TCodeEditStringList lines;
    lines.LoadFromText(kLoaded);
    row.apply(lines);
    EXPECT_EQ(lines.Snapshot().Text(), lines.SaveToBytes());
    EXPECT_EQ(lines.Snapshot().Size(), lines.SaveToBytes().size());
  }
}

// The loaded text is shared, not copied: a snapshot taken before the list loads another text, or
// goes, still reads the old one, also on another thread.
TEST(WorkSurvivesSnapshot, OutlivesTheTextItShares) {
  auto lines = std::make_unique<TCodeEditStringList>();
  std::string big;
  for (int i = 0; i < 100000; ++i) big += "line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
  lines->LoadFromText(big);
  lines->Put(5, "changed");
  const std::string expected = lines->SaveToBytes();
  const TTextSnapshot snapshot = lines->Snapshot();
  std::string pieces;
  int count = 0;
  snapshot.ForEachPiece([&](std::string_view piece) {
    pieces += piece;
    ++count;
    return true;
  });
  EXPECT_EQ(pieces, expected);
  EXPECT_LE(count, 5) << "the unchanged lines stay in a few runs of the loaded text";

  lines->LoadFromText("another text");
  lines.reset();
  std::string read;
  std::thread reader([&] { read = snapshot.Text(); });
  reader.join();
  EXPECT_EQ(read, expected);
}

}  // namespace
