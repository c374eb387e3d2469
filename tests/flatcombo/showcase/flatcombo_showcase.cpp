// The flat combo boxes dropped down, for looking at under Xvfb:
//   build/tests/barsext/showcase/flatcombo_showcase roots   (root selector, list resized by its
//   grip) build/tests/barsext/showcase/flatcombo_showcase fonts   (font names with PreviewFont)
#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>

#include "flatcombo/combobox.h"
#include "flatcombo/fontnamecombobox.h"
#include "flatcombo/popupwindow.h"
#include "platform/text/wintext.h"

namespace {

// Opens a window with one combo and, shortly after it appears, drops the list down in a state
// worth looking at. The first argument chooses the setup: "fonts" gives the font names, and
// anything else or nothing gives the root selector. For the roots, two choices fill the recent
// entries first, and then Drag sends a press, a move and a release to the popup to resize it by
// its grip. For the fonts, a row is made current instead. The window stays until it is closed.
void Drag(QWidget* widget, QPoint from, QPoint to) {
  for (auto [type, at] : {std::pair{QEvent::MouseButtonPress, from},
                          {QEvent::MouseMove, to},
                          {QEvent::MouseButtonRelease, to}}) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool fonts = argc > 1 && std::strcmp(argv[1], "fonts") == 0;
  QWidget window;
  window.setGeometry(40, 40, 360, 120);
  auto* layout = new QVBoxLayout(&window);
  TbxfCustomComboBox* combo = nullptr;
  if (fonts) {
    // Created without a parent; adding it to the layout below makes the window its owner.
    auto* names = new TbxfFontNameComboBox;
    names->SetPreviewFont(true);
    names->SetMRUListCount(3);
    names->SetPopupHeight(400);
    combo = names;
  } else {
    auto* roots = new TbxfComboBox;
    roots->SetStyle(dcsDropDownList);
    roots->SetShowCheckBoxes(true);
    roots->SetMRUListCount(2);
    roots->SetImages({window.style()->standardPixmap(QStyle::SP_DirIcon).toImage(),
                      window.style()->standardPixmap(QStyle::SP_DriveNetIcon).toImage()});
    const char* aliases[] = {"Главный", "Картинки", "Зеркало", "Архив", "Скрипты", "Стили"};
    // Entry 2 shows the second picture and the others the first; entry 3 starts unchecked.
    for (int i = 0; i < 6; ++i)
      roots->Items().Add(std::string(aliases[i]), PackItemValue(i == 2 ? 1 : 0, i != 3));
    combo = roots;
  }
  layout->addWidget(combo);
  layout->addStretch();
  window.show();
  // The delay lets the event loop show the window before the list is placed against it. Capturing
  // by reference is sound because main's locals live until exec returns.
  QTimer::singleShot(300, [&] {
    if (!fonts) {
      // Choosing 4 and then 1 leaves entry 1 at the front of the recent section and 4 behind it.
      for (int entry : {4, 1}) {
        combo->DropDown();
        combo->SetItemIndex(entry);
        combo->CloseUp();
      }
    }
    combo->DropDown();
    if (!fonts) {
      // Fetched after DropDown, when the open list has its final place and the grip its rectangle.
      TPopupWindow* popup = combo->Popup();
      const TRect grip = popup->GripRect();
      const QPoint at((grip.Left + grip.Right) / 2, (grip.Top + grip.Bottom) / 2);
      Drag(popup, at, at + QPoint(90, 60));
    } else {
      combo->Popup()->SetCurrentRow(5);
    }
  });
  return app.exec();
}
