// The check-list box: radio rules, the grey cycle, toggling by mouse and keys, states and enabled
// flags through sorting, states in a placement's storage, long texts and bad indexes.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/checklistbox.h"
#include "controls/formplacement.h"
#include "platform/settings/inifile.h"
#include "tests/support/test_env.h"

namespace {

using namespace auxctrls;

// The kind is set while the list is still empty, so radio buttons follow their rule from the first
// item on. The texts are added inside one BeginUpdate and EndUpdate pair.
std::unique_ptr<TAuxCheckListBox> ListOf(const std::vector<std::string>& texts,
                                         TCheckKind kind = ckCheckBoxes) {
  auto list = std::make_unique<TAuxCheckListBox>();
  list->SetCheckKind(kind);
  list->BeginUpdate();
  for (const std::string& text : texts) list->Add(text);
  list->EndUpdate();
  return list;
}

// A snapshot of the states in item order, so a whole list can be compared at once.
std::vector<TCheckBoxState> States(const TAuxCheckListBox& list) {
  std::vector<TCheckBoxState> states;
  for (int i = 0; i < list.Count(); ++i) states.push_back(list.State(i));
  return states;
}

using S = std::vector<TCheckBoxState>;

TEST(CheckListBox, RadioButtonsKeepExactlyOneChecked) {
  auto list = ListOf({"a", "b", "c"}, ckRadioButtons);
  EXPECT_EQ(States(*list), (S{cbChecked, cbUnchecked, cbUnchecked}));  // none was: item 0
  std::vector<int> changed;
  // One call that moves the radio check reports two items: the newly checked one first, then the
  // one that lost its check, hence {2, 0}.
  list->OnStateChange = [&](int index) { changed.push_back(index); };
  list->SetChecked(2, true);
  EXPECT_EQ(States(*list), (S{cbUnchecked, cbUnchecked, cbChecked}));
  EXPECT_EQ(changed, (std::vector<int>{2, 0}));
  list->SetChecked(2, false);  // refused
  EXPECT_EQ(list->CheckedIndex(), 2);
  // An index below the first item falls back to item 0, since radio buttons cannot be left without
  // a checked one.
  list->SetCheckedIndex(-5);
  EXPECT_EQ(list->CheckedIndex(), 0);
  list->SetAllowGrayed(true);
  list->SetState(1, cbGrayed);  // reads as unchecked
  EXPECT_EQ(list->State(1), cbUnchecked);
  // A toggle moves the check from item 0 to item 1, as a click would.
  list->ToggleClickCheck(1);
  EXPECT_EQ(States(*list), (S{cbUnchecked, cbChecked, cbUnchecked}));

  // Switching to radio buttons keeps the first checked item only.
  auto boxes = ListOf({"a", "b", "c"});
  boxes->SetChecked(1, true);
  boxes->SetChecked(2, true);
  // CheckedIndex answers only for radio buttons. For check boxes it is -1, even with two items
  // checked.
  EXPECT_EQ(boxes->CheckedIndex(), -1);
  boxes->SetCheckKind(ckRadioButtons);
  EXPECT_EQ(States(*boxes), (S{cbUnchecked, cbChecked, cbUnchecked}));
}

// A shown list of check boxes with its events counted.
struct ShownList {
  // The handlers hold a pointer to this object, so it must stay where it was built for as long as
  // the list can raise events.
  explicit ShownList(std::vector<std::string> texts) : list(ListOf(texts)) {
    list->resize(200, 150);
    list->show();
    list->OnClickCheck = [this] { ++clickChecks; };
    list->OnClick = [this] { ++clicks; };
  }
  // Five pixels in from the item's left edge lies within the check column. TextAt goes 60 pixels
  // in, which is past it.
  QPoint CheckAt(int index) const {
    const QRect item = list->ItemRect(index);
    return QPoint(item.left() + 5, item.center().y());
  }
  QPoint TextAt(int index) const {
    const QRect item = list->ItemRect(index);
    return QPoint(item.left() + 60, item.center().y());
  }
  // The click is sent to the viewport, which receives a scroll area's mouse events and whose
  // coordinates the item rectangles use.
  void Click(QPoint at) { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at); }
  std::unique_ptr<TAuxCheckListBox> list;
  int clickChecks = 0;
  int clicks = 0;
};

