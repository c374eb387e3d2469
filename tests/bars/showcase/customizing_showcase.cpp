// Customizing and quick customization on a live form, for driving with xdotool under Xvfb: a
// form in the flat look with a toolbar holding a sub item and a toolbar cut off at the form's
// edge, with the framework's texts from the program's language file. With the argument
// "customize" it starts in customizing mode. It prints the screen
// points a script needs, one "name x y" a line.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "bars/controls/framework.h"
#include "bars/controls/itemcontrol.h"
#include "bars/dock/edgedocks.h"
#include "bars/items/button.h"
#include "bars/items/subitem.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/customize/barstringslanguage.h"
#include "platform/keys/shortcut.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "tests/bars/customizing_formstub.h"

namespace {

TbxBarButton* Button(QWidget& form, const char* caption, const char* hint) {
  static int made = 0;
  auto* button = new TbxBarButton(&form);
  // Links copied into menus find their items by name.
  button->setObjectName(QString("Button%1").arg(++made));
  button->SetCaption(std::string(caption));
  button->SetHint(std::string(hint));
  return button;
}

TbxBar& Bar(TbxBarManager& manager, const char* caption, int row) {
  TbxBar& bar = *manager.Bars().Add();
  bar.SetCaption(std::string(caption));
  bar.SetDockingStyle(dsTop);
  bar.SetRow(row);
  bar.OneOnRow = true;
  return bar;
}

void Print(const char* name, const TbxBarControl& window, const TRect& rect) {
  const QPoint p = window.mapToGlobal(rect.ToQRect().center());
  std::printf("%s %d %d\n", name, p.x(), p.y());
}

void PrintControl(const char* name, TToolbarWindowHost& host, const TbxBar& bar, int index) {
  const TbxBarControl& window = *host.WindowOf(bar);
  const TbxBarItemControl* control = bar.ItemLinks().Items(index)->Control();
  const QPoint origin = window.ClientOrigin();
  Print(name, window, window.GetItemRect(control).Offset(origin.x(), origin.y()));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TbxBarFramework framework;
  barstest::CustomizingFormStub customizingForm;
  // The framework's own texts in the program's language.
  InstallBarStringsTranslation(TMemIniFile(BP_LANGUAGE_FILE));
  QWidget form;
  form.setWindowTitle(QString::fromUtf8("Настройка панелей"));
  auto* manager = new TbxBarManager(&form);
  manager->Look().SetStyle(bmsFlat);
  manager->Options.ShowShortCutInHint = true;
  auto* layout = new TAlignLayout(&form);
  CreateEdgeDocks(*manager, *layout);
  auto* client = new QLabel(QString::fromUtf8("Рабочая область"));
  client->setAlignment(Qt::AlignCenter);
  layout->AddWidget(client, TAlign::Client);
  TToolbarWindowHost host(
      *manager, [manager](TbxBarDockingStyle edge) { return manager->Docks().EdgeDock(edge); });
  form.setGeometry(40, 40, 420, 300);
  form.show();

  TbxBar& standard = Bar(*manager, "Стандартная", 0);
  standard.ItemLinks().AddItem(Button(form, "Создать", "Новый файл"));
  standard.ItemLinks().AddItem(Button(form, "Открыть", "Открыть файл"));
  TbxBarButton* save = Button(form, "Сохранить", "Сохранить");
  save->SetShortCut(ShortCut('S', ssCtrl));
  standard.ItemLinks().AddItem(save);
  auto* insert = new TbxBarSubItem(&form);
  insert->SetCaption(std::string("Вставка"));
  for (const char* entry : {"Рисунок", "Таблица", "Ссылка"})
    insert->ItemLinks().AddItem(Button(form, entry, entry));
  standard.ItemLinks().AddItem(insert)->SetBeginGroup(true);
  TbxBar& format = Bar(*manager, "Формат", 1);
  for (const char* caption :
       {"Жирный", "Курсив", "Подчёркнутый", "Слева", "По центру", "Справа", "Список"})
    format.ItemLinks().AddItem(Button(form, caption, caption));
  standard.SetVisible(true);
  format.SetVisible(true);
  if (argc > 1 && QString(argv[1]) == "customize") manager->SetCustomizing(true);

  QTimer::singleShot(500, [&] {
    PrintControl("open", host, standard, 1);
    PrintControl("save", host, standard, 2);
    PrintControl("insert", host, standard, 3);
    PrintControl("bold", host, format, 0);
    const TbxBarControl& formatWindow = *host.WindowOf(format);
    Print("mark", formatWindow, formatWindow.GetMarkRect());
    std::fflush(stdout);
  });
  return app.exec();
}
