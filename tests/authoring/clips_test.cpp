// The text clips window: its lists, insertion into the page, user clips and the placement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>

#include "authoring/clips/cliplists.h"
#include "authoring/clips/tagrollform.h"
#include "editor/control/dragdata.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/settings/windowopt.h"
#include "tests/authoring/authoring_fixture.h"

namespace {

// Makes the fixture's editor the active one, so that what the form inserts can be read from page.
class ClipsTest : public AuthoringTest {
 protected:
  void SetUp() override {
    AuthoringTest::SetUp();
    shell.activeEditor = &page;
  }
  // Brings the list's tab to the front and selects the entry by its exact text. A failed ASSERT
  // returns from this helper only, so the calling test still goes on to its next step.
  void Choose(QListWidget* list, const std::string& entry) {
    form->ClipPages->setCurrentWidget(list);
    const auto found = list->findItems(wintext::ToQt(entry), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry;
    list->setCurrentItem(found[0]);
  }

  TMyEdit page;
  // Built together with the fixture object, before SetUp registers the test's user. Declared after
  // page, it is destroyed before it.
  std::unique_ptr<TTagRollForm> form = std::make_unique<TTagRollForm>();
};

// The sizes and both end entries pin the tables, so an entry lost or added shows up here.
TEST_F(ClipsTest, ListsHoldTheTagsAndAttributes) {
  EXPECT_EQ(ClipTags().size(), 91u);
  EXPECT_EQ(ClipTags().front(), "A/");
  EXPECT_EQ(ClipTags().back(), "VAR/");
  EXPECT_EQ(ClipAttributes().size(), 119u);
  EXPECT_EQ(ClipAttributes().front(), "ABBR");
  EXPECT_EQ(ClipAttributes().back(), "WIDTH");
}

TEST_F(ClipsTest, TagsGoToTheTagPairAndAttributesAroundTheSelection) {
  struct Case {
    std::string entry, expected;
  };
  // The trailing slash marks a tag with a closing part: "B/" gives "<B>" and "</B>", while "BR"
  // leaves the closing field empty.
  const Case tags[] = {{"B/", "<B>|</B>|1|4|sel"}, {"BR", "<BR>||1|0|sel"}};
  for (const Case& c : tags) {
    shell.tagPairs.clear();
    Choose(form->TagList, c.entry);
    form->InsertBtnClick();
    EXPECT_EQ(shell.tagPairs, std::vector<std::string>{c.expected}) << c.entry;
  }
  // The form exists already, so the letter case has to be read when the clip is inserted, not when
  // the form is built.
  user.SyntaxOpt.Lowercase = true;
  page.SetText("");
  Choose(form->AttrList, "HREF");
  form->InsertBtnClick();
  EXPECT_EQ(page.GetText(), "href=\"\"");
  // One step back from the end of href="" puts the caret between the quotes.
  EXPECT_EQ(shell.caretMoves, std::vector<int>{-1});
}

TEST_F(ClipsTest, DroppedClipsAreSortedOneLineAndSurviveARestart) {
  // Added in reverse order, so that "alpha" as item 0 shows the sorting.
  EXPECT_TRUE(form->AddClip("zeta"));
  EXPECT_TRUE(form->AddClip("alpha"));
  EXPECT_FALSE(form->AddClip("two\r\nlines"));
  EXPECT_FALSE(form->AddClip("one\nline"));
  EXPECT_EQ(form->CustomList->item(0)->text(), "alpha");
  form->CloseWindow();
  // The new form is built before the assignment destroys the old one, so the clips must already be
  // stored by CloseWindow; a destructor would store them too late.
  form = std::make_unique<TTagRollForm>();
  ASSERT_EQ(form->CustomList->count(), 2);
  EXPECT_EQ(form->CustomList->item(1)->text(), "zeta");
  Choose(form->CustomList, "zeta");
  page.SetText("x");
  // The selected "x" is replaced by the clip, which goes in as plain text without the brackets of
  // a tag.
  page.SelectAll();
  form->InsertBtnClick();
  EXPECT_EQ(page.GetText(), "zeta");
}

// A selection of a UTF-8 page dragged into the custom list: its letters; those Windows-1251 lacks
// are named.
TEST_F(ClipsTest, TrueBytesAClipFromAUtf8PageHoldsItsLetters) {
  const std::string file = testenv::FreshDir("clips") + "страница.html"_w;
  // The Cyrillic letters exist in Windows-1251, the check mark does not.
  ASSERT_TRUE(WriteFileBytes(file, "<p>x</p>\r\nЁж ✓\r\n"));
  ASSERT_TRUE(page.Document().Load(file, false));
  const TBufferCoord end{static_cast<int>(page.Lines().Get(1).size()) + 1, 2};
  page.SetCaretAndSelection(end, {1, 2}, end);
  ASSERT_EQ(page.GetSelText(), "Ёж ✓");
  const std::unique_ptr<QMimeData> data =
      MakeTextDragData(&page, page.ExportedText(page.GetSelText()));
  QWidget* target = form->CustomList->viewport();
  const QPoint at(5, 5);
  // The drop is played as events sent to the viewport, where an item view receives them. The enter
  // event comes first, as in a real drag.
  QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  ASSERT_EQ(form->CustomList->count(), 1);
  EXPECT_EQ(form->CustomList->item(0)->text(), QString::fromUtf8("Ёж ✓"));
  // The message is looked for only after the queued events have run.
  QApplication::processEvents();
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  // The message names the check mark by its code, although the clip itself keeps the character.
  EXPECT_NE(testenv::Desktop().shown[0].text.find("&#x2713;"), std::string::npos);
}

TEST_F(ClipsTest, TheStoredTabIsOpenedAndAnUnknownOneOpensTheFirst) {
  form->ClipPages->setCurrentIndex(2);
  form->CloseWindow();
  EXPECT_EQ(TTagRollForm().ClipPages->currentIndex(), 2);
  // Overwrites the stored tab 2 with 5, for which the form has no tab.
  TWindowOpt().SavePlacement(*form, "", 5);
  EXPECT_EQ(TTagRollForm().ClipPages->currentIndex(), 0);
}

}  // namespace