TEST(CheckListBox, ClicksOnTheCheckColumnCycleThroughGrey) {
  ShownList shown({"first item", "second item"});
  shown.list->SetAllowGrayed(true);
  std::vector<TCheckBoxState> seen;
  // Three clicks make a full round: from unchecked to grey, to checked and back to unchecked.
  for (int i = 0; i < 3; ++i) {
    shown.Click(shown.CheckAt(1));
    seen.push_back(shown.list->State(1));
  }
  EXPECT_EQ(seen, (S{cbGrayed, cbChecked, cbUnchecked}));
  EXPECT_EQ(shown.clickChecks, 3);
  // A click on the check also makes its item the current one.
  EXPECT_EQ(shown.list->ItemIndex(), 1);

  // Without grey, a single click goes straight from unchecked to checked.
  shown.list->SetAllowGrayed(false);
  shown.Click(shown.CheckAt(0));
  EXPECT_EQ(shown.list->State(0), cbChecked);

  // Disabled items do not toggle.
  shown.list->SetItemEnabled(1, false);
  shown.Click(shown.CheckAt(1));
  EXPECT_EQ(shown.list->State(1), cbUnchecked);
  // Three clicks on item 1 and one on item 0 make four; the click on the disabled item raised no
  // event.
  EXPECT_EQ(shown.clickChecks, 4);
}

TEST(CheckListBox, AClickOnTheTextSelectsWithoutToggling) {
  ShownList shown({"first item", "second item"});
  shown.Click(shown.TextAt(1));
  EXPECT_EQ(shown.list->ItemIndex(), 1);
  EXPECT_EQ(States(*shown.list), (S{cbUnchecked, cbUnchecked}));
  EXPECT_EQ(shown.clickChecks, 0);
  EXPECT_EQ(shown.clicks, 1);
  shown.list->SetItemIndex(0);  // through the interface: no OnClick
  EXPECT_EQ(shown.clicks, 1);
}

TEST(CheckListBox, KeysToggleTheCurrentItemOrAllEnabledOnes) {
  ShownList shown({"a", "b", "c"});
  shown.list->SetItemEnabled(1, false);
  shown.list->SetItemIndex(2);
  QTest::keyClick(shown.list.get(), Qt::Key_Space);
  EXPECT_EQ(States(*shown.list), (S{cbUnchecked, cbUnchecked, cbChecked}));
  EXPECT_EQ(shown.list->ItemIndex(), 2);
  // Checks all enabled items whatever their state: item 2 is checked already and stays so, and the
  // disabled item 1 is passed over. The event comes once for the key, not once for each item.
  QTest::keyClick(shown.list.get(), '+');
  EXPECT_EQ(States(*shown.list), (S{cbChecked, cbUnchecked, cbChecked}));
  EXPECT_EQ(shown.clickChecks, 2);  // one for Space, one for "+"
  QTest::keyClick(shown.list.get(), '-');
  EXPECT_EQ(States(*shown.list), (S{cbUnchecked, cbUnchecked, cbUnchecked}));
  EXPECT_EQ(shown.clickChecks, 3);
}

