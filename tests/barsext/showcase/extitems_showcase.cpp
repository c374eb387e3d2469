// The extended items on docked toolbars in one look, for looking at under Xvfb:
//   extitems_showcase standard|enhanced|flat|office|themed [bar|tree]
// "tree" drops the tree combo down; the sub item "Ещё" opens a menu with an expanded in-place
// sub item.
#include <QApplication>
#include <QImage>
#include <QTimer>
#include <cstring>

#include "bars/controls/combocontrol.h"
#include "bars/controls/framework.h"
#include "bars/controls/itemcontrolparent.h"
#include "bars/dock/dockcontrol.h"
#include "bars/items/button.h"
#include "bars/items/subitem.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/items/colorcombo.h"
#include "barsext/items/imagecombo.h"
#include "barsext/items/inplacesubitem.h"
#include "barsext/items/spinedit.h"
#include "barsext/items/startup.h"
#include "barsext/items/staticitem.h"
#include "barsext/items/treeviewcombo.h"
#include "platform/text/wintext.h"
#include "platform/windows/alignlayout.h"

namespace {

// Makes an item of type T on the form with its caption set; placing it on a bar or in a menu is
// left to the caller, who adds a link.
template <class T>
T* Item(QWidget& form, const char* caption) {
  auto* item = new T(&form);
  item->SetCaption(std::string(caption));
  return item;
}

// "enhanced" has no line of its own: it takes the fallback, together with every unknown name.
TbxBarManagerStyle StyleOf(const char* name) {
  if (std::strcmp(name, "standard") == 0) return bmsStandard;
  if (std::strcmp(name, "flat") == 0) return bmsFlat;
  if (std::strcmp(name, "office") == 0) return bmsOffice11;
  if (std::strcmp(name, "themed") == 0) return bmsXP;
  return bmsEnhanced;
}

// 16 by 16 matches the size given to the image list that takes these pictures.
QImage Swatch(QColor color) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* look = argc > 1 ? argv[1] : "enhanced";
  // "bar" opens nothing, "tree" opens the tree combo, and any other word opens the menu of the sub
  // item.
  const char* mode = argc > 2 ? argv[2] : "bar";
  // These two are declared before the form and so are destroyed after it, as locals go in reverse
  // order; they are there for as long as its items and controls.
  const TbxBarFramework framework;
  const TbxBarExtItems extended;

  QWidget form;
  form.setWindowTitle(QString("Extended items: %1").arg(look));
  form.setGeometry(20, 20, 900, 300);
  auto* manager = new TbxBarManager(&form);
  manager->Look().SetStyle(StyleOf(look));
  auto* layout = new TAlignLayout(&form);
  layout->AddWidget(new TbxDockControl(&form, dsTop, manager), TAlign::Top);
  TToolbarWindowHost host(*manager,
                          [manager](TbxBarDockingStyle s) { return manager->Docks().EdgeDock(s); });

  auto* status = Item<TbxBarStatic>(form, "Готово");
  status->SetBorderStyle(sbsLowered);
  auto* progress = Item<TbxBarProgressItem>(form, "Загрузка");
  progress->SetPosition(60);
  progress->SetWidth(200);
  auto* spin = Item<TbxBarSpinEdit>(form, "Отступ:");
  spin->SetValue(12);
  spin->SetWidth(60);
  auto* color = Item<TbxBarColorCombo>(form, "Фон:");
  color->SetShowCustomColorButton(true);
  color->SetColor(0x008000);
  color->SetWidth(120);
  TImageList images(16, 16, &form);
  images.Add(Swatch(Qt::darkCyan));
  images.Add(Swatch(Qt::darkMagenta));
  auto* image = Item<TbxBarImageCombo>(form, "Режим:");
  image->SetItems({"HTML", "CSS"});
  image->SetImages(&images);
  image->SetImageIndexes(0, 0);
  image->SetImageIndexes(1, 1);
  // Index 1 stands for "CSS", so the items have to be set before this call; the two calls above
  // give each item the image of the same number.
  image->SetItemIndex(1);
  auto* tree = Item<TbxBarTreeViewCombo>(form, "Раздел:");
  tree->FullExpand = true;
  tree->SetWidth(120);
  // Builds two groups with three children each, numbered from 1, such as "Рисунки1" to "Рисунки3".
  for (const char* group : {"Страницы", "Рисунки"}) {
    auto* node = new QTreeWidgetItem(QStringList{QString::fromUtf8(group)});
    tree->Tree().addTopLevelItem(node);
    for (int i = 1; i <= 3; ++i)
      node->addChild(
          new QTreeWidgetItem(QStringList{QString::fromUtf8(group) + QString::number(i)}));
  }
  // Comes after the nodes are added, as setting the text looks for a node with that text; here it
  // finds the second child of the second group.
  tree->SetText(wintext::FromQt(QString::fromUtf8("Рисунки2")));

  TbxBar& bar = *manager->Bars().Add();
  bar.SetCaption(std::string("Элементы"));
  bar.SetDockingStyle(dsTop);
  for (TbxBarItem* item : std::initializer_list<TbxBarItem*>{status, progress, spin, color})
    bar.ItemLinks().AddItem(item);
  bar.SetVisible(true);
  TbxBar& second = *manager->Bars().Add();
  second.SetCaption(std::string("Ещё"));
  second.SetDockingStyle(dsTop);
  auto* more = Item<TbxBarSubItem>(form, "&Ещё");
  // The two file buttons go into the group's own links and the group into the menu, so the menu
  // itself has only two links: the group and the closing command.
  auto* group = Item<TbxBarInPlaceSubItem>(form, "Недавние");
  for (const char* caption : {"index.htm", "style.css"})
    group->ItemLinks().AddItem(Item<TbxBarButton>(form, caption));
  group->SetExpanded(true);
  more->ItemLinks().AddItem(group);
  more->ItemLinks().AddItem(Item<TbxBarButton>(form, "Закрыть"));
  // This order fixes the link indexes used by the timer below: the sub item is 0, the image combo
  // 1 and the tree combo 2.
  for (TbxBarItem* item : std::initializer_list<TbxBarItem*>{more, image, tree})
    second.ItemLinks().AddItem(item);
  second.SetVisible(true);
  form.show();

  // Waits half a second so that the event loop has time to show the form and its bars. Capturing
  // by reference works because main stays in exec, with its locals alive, while the timer fires.
  QTimer::singleShot(500, [&] {
    const int index = std::strcmp(mode, "tree") == 0 ? 2 : 0;
    if (std::strcmp(mode, "bar") == 0) return;
    TbxBarItemControl* control = second.ItemLinks().Items(index)->Control();
    // A link may have no control at this point, in which case nothing is opened.
    if (!control) return;
    // The control is made the selected one of its parent before it is pressed, as it would be with
    // the mouse over it.
    control->Parent().SelectItemControl(control);
    control->ControlPress(false);
    // Only the tree combo passes this cast; for the sub item it gives null, and the press alone
    // has to open the menu.
    if (auto* combo = qobject_cast<TCustombxBarComboControl*>(control)) combo->SetDroppedDown(true);
  });
  return QApplication::exec();
}
