// The flat combo box's arithmetic: entry values, lookups, the MRU section, list placement over
// injected screens, grip corners, row measures and the check-box rectangles.
#include <gtest/gtest.h>

#include "flatcombo/comboitems.h"
#include "flatcombo/mrulist.h"
#include "flatcombo/popupplacement.h"
#include "flatcombo/rectslist.h"
#include "flatcombo/rowlayout.h"
#include "platform/text/wintext.h"

namespace {

// Checks the combo's data and arithmetic without creating a widget. The item store, the recent
// list and the rectangle list are plain objects, while placement and row measures are functions
// that get everything, screens included, as arguments. That lets most cases be rows of numbers,
// with the failing row named in the message. A TRect lists left, top, right and bottom, but Bounds
// takes left, top, width and height, so Bounds(100, 121, 200, 150) equals {100, 121, 300, 271}.
TEST(FlatComboItems, PacksImageAndCheckIntoOneValue) {
  TbxfComboItems items;
  items.Add("bare");
  items.Add("pictured", PackItemValue(4, false));
  items.SetChecked(0, true);
  EXPECT_EQ(items.Value(0), 1);
  // The check sits in the lowest bit and the picture index plus one above it. A value of 1 is
  // therefore checked with no picture, since 1 / 2 - 1 = -1.
  EXPECT_EQ(items.ImageIndex(0), -1);
  items.SetChecked(1, true);
  EXPECT_EQ(items.ImageIndex(1), 4);
  items.SetImageIndex(1, 7);
  EXPECT_TRUE(items.Checked(1));
  // Changing the picture must keep the check bit: the value is 17, and 17 / 2 - 1 gives 7 back.
  EXPECT_EQ(items.Value(1), (7 + 1) * 2 + 1);
  items.SetChecked(1, false);
  EXPECT_EQ(items.ImageIndex(1), 7);
  EXPECT_FALSE(items.Checked(1));
}

TEST(FlatComboItems, IndexesOutsideTheListAreIgnored) {
  TbxfComboItems items;
  items.Add("one", PackItemValue(2, true));
  int changes = 0;
  items.OnChange = [&] { ++changes; };
  // Index 1 is the first one past this one-entry list. Writes there are dropped without a change
  // report, and reads answer "unchecked" and "no picture".
  for (int bad : {-1, 1, 100}) {
    items.SetChecked(bad, true);
    items.SetImageIndex(bad, 3);
    EXPECT_FALSE(items.Checked(bad)) << bad;
    EXPECT_EQ(items.ImageIndex(bad), -1) << bad;
  }
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(items.Value(0), PackItemValue(2, true));
}

TEST(FlatComboItems, LooksUpTextInAnyLetterCase) {
  TbxfComboItems items;
  for (const char* text : {"Arial", "Courier New", "Привет"}) items.Add(std::string(text));
  // The whole text has to match, so the prefix "Courier" finds nothing. The Cyrillic case needs
  // letter folding beyond ASCII.
  const struct {
    const char* text;
    int index;
  } cases[] = {{"arial", 0}, {"COURIER NEW", 1}, {"пРИВЕТ", 2}, {"Courier", -1}, {"", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(items.IndexOf(std::string(c.text)), c.index) << c.text;
}

TEST(FlatComboItems, SortedListAddsInPlaceIgnoringCase) {
  TbxfComboItems items;
  // Set before adding, so Add itself finds the place; by character codes "Delta" would come before
  // "beta".
  items.SetSorted(true);
  for (const char* text : {"beta", "Alpha", "gamma", "Delta"}) items.Add(text);
  std::vector<std::string> texts;
  for (int i = 0; i < items.Count(); ++i) texts.push_back(items.Text(i));
  EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));
}

TEST(FlatComboItems, UpdateReportsOneChangeAtTheEnd) {
  TbxfComboItems items;
  int changes = 0;
  items.OnChange = [&] { ++changes; };
  // Changes between BeginUpdate and EndUpdate are held back, and the three made here reach
  // OnChange as a single call.
  items.BeginUpdate();
  items.Add("a");
  items.Add("b");
  items.Clear();
  EXPECT_EQ(changes, 0);
  items.EndUpdate();
  EXPECT_EQ(changes, 1);
}

TEST(FlatComboMRU, ChosenEntryMovesToTheFrontOnceAndCutsToCount) {
  TbxfMRUList mru;
  // The list grows as 3, then 5 3, then 7 5 3; the second 5 moves to the front instead of being
  // added again, leaving 5 7 3.
  for (int entry : {3, 5, 7, 5}) mru.Promote(entry);
  ASSERT_EQ(mru.Count(), 3);
  EXPECT_EQ(mru.Entry(0), 5);
  EXPECT_EQ(mru.Entry(1), 7);
  EXPECT_EQ(mru.Entry(2), 3);
  EXPECT_EQ(mru.RowOf(3), 2);
  EXPECT_EQ(mru.RowOf(4), -1);
  // Cutting drops entries from the back, the least recently chosen, so 3 goes.
  mru.CutTo(2);
  EXPECT_EQ(mru.Count(), 2);
  EXPECT_EQ(mru.RowOf(3), -1);
  mru.CutTo(0);
  EXPECT_EQ(mru.Count(), 0);
}

// Screens 1280 x 1024 and, to its right, 1024 x 768.
const std::vector<TRect> kScreens = {{0, 0, 1280, 1024}, {1280, 0, 2304, 768}};

// The list goes below the combo if it fits there, otherwise above. If it fits neither way, it
// takes the side with more room and is cut to it. Sideways it is shifted, not cut, to stay on the
// combo's screen.
TEST(FlatComboPlacement, PlacesTheListOnTheScreenHoldingTheCombo) {
  // A combo from 950 to 971 leaves too little room for 150 below, as 971 + 150 passes 1024, so the
  // list spans 800 to 950. At 400, a height of 1100 fits nowhere; 603 below beats 400 above, so
  // the list is cut to 421..1024. At the right, 1200 + 200 passes 1280 and the left edge moves to
  // 1080.
  const struct {
    const char* what;
    TRect combo;
    int width, height;
    TRect expected;
  } cases[] = {
      {"below", Bounds(100, 100, 145, 21), 200, 150, Bounds(100, 121, 200, 150)},
      {"above near the bottom", Bounds(100, 950, 145, 21), 200, 150, {100, 800, 300, 950}},
      {"taller than both, more room below",
       Bounds(100, 400, 145, 21),
       200,
       1100,
       {100, 421, 300, 1024}},
      {"taller than both, more room above",
       Bounds(100, 600, 145, 21),
       200,
       1100,
       {100, 0, 300, 600}},
      {"clamped at the right", Bounds(1200, 100, 145, 21), 200, 150, {1080, 121, 1280, 271}},
      {"clamped at the left", Bounds(-50, 100, 145, 21), 200, 150, {0, 121, 200, 271}},
      {"second screen", Bounds(2000, 100, 145, 21), 200, 150, Bounds(2000, 121, 200, 150)},
      {"second screen, above its bottom",
       Bounds(2000, 700, 145, 21),
       200,
       150,
       {2000, 550, 2200, 700}},
      {"second screen, its right edge",
       Bounds(2250, 100, 50, 21),
       200,
       150,
       {2104, 121, 2304, 271}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlacePopup(c.combo, c.width, c.height, kScreens), c.expected) << c.what;
}

// A list taller than the room on either side, with as much room above as below, opens below.
TEST(WholeFlatComboPlacement, EqualRoomAboveAndBelowOpensBelow) {
  // The combo spans 500 to 524 on a screen 1024 high, which leaves 500 on both sides.
  EXPECT_EQ(PlacePopup(Bounds(100, 500, 145, 24), 200, 1100, kScreens),
            (TRect{100, 524, 300, 1024}));
}

// The code adds 2 when the grip is at the bottom and 1 when it is at the right. A list above the
// combo has its grip at the top, and a list touching its screen's right edge has it at the left,
// where there is still room to grow. Below at the right edge is thus 2 + 0 = 2.
TEST(FlatComboPlacement, GripCornerPointsAwayFromTheCombo) {
  const struct {
    const char* what;
    TRect combo, list;
    int code;
  } cases[] = {
      {"below", Bounds(100, 100, 145, 21), Bounds(100, 121, 200, 150), 3},
      {"above", Bounds(100, 950, 145, 21), {100, 800, 300, 950}, 1},
      {"below, at the screen's right edge", Bounds(1200, 100, 145, 21), {1080, 121, 1280, 271}, 2},
      {"above, at the screen's right edge", Bounds(1200, 950, 145, 21), {1080, 800, 1280, 950}, 0},
      {"second screen's right edge", Bounds(2250, 100, 50, 21), {2104, 121, 2304, 271}, 2},
      {"second screen, below", Bounds(2000, 100, 145, 21), Bounds(2000, 121, 200, 150), 3},
  };
  for (const auto& c : cases) EXPECT_EQ(GripCorner(c.combo, c.list, kScreens), c.code) << c.what;
}

// The height is the largest of the text height, 17 for a check box and the picture height plus 2.
// The last recent row gets 3 more for the separator: text 13 with a box and a 16-pixel picture
// gives max(13, 17, 18) + 3 = 21.
TEST(FlatComboRows, HeightsFollowTextCheckBoxesImagesAndTheMRUSeparator) {
  const struct {
    int text;
    bool checks;
    int image;
    bool lastMRU;
    int height;
  } cases[] = {{13, false, 0, false, 13}, {13, true, 0, false, 17},   {13, false, 16, false, 18},
               {13, true, 16, true, 21},  {20, false, 16, false, 20}, {13, false, 0, true, 16}};
  for (const auto& c : cases)
    EXPECT_EQ(RowHeight(c.text, c.checks, c.image, c.lastMRU), c.height)
        << c.text << " " << c.checks << " " << c.image << " " << c.lastMRU;
}

TEST(FlatComboRows, DefaultLayoutPutsCheckBoxAtThreeAndTextAtTwentyTwo) {
  // The 13-pixel box is centred in the 17-pixel row, (17 - 13) / 2 = 2 from the top. It ends at
  // 16, and the text starts 6 further on.
  const TRowLayout plain = DefaultRowLayout({0, 0, 200, 17}, 0, true, 13);
  EXPECT_EQ(plain.CheckBox, (TRect{3, 2, 16, 15}));
  EXPECT_EQ(plain.TextLeft, 22);
  // A picture 16 wide moves both the box and the text right by 16.
  const TRowLayout pictured = DefaultRowLayout({0, 0, 200, 18}, 16, true, 13);
  EXPECT_EQ(pictured.CheckBox.Left, 19);
  EXPECT_EQ(pictured.TextLeft, 38);
  const TRowLayout bare = DefaultRowLayout({0, 0, 200, 13}, 0, false, 13);
  EXPECT_TRUE(bare.CheckBox.IsEmpty());
  EXPECT_EQ(bare.TextLeft, 3);
}

TEST(FlatComboRows, ComboIsTwentyOneHighForAThirteenPixelFont) {
  // Both cases equal the text height plus 8 times the second argument: 13 + 8 = 21 and 16 + 16 =
  // 32.
  EXPECT_EQ(ComboHeight(13, 1), 21);
  EXPECT_EQ(ComboHeight(16, 2), 32);
}

TEST(FlatComboRects, StoreGrowsTheListAndFetchReadsEmptyBeyondIt) {
  TbxfRectsList rects;
  EXPECT_EQ(rects.FetchRect(0), TRect{});
  // Storing at 3 makes four slots; the skipped slots 0 to 2 read as empty rectangles until they
  // are stored.
  rects.StoreRect(3, {1, 2, 3, 4});
  EXPECT_EQ(rects.Count(), 4);
  EXPECT_EQ(rects.FetchRect(3), (TRect{1, 2, 3, 4}));
  EXPECT_EQ(rects.FetchRect(1), TRect{});
  rects.StoreRect(1, {5, 6, 7, 8});
  EXPECT_EQ(rects.FetchRect(1), (TRect{5, 6, 7, 8}));
  // Reading past the end or at -1 gives an empty rectangle, so a caller need not check the index
  // first.
  EXPECT_EQ(rects.FetchRect(4), TRect{});
  EXPECT_EQ(rects.FetchRect(-1), TRect{});
  rects.Clear();
  EXPECT_EQ(rects.FetchRect(3), TRect{});
}

}  // namespace
