// An MDI form: its main menu bar docked at the top, a toolbar under it and an MDI area with two
// child forms, each with its own main menu. The active child is maximized: the main menu shows
// its system-menu item first, its merged menu, and its minimize, restore and close buttons.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "bars/controls/framework.h"
#include "bars/dock/edgedocks.h"
#include "bars/items/button.h"
#include "bars/items/subitem.h"
#include "bars/mdi/mdimenus.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarwindowhost.h"
#include "platform/shown/qtrussian.h"
#include "platform/text/wintext.h"

namespace {

// The items become children of the owner, which deletes them; the bar receives links to them.
// Captions are added in the order given.
void AddLinks(TbxBar& bar, QObject* owner, std::initializer_list<const char*> captions,
              bool subItems) {
  for (const char* caption : captions) {
    // The casts give both branches one type, since pointers to two different derived classes have
    // no common type for the conditional operator.
    TbxBarItem* item = subItems ? static_cast<TbxBarItem*>(new TbxBarSubItem(owner))
                                : static_cast<TbxBarItem*>(new TbxBarButton(owner));
    item->SetCaption(std::string(caption));
    bar.ItemLinks().AddItem(item);
  }
}

QIcon DocumentIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.fillRect(3, 1, 10, 14, Qt::white);
  painter.setPen(Qt::darkBlue);
  // A one-pixel pen draws an outline one pixel larger than the given size, so 9 by 13 exactly
  // edges the 10 by 14 fill.
  painter.drawRect(3, 1, 9, 13);
  // Draws three lines of text, at y = 4, 7 and 10.
  for (int y = 4; y < 13; y += 3) painter.drawLine(5, y, 10, y);
  return QIcon(pixmap);
}

// Builds a child form with a bar manager of its own, whose main menu has a single sub item. The
// child is returned unshown, so the caller decides whether it opens normal or maximized.
QMdiSubWindow* AddChild(QMdiArea& area, const char* title, const char* menu) {
  auto* form = new QLabel(QString::fromUtf8(title));
  form->setAlignment(Qt::AlignCenter);
  form->setAutoFillBackground(true);
  form->setPalette(QPalette(Qt::white));
  auto* manager = new TbxBarManager(form);
  TbxBar& bar = *manager->Bars().Add();
  bar.SetIsMainMenu(true);
  AddLinks(bar, form, {menu}, true);
  QMdiSubWindow* child = area.addSubWindow(form);
  child->setWindowTitle(QString::fromUtf8(title));
  child->setWindowIcon(DocumentIcon());
  // For a child that is maximized this is the size it goes back to when restored.
  child->resize(300, 200);
  return child;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const auto qtRussian = InstallQtRussian();
  TbxBarFramework framework;
  QWidget form;
  form.setWindowTitle(QString::fromUtf8("Многодокументная форма"));
  auto* manager = new TbxBarManager(&form);
  auto* layout = new TAlignLayout(&form);
  CreateEdgeDocks(*manager, *layout);
  auto* area = new QMdiArea(&form);
  layout->AddWidget(area, TAlign::Client);
  // Declared after the form, so it is destroyed before the form deletes the manager it refers to.
  TToolbarWindowHost host(
      *manager, [manager](TbxBarDockingStyle edge) { return manager->Docks().EdgeDock(edge); });
  TbxBar& menu = *manager->Bars().Add();
  menu.SetCaption(std::string("Главное меню"));
  menu.SetIsMainMenu(true);
  AddLinks(menu, &form, {"&Файл", "&Окно"}, true);
  menu.SetDockingStyle(dsTop);
  menu.SetRow(0);
  menu.OneOnRow = true;
  TbxBar& tools = *manager->Bars().Add();
  tools.SetCaption(std::string("Стандартная"));
  AddLinks(tools, &form, {"Создать", "Открыть", "Сохранить"}, false);
  tools.SetDockingStyle(dsTop);
  tools.SetRow(1);
  tools.OneOnRow = true;
  form.setGeometry(10, 10, 640, 420);
  form.show();
  menu.SetVisible(true);
  tools.SetVisible(true);
  // Starts before there are any children, so both are added while the menus are already being
  // followed.
  TbxMDIMenus::Follow(*manager);
  AddChild(*area, "Документ 1", "&Правка")->show();
  QMdiSubWindow* active = AddChild(*area, "Документ 2", "&Вставка");
  active->showMaximized();
  // Activated explicitly, so that the maximized second child, not the first, supplies the menu to
  // merge.
  area->setActiveSubWindow(active);
  return app.exec();
}
