/*
 * Checks that the image combo keeps one image index per text, whatever number of indexes is
 * stored, and that each index moves with its text when the list is sorted. An index of -1 stands
 * for no image.
 */
#include <gtest/gtest.h>

#include "barsext/items/imagecombo.h"
#include "items_fixture.h"

namespace barsexttest {
namespace {

TEST(BarExtItemsImageCombo, StoredIndexesFillTheEntriesInOrder) {
  barstest::ModelForm f;
  auto* combo = f.Make<TbxBarImageCombo>("Modes");
  combo->SetItems({"Text", "HTML", "CSS"});
  EXPECT_EQ(combo->ImageIndexes(0), -1);  // a new entry has none
  combo->ReadImageIndexes({46, 47});      // fewer than entries
  EXPECT_EQ(combo->ImageIndexes(1), 47);
  EXPECT_EQ(combo->ImageIndexes(2), -1);
  combo->ReadImageIndexes({1, 2, 3, 4, 5});  // more: the extra ones are ignored
  EXPECT_EQ(combo->ImageIndexes(2), 3);
  // Five indexes were read for three entries, so the 4 and the 5 are not kept and position 3 gives
  // -1.
  EXPECT_EQ(combo->ImageIndexes(3), -1);
  combo->SetImageIndexes(5, 9);  // outside the entries: nothing
  EXPECT_EQ(combo->ImageIndexes(5), -1);
  combo->SetImageIndexes(0, 12);
  EXPECT_EQ(combo->ImageIndexes(0), 12);
  EXPECT_EQ(combo->ImageIndexes(-1), -1);
}

TEST(BarExtItemsImageCombo, IndexesFollowTheirTextsWhenSorted) {
  barstest::ModelForm f;
  auto* combo = f.Make<TbxBarImageCombo>("Modes");
  // The lower-case css would come last in byte order; coming first shows that sorting ignores
  // case.
  combo->SetItems({"Text", "HTML", "css"});
  combo->ReadImageIndexes({46, 47, 48});
  combo->SetSorted(true);
  ASSERT_EQ(combo->Items(), (std::vector<std::string>{"css", "HTML", "Text"}));
  EXPECT_EQ(combo->ImageIndexes(0), 48);
  EXPECT_EQ(combo->ImageIndexes(1), 47);
  EXPECT_EQ(combo->ImageIndexes(2), 46);
}

}  // namespace
}  // namespace barsexttest
