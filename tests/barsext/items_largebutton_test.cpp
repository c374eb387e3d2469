#include <gtest/gtest.h>

#include <functional>

#include "barsext/items/largebutton.h"
#include "items_fixture.h"

namespace barsexttest {
namespace {

// A large button loaded from a design that sets its properties in stream order.
struct LoadedButton {
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  TbxBarLargeButton* button = nullptr;
  explicit LoadedButton(std::function<void(TbxBarLargeButton&)> stream) {
    TbxBarManager::CreateFromDesign(form.get(), [&](TbxBarManager&) {
      button = new TbxBarLargeButton(form.get());
      stream(*button);
    });
  }
};

TEST(BarExtItemsLargeButton, LoadingSyncsOnlyWhatTheStreamLeftOpen) {
  struct Case {
    const char* name;
    std::function<void(TbxBarLargeButton&)> stream;
    int imageIndex, largeImageIndex;
    bool sync;
  };
  const Case cases[] = {
      {"large only", [](TbxBarLargeButton& b) { b.SetLargeImageIndex(5); }, 5, 5, true},
      {"small only", [](TbxBarLargeButton& b) { b.SetImageIndex(4); }, 4, 4, true},
      {"large then small",
       [](TbxBarLargeButton& b) {
         b.SetLargeImageIndex(5);
         b.SetImageIndex(3);
       },
       3, 5, false},
      {"small then large",
       [](TbxBarLargeButton& b) {
         b.SetImageIndex(3);
         b.SetLargeImageIndex(5);
       },
       3, 5, false},
      {"small index stored: it was not synced",
       [](TbxBarLargeButton& b) {
         b.SetLargeImageIndex(6);
         b.SetImageIndex(6);
       },
       6, 6, false},
      {"sync stored off",
       [](TbxBarLargeButton& b) {
         b.SetLargeImageIndex(5);
         b.SetSyncImageIndex(false);
         b.SetImageIndex(2);
       },
       2, 5, false},
  };
  for (const Case& c : cases) {
    LoadedButton loaded(c.stream);
    EXPECT_EQ(loaded.button->ImageIndex(), c.imageIndex) << c.name;
    EXPECT_EQ(loaded.button->LargeImageIndex(), c.largeImageIndex) << c.name;
    EXPECT_EQ(loaded.button->SyncImageIndex(), c.sync) << c.name;
  }
}

TEST(BarExtItemsLargeButton, RunTimeIndexes) {
  barstest::ModelForm f;
  auto* button = f.Make<TbxBarLargeButton>("Large");
  button->SetLargeImageIndex(7);
  EXPECT_EQ(button->ImageIndex(), 7);
  EXPECT_TRUE(button->HasLargeImage());
  button->SetImageIndex(2);  // ends the synchronization
  EXPECT_FALSE(button->SyncImageIndex());
  button->SetLargeImageIndex(8);
  EXPECT_EQ(button->ImageIndex(), 2);
  button->SetSyncImageIndex(true);  // the small index takes the large one again
  EXPECT_EQ(button->ImageIndex(), 8);
  LoadedButton loaded([](TbxBarLargeButton& b) { b.SetLargeImageIndex(5); });
  loaded.button->SetImageIndex(1);  // after loading, a direct assignment ends it as well
  EXPECT_FALSE(loaded.button->SyncImageIndex());
}

TEST(BarExtItemsLargeButton, NegativeSizesAreIgnored) {
  barstest::ModelForm f;
  auto* button = f.Make<TbxBarLargeButton>("Large");
  button->SetWidth(40);
  button->SetWidth(-1);
  button->SetHeight(-3);
  EXPECT_EQ(button->Width(), 40);
  EXPECT_EQ(button->Height(), 0);
  EXPECT_EQ(button->GlyphLayout(), glTop);
  EXPECT_FALSE(button->HasHotImage());
}

}  // namespace
}  // namespace barsexttest