TEST(CheckListBox, StatesAndEnabledFlagsFollowTheirItemsThroughSorting) {
  // The capital B shows that sorting ignores case: by character codes "Banana" would come before
  // "apple". Each item carries a different mark, so a state or flag left behind by the sort would
  // show up.
  auto list = ListOf({"cherry", "apple", "Banana"});
  list->SetState(0, cbChecked);
  // SetState accepts grey on check boxes even though SetAllowGrayed was not called; that setting
  // governs the clicks.
  list->SetState(2, cbGrayed);
  list->SetItemEnabled(1, false);
  list->SetSorted(true);
  EXPECT_EQ(list->Item(0), "apple");
  EXPECT_EQ(list->Item(1), "Banana");
  EXPECT_EQ(list->Item(2), "cherry");
  EXPECT_EQ(States(*list), (S{cbUnchecked, cbGrayed, cbChecked}));
  EXPECT_FALSE(list->ItemEnabled(0));
  EXPECT_TRUE(list->ItemEnabled(1));
  EXPECT_EQ(list->Add("blueberry"), 2);  // a sorted list inserts in order
  // Exchange and Move place items by position even in a sorted list. This swap puts "apple" last,
  // and its disabled flag goes along.
  list->Exchange(0, 3);
  EXPECT_EQ(list->Item(3), "apple");
  EXPECT_FALSE(list->ItemEnabled(3));
  list->Move(3, 0);
  EXPECT_EQ(list->Item(0), "apple");
  EXPECT_FALSE(list->ItemEnabled(0));

  // Items taken from another list keep their states and flags, in this list's order.
  auto copy = ListOf({"old"});
  copy->SetSorted(true);
  // Switching the sorting off leaves the items where they are, so the move below gives an order
  // that the sorted copy has to change.
  list->SetSorted(false);
  list->Move(0, 3);  // cherry, Banana, blueberry, apple
  // Replaces the old contents, so "old" is gone and the count is 4. The grey of "Banana" arrives
  // at index 1 and the check of "cherry" at index 3.
  copy->AssignItems(*list);
  ASSERT_EQ(copy->Count(), 4);
  EXPECT_EQ(copy->Item(0), "apple");
  EXPECT_EQ(copy->Item(3), "cherry");
  EXPECT_EQ(States(*copy), (S{cbUnchecked, cbGrayed, cbUnchecked, cbChecked}));
  EXPECT_FALSE(copy->ItemEnabled(0));
  EXPECT_TRUE(copy->ItemEnabled(1));
}

// A form whose placement keeps the states of its list "PackList" in the section prefix "Dlg".
struct TOptionsForm : QWidget {
  // The states are kept in the section "Dlg\TOptionsFormPackList", made of the prefix, the form's
  // type name and the list's object name. Renaming this struct or the list therefore changes where
  // they are looked up.
  TOptionsForm(const std::string& path, TCheckKind kind, std::vector<std::string> texts) {
    auto* placement = new TFormPlacement(this);
    placement->SetIniFileName(path);
    placement->SetIniSection("Dlg");
    list = new TAuxCheckListBox(this);
    list->setObjectName("PackList");
    list->SetCheckKind(kind);
    for (const std::string& text : texts) list->Add(text);
    list->SetIniStorage(placement);
  }
  TAuxCheckListBox* list;
};

TEST(CheckListBox, StatesAreKeptInThePlacementsStorage) {
  const std::string path = testenv::FreshDir("checklist") + "states.ini";
  {
    // The inner block destroys the form before the file is read, so the checks below see what it
    // left on disk.
    TOptionsForm form(path, ckCheckBoxes, {"a", "b", "c"});
    form.list->SetAllowGrayed(true);
    form.list->SetState(1, cbChecked);
    form.list->SetState(2, cbGrayed);
    form.show();
    form.close();
  }
  TIniFile ini(path);
  // The section holds the number of items and one number for each: 0 for unchecked, 1 for checked
  // and 2 for grey.
  EXPECT_EQ(ini.ReadInteger("Dlg\\TOptionsFormPackList", "Count", 0), 3);
  EXPECT_EQ(ini.ReadInteger("Dlg\\TOptionsFormPackList", "Item0", -1), 0);
  EXPECT_EQ(ini.ReadInteger("Dlg\\TOptionsFormPackList", "Item1", -1), 1);
  EXPECT_EQ(ini.ReadInteger("Dlg\\TOptionsFormPackList", "Item2", -1), 2);

  // Restored into a longer list; radio buttons stop after the checked item.
  for (const TCheckKind kind : {ckCheckBoxes, ckRadioButtons}) {
    // Only three states are stored, so "d" has none and stays unchecked. For radio buttons the
    // stored grey of "c" is not taken over, because reading ends at the checked "b".
    TOptionsForm form(path, kind, {"a", "b", "c", "d"});
    form.show();
    EXPECT_EQ(States(*form.list), (S{cbUnchecked, cbChecked,
                                     kind == ckCheckBoxes ? cbGrayed : cbUnchecked, cbUnchecked}));
  }
}

