// The highlighter base: attributes and their change notification.
#include <gtest/gtest.h>

#include "tests/editor/stub_highlighter.h"

namespace {

// The index follows the names' order, and an index outside 0 to 3 gives null. Adding "space"
// beside "Space" must throw, so names that differ only in case count as duplicates.
TEST(HighlighterTest, AttributesAreKeptInNameOrderWithoutDuplicates) {
  TStubHighlighter highlighter;
  std::vector<std::string> names;
  for (int i = 0; i < highlighter.GetAttributeCount(); ++i)
    names.push_back(highlighter.GetAttribute(i)->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Identifier", "Reserved Word", "Space", "Symbol"}));
  EXPECT_EQ(highlighter.GetAttribute(-1), nullptr);
  EXPECT_EQ(highlighter.GetAttribute(4), nullptr);
  EXPECT_THROW(highlighter.AddAttribute(std::make_unique<TCodeHighlighterAttributes>("space")),
               EDuplicateAttribute);
}

TEST(HighlighterTest, OnlyRealChangesNotifyListeners) {
  TStubHighlighter highlighter;
  int notified = 0;
  struct TListener {
    int* count;
    void Changed(QObject*) { ++*count; }
  } listener{&notified};
  highlighter.HookAttributeChange(TNotifyMethod::Of<&TListener::Changed>(&listener));
  // Sets the style the attribute already has, which must stay silent.
  highlighter.key_->SetStyle(fsBold);  // unchanged
  EXPECT_EQ(notified, 0);
  TCodeHighlighterAttributes source("x");
  source.SetForeground(1);
  source.SetBackground(2);
  source.SetStyle(fsItalic);
  // Three values change in one assignment, yet the listener hears of it once.
  highlighter.ident_->AssignColorAndStyle(source);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(highlighter.ident_->IsStyleStored());
  EXPECT_FALSE(highlighter.space_->IsBackgroundStored());
  // Switching the highlighter off is reported to the same listeners as an attribute change.
  highlighter.SetEnabled(false);
  EXPECT_EQ(notified, 2);
}

// Values already set in the target are overwritten, as its space background shows, and the enabled
// state is copied along with the attributes.
TEST(HighlighterTest, AssignCopiesAttributesByName) {
  TStubHighlighter target, source;
  source.key_->SetForeground(0x123456);
  source.space_->SetBackground(0x654321);
  source.SetEnabled(false);
  target.space_->SetBackground(0xABCDEF);
  target.Assign(source);
  EXPECT_EQ(target.key_->Foreground(), 0x123456u);
  EXPECT_EQ(target.space_->Background(), 0x654321u);
  EXPECT_FALSE(target.Enabled());
}

}  // namespace
