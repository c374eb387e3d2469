// The date items' windows with the program's Russian bar texts, in the Russian locale, until
// closed, for looking at under Xvfb:
//   dates_showcase dialog   (the "Select the date" dialog)
//   dates_showcase months   (a calendar with its list of months held open on the fifth row)
#include <QApplication>
#include <QMouseEvent>
#include <cstring>

#include "bars/controls/framework.h"
#include "bars/model/manager.h"
#include "barsext/customize/barstringslanguage.h"
#include "barsext/date/datecombo.h"
#include "barsext/date/datedialog.h"
#include "barsext/date/datenavigator.h"
#include "barsext/items/startup.h"
#include "platform/settings/inifile.h"

namespace {

void Send(QWidget& widget, QEvent::Type type, QPoint pos) {
  QMouseEvent event(type, pos, widget.mapToGlobal(pos), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
  QApplication::sendEvent(&widget, &event);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale("ru_RU"));
  const TMemIniFile language(BP_DATA_DIR "/Russian.ini");
  InstallBarStringsTranslation(language);
  const TbxBarFramework framework;
  const TbxBarExtItems extended;  // the first day of the week from the locale
  QWidget form;
  new TbxBarManager(&form);
  auto* combo = new TbxBarDateCombo(&form);

  if (argc > 1 && std::strcmp(argv[1], "months") == 0) {
    TbxBarDateNavigator navigator(false);
    navigator.setFont(QFont("DejaVu Sans", 10));
    navigator.move(200, 300);
    navigator.show();
    QApplication::processEvents();
    Send(navigator, QEvent::MouseButtonPress, navigator.TitleRect().center());
    TAMonthListBox* list = navigator.MonthList();
    const QPoint row(list->width() / 2, list->height() * 9 / 14);
    Send(navigator, QEvent::MouseMove, navigator.mapFromGlobal(list->mapToGlobal(row)));
    return app.exec();
  }
  TbxBarDateDialog dialog(*combo);
  dialog.show();
  return app.exec();
}