TEST(CheckListBox, LongTextsAndBadIndexes) {
  const std::string longText(10000, 'w');
  auto list = ListOf({"short", longText});
  EXPECT_EQ(list->Item(1), longText);
  list->resize(200, 100);
  list->show();
  // Lets pending events run, so that the scroll range read next is up to date.
  QApplication::processEvents();
  EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
  // Removing the widest item must shrink the range again, not just stop it from growing.
  list->Delete(1);
  QApplication::processEvents();
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  // Caught by hand rather than with EXPECT_THROW because the message, which names the bad index,
  // is compared too.
  try {
    list->State(5);
    ADD_FAILURE() << "no error";
  } catch (const EStringListError& error) {
    EXPECT_STREQ(error.what(), "List index out of bounds (5)");
  }
  // One item is left, so index 3 lies beyond the end. Insert and State throw on such an index,
  // while ToggleClickCheck ignores it.
  EXPECT_THROW(list->Insert(3, "x"), EStringListError);
  list->ToggleClickCheck(7);  // nothing
}

TEST(CheckListBox, TheHorizontalRangeFollowsAutoScrollAndTabStops) {
  auto list = ListOf({"a\tb", "short"});
  list->resize(200, 100);
  list->show();
  // Handles pending events before each reading, since a setting changed just before may not have
  // reached the scroll bar yet.
  const auto range = [&] {
    QApplication::processEvents();
    return list->horizontalScrollBar()->maximum();
  };
  EXPECT_EQ(range(), 0);
  list->SetTabWidth(400);  // a tab stop 100 digits wide
  const int tabbed = range();
  EXPECT_GT(tabbed, 0);
  // Without automatic scrolling the range is 0, however wide the items are. Switching it on again
  // finds the same width as before.
  list->SetAutoScroll(false);
  EXPECT_EQ(range(), 0);
  list->SetAutoScroll(true);
  EXPECT_EQ(range(), tabbed);
  list->SetTabWidth(-5);  // never below 0
  EXPECT_EQ(list->TabWidth(), 0);
  EXPECT_EQ(range(), 0);
}

TEST(CheckListBox, OwnerDrawnItemsTheirHeightsAndWidths) {
  auto list = ListOf({"one", "two", "three"});
  list->resize(200, 200);
  list->show();
  const int textHeight = list->ItemHeight();
  // The height is remembered but has no effect in the standard style; it counts once the list is
  // owner-drawn.
  list->SetItemHeight(40);
  EXPECT_EQ(list->ItemHeight(), textHeight);  // standard rows follow the font
  list->SetStyle(lbOwnerDrawFixed);
  EXPECT_EQ(list->ItemHeight(), std::max(40, textHeight));  // room for the checks it draws
  std::vector<int> drawn;
  // Until this handler is set, the list draws the items itself and keeps them at least as high as
  // its text. From here on the height is exactly the 40 that was set.
  list->SetOnDrawItem([&](QPainter&, int index, const QRect& rect, QStyle::State) {
    drawn.push_back(index);
    EXPECT_GT(rect.left(), list->ItemRect(index).left());  // right of the check column
  });
  EXPECT_EQ(list->ItemHeight(), 40);
  list->SetItemHeight(0);  // ignored
  EXPECT_EQ(list->ItemHeight(), 40);
  QApplication::processEvents();
  EXPECT_EQ(list->ItemRect(1).height(), 40);
  list->grab();
  // An item may be painted more than once, so the indexes are sorted and stripped of repeats
  // before they are compared.
  std::sort(drawn.begin(), drawn.end());
  drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));

  list->SetStyle(lbOwnerDrawVariable);
  // The handler receives the set height of 40 as its starting value and adds to it: 40 + 0, 40 +
  // 10 and 40 + 20.
  list->SetOnMeasureItem([](int index, int& height) { height += 10 * index; });
  QApplication::processEvents();
  EXPECT_EQ((std::vector<int>{list->ItemRect(0).height(), list->ItemRect(1).height(),
                              list->ItemRect(2).height()}),
            (std::vector<int>{40, 50, 60}));

  // The scroll range follows the widths the handler gives, only while it draws.
  list->SetOnGetItemWidth([](int index, int& width) { width = index == 2 ? 1000 : 10; });
  QApplication::processEvents();
  EXPECT_GT(list->horizontalScrollBar()->maximum(), 500);
  list->SetOnDrawItem(nullptr);
  QApplication::processEvents();
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
}

