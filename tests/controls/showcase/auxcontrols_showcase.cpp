// Check boxes, radio buttons and check marks in every state, enabled and disabled, and the font
// combo box, open with the argument "open".
#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

#include "controls/checklistbox.h"
#include "controls/fontcombobox.h"

namespace {

// Shows a window with one check list for each of three kinds side by side, and a font combo box
// below them, until it is closed. KindList fills each list with six rows, the three states enabled
// and then the same three disabled, and main lays the lists out.
auxctrls::TAuxCheckListBox* KindList(auxctrls::TCheckKind kind) {
  using namespace auxctrls;
  auto* list = new TAuxCheckListBox;
  list->SetCheckKind(kind);
  list->SetAllowGrayed(true);
  list->BeginUpdate();
  const TCheckBoxState states[] = {cbUnchecked, cbChecked, cbGrayed};
  for (const bool enabled : {true, false})
    for (const TCheckBoxState state : states) {
      const int index = list->Add(std::string(enabled ? "enabled " : "disabled ") +
                                  (state == cbChecked  ? "checked"
                                   : state == cbGrayed ? "grayed"
                                                       : "unchecked"));
      list->SetState(index, state);
      list->SetItemEnabled(index, enabled);
    }
  list->EndUpdate();
  // Row 1 is "enabled checked", so the selection is drawn over a checked row.
  list->SetItemIndex(1);
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Declared after app, so it is destroyed first, as Qt requires of widgets. The layouts make it
  // the parent of the controls, which it deletes.
  QWidget window;
  auto* lists = new QHBoxLayout;
  for (const auto kind : {auxctrls::ckCheckBoxes, auxctrls::ckRadioButtons, auxctrls::ckCheckMarks})
    lists->addWidget(KindList(kind));
  auto* fonts = new auxctrls::TFontComboBox;
  fonts->SetUseFonts(true);
  fonts->SetFontName("DejaVu Sans");
  auto* column = new QVBoxLayout(&window);
  column->addLayout(lists);
  column->addWidget(fonts);
  column->addStretch();
  window.resize(620, 480);
  window.move(20, 20);
  window.show();
  // The timer can fire only once exec runs the event loop, when the window is already shown.
  if (argc > 1 && std::strcmp(argv[1], "open") == 0)
    QTimer::singleShot(300, fonts, [fonts] { fonts->showPopup(); });
  return app.exec();
}
