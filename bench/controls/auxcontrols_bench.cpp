// The font combo box and the check-list box beside the Qt widgets a user would compare them
// with, in turns in the same run: filling a TFontComboBox (created, families listed and sorted)
// beside creating a QFontComboBox on the same font database, and painting a shown 10,000-item
// check list beside a QListWidget of 10,000 checkable items of the same texts and size (repaints
// and scrolling by a page). Goal: ours not slower.
#include <QApplication>
#include <QFontComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <cstdlib>
#include <string>

#include "bench/support/benchsupport.h"
#include "controls/checklistbox.h"
#include "controls/fontcombobox.h"

namespace {

constexpr int kItems = 10000;
constexpr int kSteps = 50;  // repaints or scroll steps per run
constexpr int kRounds = 9;

std::string ItemText(int i) { return "Package number " + std::to_string(i) + " of the list"; }

// Both lists shown side by side with the same items, every third one checked.
class TBenchLists {
 public:
  TBenchLists() {
    ours_.BeginUpdate();
    for (int i = 0; i < kItems; ++i) ours_.SetChecked(ours_.Add(ItemText(i)), i % 3 == 0);
    ours_.EndUpdate();
    for (int i = 0; i < kItems; ++i) {
      auto* item = new QListWidgetItem(QString::fromStdString(ItemText(i)), &qt_);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(i % 3 == 0 ? Qt::Checked : Qt::Unchecked);
    }
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(&ours_), static_cast<QAbstractItemView*>(&qt_)}) {
      view->resize(300, 600);
      view->show();
    }
    QApplication::processEvents();
  }

  static void Repaint(QAbstractItemView& view) {
    for (int i = 0; i < kSteps; ++i) {
      view.viewport()->update();
      QApplication::processEvents();
    }
  }
  static void Scroll(QAbstractItemView& view) {
    QScrollBar* bar = view.verticalScrollBar();
    for (int i = 0; i < kSteps; ++i) {
      bar->setValue(bar->value() + (i % 2 ? -1 : 1) * bar->pageStep());
      QApplication::processEvents();
    }
  }
  auxctrls::TAuxCheckListBox ours_;
  QListWidget qt_;
};

void Row(const std::string& what, const bench::TPair& pair, int perRun) {
  bench::PrintRow(what, bench::Millis(pair.ours.seconds / perRun),
                  bench::Millis(pair.reference.seconds / perRun), pair.ratio);
  bench::CheckGoal(what, pair.ratio, 1);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);

  bench::PrintTitle("Filling the font combo box", "QFontComboBox");
  int families = 0;
  Row("create and fill",
      bench::Compare(
          bench::RunWarm, kRounds,
          [&] {
            auxctrls::TFontComboBox box;
            families = box.count();
          },
          [&] {
            QFontComboBox box;
            if (box.count() == 0 && families > 0) std::abort();
          }),
      1);
  std::printf("%d families\n", families);

  bench::PrintTitle("A shown list of 10,000 checked items", "QListWidget");
  TBenchLists lists;
  Row("repaint",
      bench::Compare(
          bench::RunWarm, kRounds, [&] { TBenchLists::Repaint(lists.ours_); },
          [&] { TBenchLists::Repaint(lists.qt_); }),
      kSteps);
  Row("scroll a page",
      bench::Compare(
          bench::RunWarm, kRounds, [&] { TBenchLists::Scroll(lists.ours_); },
          [&] { TBenchLists::Scroll(lists.qt_); }),
      kSteps);
  return bench::GoalsExitCode();
}
