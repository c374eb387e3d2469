// The bar windows at work, in the enhanced and the flat look: a form each with its four edge
// docks, toolbars docked in rows at the top, one turned along the left edge, a status-like bar
// at the bottom and one floating beside the form. Drag them by their grips and captions.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <memory>

#include "bars/controls/framework.h"
#include "bars/dock/edgedocks.h"
#include "bars/items/button.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/window/toolbarwindowhost.h"
#include "platform/text/wintext.h"

namespace {

// Each instance is one complete form. The manager and the buttons are handed form_ as their
// parent, and bars_ only borrows bars created by the manager's collection.
class ShowcaseForm {
 public:
  ShowcaseForm(TbxBarManagerStyle style, const char* title, QPoint at) {
    form_.setWindowTitle(QString::fromUtf8(title));
    manager_ = new TbxBarManager(&form_);
    manager_->Look().SetStyle(style);
    auto* layout = new TAlignLayout(&form_);
    CreateEdgeDocks(*manager_, *layout);
    auto* client = new QLabel(QString::fromUtf8("Рабочая область"));
    client->setAlignment(Qt::AlignCenter);
    client->setAutoFillBackground(true);
    client->setPalette(QPalette(Qt::white));
    layout->AddWidget(client, TAlign::Client);
    // The lambda looks a dock up each time it is asked and captures this, so a ShowcaseForm must
    // stay at the address where it was built.
    host_ = std::make_unique<TToolbarWindowHost>(
        *manager_, [this](TbxBarDockingStyle edge) { return manager_->Docks().EdgeDock(edge); });
    form_.setGeometry(at.x(), at.y(), 560, 330);
    form_.show();

    Bar("Стандартная", {"Создать", "Открыть", "Сохранить", "Печать"}, {2}, dsTop, 0, 0);
    // Bar() sets OneOnRow to true, so sharing row 0 with the previous bar needs it cleared on the
    // returned reference.
    Bar("Формат", {"Ж", "К", "Ч", "Слева", "По центру"}, {3}, dsTop, 0, 260).OneOnRow = false;
    Bar("Вставка", {"Рисунок", "Таблица", "Ссылка"}, {}, dsTop, 1, 0);
    Bar("Сайт", {"Файлы", "Ссылки", "Публикация"}, {2}, dsLeft, 0, 0);
    TbxBar& status = Bar("Состояние", {"Строка 1", "Столбец 1"}, {1}, dsBottom, 0, 0);
    status.SetWholeRow(true);
    TbxBar& floating = Bar("Плавающая", {"Найти", "Заменить", "Далее"}, {2}, dsNone, 0, 0);
    // 580 is the form's width of 560 plus a gap of 20: for the form at (10, 10) the bar floats at
    // (590, 70).
    floating.FloatLeft = at.x() + 580;
    floating.FloatTop = at.y() + 60;
    // Showing comes last, when docking style, row, offset and floating position are all set.
    for (TbxBar* bar : bars_) bar->SetVisible(true);
  }

 private:
  TbxBar& Bar(const char* caption, std::initializer_list<const char*> buttons,
              std::initializer_list<int> groups, TbxBarDockingStyle style, int row, int left) {
    TbxBar& bar = *manager_->Bars().Add();
    bar.SetCaption(std::string(caption));
    for (const char* text : buttons) {
      auto* button = new TbxBarButton(&form_);
      button->SetCaption(std::string(text));
      bar.ItemLinks().AddItem(button);
    }
    // The indexes count the links just added, so this must follow the loop, and each must be below
    // the number of buttons: {2} starts a group at the third.
    for (int g : groups) bar.ItemLinks().Items(g)->SetBeginGroup(true);
    bar.SetDockingStyle(style);
    bar.SetRow(row);
    bar.SetDockedLeft(left);
    bar.OneOnRow = true;
    bars_.push_back(&bar);
    return bar;
  }

  // Declared first and so destroyed last: host_ goes while the manager it refers to still exists.
  QWidget form_;
  TbxBarManager* manager_ = nullptr;
  std::unique_ptr<TToolbarWindowHost> host_;
  std::vector<TbxBar*> bars_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Built after the application and before the forms, so it also outlives them.
  TbxBarFramework framework;
  ShowcaseForm enhanced(bmsEnhanced, "Панели: улучшенный вид", {10, 10});
  ShowcaseForm flat(bmsFlat, "Панели: плоский вид", {10, 380});
  return app.exec();
}