TEST(CheckListBox, AnIntegralHeightShowsWholeRows) {
  auto list = ListOf({"one", "two", "three", "four", "five", "six"});
  const int row = list->ItemHeight();
  list->show();
  const auto shown = [&] {
    QApplication::processEvents();
    return list->viewport()->height();
  };
  list->resize(121, 4 * row + row / 2 + 10);
  // Makes sure that this height really cuts a row, or the checks after it would prove nothing.
  EXPECT_NE(shown() % row, 0);
  list->SetIntegralHeight(true);
  // The viewport must hold whole rows, while the height asked for includes the frame. Less than
  // one row may be lost: with rows of 16, asking for 82 has to give between 67 and 82.
  for (int height : {4 * row + row / 2 + 10, 2 * row + row / 3 + 10, 3 * row + 4}) {
    SCOPED_TRACE(height);
    list->resize(121, height);
    EXPECT_EQ(shown() % row, 0);
    EXPECT_LE(list->height(), height);  // never taller than asked
    EXPECT_GT(list->height(), height - row);
  }
  // Here the list does grow beyond the height asked for, because a whole row takes precedence.
  list->resize(121, 1);  // at least one row
  EXPECT_EQ(shown(), row);
}

TEST(CheckListBox, ColumnsAndTheTopItem) {
  std::vector<std::string> texts;
  for (int i = 0; i < 60; ++i) texts.push_back("item " + std::to_string(i));
  auto list = ListOf(texts);
  // Room for at most ten of the 60 rows, so the list has to scroll and item 20 can become the top
  // one.
  list->resize(201, 10 * list->ItemHeight());
  list->show();
  QApplication::processEvents();
  EXPECT_EQ(list->TopIndex(), 0);
  list->SetTopIndex(20);
  QApplication::processEvents();
  EXPECT_EQ(list->TopIndex(), 20);
  list->SetTopIndex(60);  // no such item: nothing
  EXPECT_EQ(list->TopIndex(), 20);

  list->SetColumns(2);
  // Back to the start, so that item 0 opens the first visible column and the others can be
  // measured against it.
  list->SetTopIndex(0);
  QApplication::processEvents();
  const QRect first = list->ItemRect(0), second = list->ItemRect(1);
  // The sum is 200 / 2, so each column is 100 wide.
  EXPECT_EQ(first.width(), (201 + 2 - 3) / 2);
  EXPECT_EQ(second.left(), first.left());  // the items flow down a column first
  EXPECT_EQ(second.top(), first.bottom() + 1);
  int nextColumn = -1;
  // Finds the first item that lies further right than item 0, which is the top of the second
  // column. If there is none, the index stays -1 and the assertion ends the test before it is
  // used.
  for (int i = 0; i < list->Count() && nextColumn < 0; ++i)
    if (list->ItemRect(i).left() > first.left()) nextColumn = i;
  ASSERT_GT(nextColumn, 1);
  // The columns adjoin without a gap, and the second starts at the same height as the first.
  EXPECT_EQ(list->ItemRect(nextColumn).left(), first.right() + 1);
  EXPECT_EQ(list->ItemRect(nextColumn).top(), first.top());
  // Zero columns brings back the single column, so the item that headed the second one is again
  // below item 0.
  list->SetColumns(0);
  QApplication::processEvents();
  EXPECT_EQ(list->ItemRect(1).left(), first.left());
  EXPECT_EQ(list->ItemRect(nextColumn).left(), first.left());
}

}  // namespace
