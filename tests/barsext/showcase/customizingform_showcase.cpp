// The customizing form of a small form with two docked bars, on one page, in one look, with the
// program's Russian bar texts, command images and a Help button, until it is closed:
//   customizingform_showcase flat|enhanced toolbars|commands|options
#include <QApplication>
#include <QPainter>
#include <QTabWidget>
#include <cstring>
#include <memory>

#include "bars/controls/framework.h"
#include "bars/dock/dockcontrol.h"
#include "bars/items/button.h"
#include "bars/items/edititems.h"
#include "bars/items/subitem.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarwindowhost.h"
#include "barsext/customize/barstringslanguage.h"
#include "barsext/customize/commandslist.h"
#include "barsext/customize/commandspage.h"
#include "barsext/customize/customizedialoghost.h"
#include "platform/settings/inifile.h"
#include "platform/style/imagelist.h"
#include "platform/text/wintext.h"
#include "platform/windows/alignlayout.h"

namespace {

// Puts the new item into category 0, so main has to add a category before the first call.
template <class T>
T* Command(QWidget& form, const char* caption, const char* description = "") {
  auto* item = new T(&form);
  item->SetCaption(std::string(caption));
  item->SetDescription(std::string(description));
  item->SetCategory(0);
  return item;
}

// Adds a bar to the manager and docks it at the top; the row number sets its place below or above
// the other bars there. The bar comes back visible, so a caller that wants it hidden has to hide
// it afterwards.
TbxBar& DockedBar(TbxBarManager& manager, const char* caption, int row) {
  TbxBar& bar = *manager.Bars().Add();
  bar.SetCaption(std::string(caption));
  bar.SetDockingStyle(dsTop);
  bar.SetRow(row);
  bar.SetVisible(true);
  return bar;
}

// A 16-pixel picture: a shape of the colour on the ground.
QImage Picture(QColor color, bool round, QColor ground = Qt::transparent) {
  QImage image(16, 16, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so the ground is filled before anything is drawn.
  image.fill(ground);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.setBrush(color);
  // The one-pixel outline adds a pixel to the given size: from x = 2 a width of 11 covers 2 to 13,
  // which leaves 2 pixels free on both sides of the 16.
  if (round)
    painter.drawEllipse(2, 2, 11, 11);
  else
    painter.drawRect(2, 3, 11, 10);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Anything but "flat", or no argument at all, gives the enhanced look.
  const bool flat = argc > 1 && std::strcmp(argv[1], "flat") == 0;
  const char* page = argc > 2 ? argv[2] : "toolbars";
  // Both objects are locals of main, so they stay alive until the event loop has ended; formHost
  // is asked for the customizing form further down.
  const TbxBarFramework framework;
  const TbxCustomizingFormHost formHost;
  const TMemIniFile language(BP_DATA_DIR "/Russian.ini");
  // Installed before any window is made, so captions read while the windows are built are already
  // Russian.
  InstallBarStringsTranslation(language);

  QWidget form;
  form.setWindowTitle("Form");
  form.setGeometry(20, 20, 560, 300);
  auto* manager = new TbxBarManager(&form);
  manager->Look().SetStyle(flat ? bmsFlat : bmsEnhanced);
  auto* layout = new TAlignLayout(&form);
  layout->AddWidget(new TbxDockControl(&form, dsTop, manager), TAlign::Top);
  TToolbarWindowHost host(*manager,
                          [manager](TbxBarDockingStyle s) { return manager->Docks().EdgeDock(s); });
  TImageList images;
  // The order of adding gives the image indexes: yellow is 0 for the open command and blue is 1
  // for the save command.
  images.Add(Picture(Qt::yellow, false));
  images.Add(Picture(Qt::blue, false));
  manager->Images().SetImages(&images);
  // The glyph's bottom-left colour goes transparent.
  manager->SetHelpButtonGlyph(Picture(Qt::green, true, Qt::magenta));
  manager->SetShowHelpButton(true);
  // Has to come before the commands below, as Command assigns each of them to category 0.
  manager->Categories().Add(std::string("Файл"));
  auto* open = Command<TbxBarButton>(form, "&Открыть...", "Открывает файл с диска.");
  auto* save = Command<TbxBarButton>(form, "&Сохранить", "Сохраняет текущий файл.");
  open->SetImageIndex(0);
  save->SetImageIndex(1);
  auto* recent = Command<TbxBarButton>(form, "Последние файлы", "Открывает недавний файл.");
  recent->SetButtonStyle(bsDropDown);
  auto* more = Command<TbxBarSubItem>(form, "&Экспорт", "Сохраняет файл в другом виде.");
  // This command and the next are put on no bar.
  Command<TbxBarEdit>(form, "Найти:", "Ищет текст в файле.");
  Command<TbxBarCombo>(form, "Масштаб:", "Меняет масштаб страницы.");
  TbxBar& file = DockedBar(*manager, "Файл", 0);
  for (TbxBarItem* item : std::initializer_list<TbxBarItem*>{open, save, recent})
    file.ItemLinks().AddItem(item);
  TbxBar& edit = DockedBar(*manager, "Правка", 1);
  edit.ItemLinks().AddItem(more);
  // DockedBar shows the bar, so it is hidden again here; this leaves one bar of the manager's not
  // visible beside the two that are.
  DockedBar(*manager, "Вид", 2).SetVisible(false);
  form.show();

  // Has to precede the next line, which dereferences the form that customizing opens.
  manager->SetCustomizing(true);
  TbxBarCustomizingForm& customizing = *formHost.Form();
  customizing.move(40, 360);
  // The pages are numbered toolbars 0, commands 1 and options 2; "toolbars" or an unknown name
  // needs no branch, since the page shown at first stays.
  if (std::strcmp(page, "commands") == 0) {
    customizing.Pages().setCurrentIndex(1);
    customizing.Commands().Commands().setCurrentRow(2);
    customizing.Commands().Commands().setFocus();
  } else if (std::strcmp(page, "options") == 0) {
    customizing.Pages().setCurrentIndex(2);
  }
  return QApplication::exec();
}
