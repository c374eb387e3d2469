// Dropping down a flat combo box of 5,000 entries (images, check boxes, an MRU section of 8)
// and painting its list, beside a QComboBox of the same texts and pictures dropping down its
// popup, both closed again. Goal: not slower than the QComboBox.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>

#include "bench/support/benchsupport.h"
#include "flatcombo/combobox.h"
#include "flatcombo/popupwindow.h"
#include "platform/style/syscolors.h"

namespace {

constexpr int kEntries = 5000, kMRU = 8, kRounds = 15;
constexpr double kGoal = 1.0;

void DeleteClosedLists() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setPalette(ClassicPalette());
  QWidget window;
  window.setGeometry(100, 100, 400, 300);
  const std::vector<QImage> images = {
      window.style()->standardPixmap(QStyle::SP_DirIcon).toImage(),
      window.style()->standardPixmap(QStyle::SP_DriveNetIcon).toImage()};

  auto* ours = new TbxfComboBox(&window);
  ours->setGeometry(10, 10, 200, ours->height());
  ours->SetImages(images);
  ours->SetShowCheckBoxes(true);
  ours->SetMRUListCount(kMRU);
  auto* reference = new QComboBox(&window);
  reference->setGeometry(10, 60, 200, 24);
  for (int i = 0; i < kEntries; ++i) {
    const std::string text = "Entry number " + std::to_string(i);
    ours->Items().Add(text, PackItemValue(i % 2, i % 3 == 0));
    reference->addItem(QIcon(QPixmap::fromImage(images[i % 2])), QString::fromStdString(text));
  }
  window.show();
  for (int i = 0; i < kMRU; ++i) {
    ours->DropDown();
    ours->SetItemIndex(i * 97);
    ours->CloseUp();
  }
  DeleteClosedLists();

  const bench::TPair pair = bench::Compare(
      bench::RunWarm, kRounds,
      [&] {
        ours->DropDown();
        ours->Popup()->grab();
        ours->CloseUp();
        DeleteClosedLists();
      },
      [&] {
        reference->showPopup();
        reference->view()->window()->grab();
        reference->hidePopup();
        DeleteClosedLists();
      });
  bench::PrintTitle("Flat combo list of 5,000 entries", "QComboBox popup");
  bench::PrintMillisRow("drop down, paint, close", pair);
  bench::CheckGoal("drop-down list", pair.ratio, kGoal);
  return bench::GoalsExitCode();
}
