// A snapshot for the recovery file costs the line records, not the text: a long line typed into
// is held, not copied, and stays as it was while the list goes on changing it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "editor/buffer/lines.h"

namespace {

// A family, a thumb with a skin tone, a flag, a heart with the emoji selector, a space.
const std::string kEmoji =
    "\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F44D\U0001F3FD\U0001F1E9\U0001F1EA"
    "\u2764\uFE0F ";

std::string LongLine() {
  std::string text;
  while (text.size() < (4u << 20)) text.append(kEmoji);
  return text;
}

// Each edit of the held line, made after the snapshot, leaves the snapshot's text as it was, read
// here and on another thread after the list is gone; the snapshot copied the breaks and the short
// typed line only. Once it is gone, the line changes in place again.
TEST(InItsUnitSnapshot, ALongTypedLineIsHeldNotCopied) {
  struct Row {
    const char* edit;
    std::function<void(TCodeEditStringList&)> apply;
  };
  const int middle = 1000 * static_cast<int>(kEmoji.size());
  const Row rows[] = {
      {"typed at the start", [](TCodeEditStringList& l) { l.ReplaceInLine(1, 0, 0, "a"); }},
      {"typed in the middle", [&](TCodeEditStringList& l) { l.ReplaceInLine(1, middle, 0, "b"); }},
      {"deleted at the end",
       [](TCodeEditStringList& l) {
         l.ReplaceInLine(1, static_cast<int>(l.Get(1).size()) - 1, 1, "");
       }},
      {"replaced", [](TCodeEditStringList& l) { l.Put(1, "short"); }},
      {"deleted", [](TCodeEditStringList& l) { l.Delete(1); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.edit);
    auto lines = std::make_unique<TCodeEditStringList>();
    lines->LoadFromText("first\r\n" + LongLine() + "\nlast");
    lines->ReplaceInLine(1, 4, 0, "x");
    lines->ReplaceInLine(0, 0, 0, "typed ");
    const std::string expected = lines->SaveToBytes();
    const TTextSnapshot snapshot = lines->Snapshot();
    EXPECT_EQ(snapshot.CopiedBytes(), std::string("typed first\r\n\n").size());

    row.apply(*lines);
    EXPECT_EQ(snapshot.Text(), expected);
    lines.reset();
    std::string read;
    std::thread reader([&] { read = snapshot.Text(); });
    reader.join();
    EXPECT_EQ(read, expected);
  }

  TCodeEditStringList lines;
  lines.LoadFromText(LongLine());
  lines.ReplaceInLine(0, 4, 0, "x");
  const char* at = lines.Get(0).data();
  {
    const TTextSnapshot held = lines.Snapshot();
    lines.ReplaceInLine(0, static_cast<int>(lines.Get(0).size()), 0, "y");
    EXPECT_NE(lines.Get(0).data(), at) << "a held line changes in a copy";
  }
  at = lines.Get(0).data();
  lines.ReplaceInLine(0, static_cast<int>(lines.Get(0).size()), 0, "z");
  EXPECT_EQ(lines.Get(0).data(), at) << "a line no longer held changes in place";
  EXPECT_EQ(lines.Get(0).substr(lines.Get(0).size() - 2), "yz");
}

}  // namespace
