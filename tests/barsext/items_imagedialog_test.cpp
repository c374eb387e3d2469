// The image combo's "Select item" dialog.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "barsext/items/imagecombo.h"
#include "barsext/items/imageselectdialog.h"
#include "items_fixture.h"
#include "tests/support/test_env.h"

namespace barsexttest {
namespace {

// A combo of three entries with HTML, entry 1, selected. That entry alone has an image, and the
// list's 16 x 16 size sets the least row height the dialog must offer.
struct ImageDialogForm : barstest::ModelForm {
  TImageList images{16, 16};
  TbxBarImageCombo* combo = Make<TbxBarImageCombo>("Mode");
  ImageDialogForm() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    images.Add(image);
    combo->SetItems({"Text", "HTML", "CSS"});
    combo->SetImageIndexes(1, 0);
    combo->SetImages(&images);
    combo->SetItemIndex(1);
  }
  // The image list is a member and goes before the base form that holds the combo, so the combo
  // has to let go of it first.
  ~ImageDialogForm() { combo->SetImages(nullptr); }
};

// The desktop's queue of answers outlives a test, so it is emptied on both sides to keep a
// leftover answer from reaching another test.
class BarExtItemsImageDialog : public testing::Test {
 protected:
  void SetUp() override { testenv::Desktop().Clear(); }
  void TearDown() override { testenv::Desktop().Clear(); }
};

TEST_F(BarExtItemsImageDialog, OffersTheEntriesAndGivesTheChoiceToTheCombo) {
  ImageDialogForm f;
  int changes = 0;
  f.combo->OnChange = [&](TbxBarItem&) { ++changes; };
  // The queued function stands in for the user: it gets the open dialog, and its return value is
  // the dialog's result.
  testenv::Desktop().modalAnswers.push_back([](QDialog& dialog) {
    auto& select = static_cast<TbxBarImageSelectDialog&>(dialog);
    QListWidget& list = select.List();
    EXPECT_EQ(dialog.windowTitle(), "Select item");
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_GE(list.visualItemRect(list.item(0)).height(), 16 + 2);
    EXPECT_LT(list.geometry().right(), select.OkButton().geometry().left());
    list.setCurrentRow(2);
    return int(QDialog::Accepted);
  });
  f.combo->Click();
  EXPECT_EQ(f.combo->ItemIndex(), 2);
  EXPECT_EQ(f.combo->Text(), "CSS");
  EXPECT_EQ(changes, 1);
  testenv::Desktop().modalAnswers.push_back([](QDialog& dialog) {
    // The row moves to 0 but the dialog is rejected, so the combo stays at 2 and OnChange is not
    // called again.
    static_cast<TbxBarImageSelectDialog&>(dialog).List().setCurrentRow(0);
    return int(QDialog::Rejected);
  });
  f.combo->Click();
  EXPECT_EQ(f.combo->ItemIndex(), 2);
  f.combo->ReadOnly = true;  // a read-only combo offers nothing
  f.combo->Click();
  EXPECT_TRUE(testenv::Desktop().modalAnswers.empty());
  EXPECT_EQ(changes, 1);
}

TEST_F(BarExtItemsImageDialog, ADoubleClickChoosesTheEntry) {
  ImageDialogForm f;
  TbxBarImageSelectDialog dialog(*f.combo);
  QListWidget& list = dialog.List();
  const QPoint at = list.visualItemRect(list.item(0)).center();
  // A real double click begins with a plain click, so both are sent to the same point of the
  // viewport.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
  EXPECT_EQ(list.currentRow(), 0);
}

}  // namespace
}  // namespace barsexttest
