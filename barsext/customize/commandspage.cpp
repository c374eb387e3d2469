/*
 * Joins two lists over the manager's data: a row picked on the left is translated to a category
 * index, the items of that category fill the right, and the current item there supplies the text
 * below. Rows on the left count visible categories, so they are not category indexes. Programmatic
 * selection goes through the same rebuilding step as a click. Rebuilding clears the description,
 * so it has to be set again afterwards.
 */
#include "barsext/customize/commandspage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "bars/customize/itemdrag.h"
#include "bars/items/item.h"
#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "bars/window/barcontrol.h"  // the drag header needs the full window type
#include "barsext/customize/commandslist.h"
#include "barsext/customize/formpainter.h"
#include "platform/style/color.h"
#include "platform/text/wintext.h"

namespace {

QString Text(TBarString id) { return wintext::ToQt(BarString(id)); }

QLabel* Label(TBarString id, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(Text(id), parent);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TbxCommandsPage::TbxCommandsPage(TbxBarManager& manager)
    : manager_(manager),
      categories_(new QListWidget(this)),
      commands_(new TbxCommandsListBox(
          [&manager]() -> const TbxBarCustomizingFormPainter& {
            // Looked up anew on each call, so a changed look reaches the list without rebuilding
            // the page.
            return TbxBarCustomizingFormPainter::For(manager.Look().GetPainterClass());
          },
          this)),
      description_(new QLabel(this)) {
  categories_->setFixedWidth(135);
  auto* lists = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(Label(TBarString::Categories, categories_, this));
  left->addWidget(categories_, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(Label(TBarString::Commands, commands_, this));
  right->addWidget(commands_, 1);
  lists->addLayout(left);
  lists->addLayout(right, 1);
  auto* caption = new QHBoxLayout;
  caption->addWidget(new QLabel(Text(TBarString::Description), this));
  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  caption->addWidget(bevel, 1);
  description_->setWordWrap(true);
  description_->setFixedHeight(40);
  description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addLayout(caption);
  layout->addWidget(description_);

  // A hidden category gets no row: with categories 0, 1 and 2 and 1 hidden, row 1 stands for
  // category 2.
  for (int i = 0; i < manager.Categories().Count(); ++i)
    if (manager.GetCategoryVisible(i))
      categories_->addItem(wintext::ToQt(manager.Categories().Strings(i)));
  // The first row is chosen before the signal is connected, so the direct call below does the
  // first fill, and it does so without any category too.
  if (categories_->count() > 0) categories_->setCurrentRow(0);
  CategoryClicked();
  connect(categories_, &QListWidget::currentRowChanged, this, &TbxCommandsPage::CategoryClicked);
  commands_->OnClick = [this] { CommandClicked(); };
  commands_->OnDragItem = [this](TbxBarItem& item) {
    TbxItemDrag::DragItemLink(manager_, item, nullptr);
  };
  UpdateStyle();
}

// Gives -1 while no row is current, which the callers take as no category.
int TbxCommandsPage::SelectedCategory() const {
  const int row = categories_->currentRow();
  return row < 0 ? -1 : manager_.VisibleToCategoryIndex(row);
}

// Without a category the vector stays empty, and the commands list is emptied with it.
void TbxCommandsPage::CategoryClicked() {
  std::vector<TbxBarItem*> items;
  if (const int category = SelectedCategory(); category >= 0)
    manager_.GetVisibleItemsByCategory(category, items);
  commands_->SetItems(items);
  description_->clear();
}

void TbxCommandsPage::CommandClicked() {
  const TbxBarItem* item = commands_->SelectedItem();
  description_->setText(item ? wintext::ToQt(item->Description()) : QString());
}

void TbxCommandsPage::Refresh() {
  commands_->viewport()->update();
  CommandClicked();
}

// An item whose category has no row leaves the category selection as it was.
void TbxCommandsPage::SelectItem(TbxBarItem& item, bool force) {
  if (force || item.Category() != SelectedCategory()) {
    for (int row = 0; row < categories_->count(); ++row)
      if (manager_.VisibleToCategoryIndex(row) == item.Category()) {
        // The blocked signal would run CategoryClicked a second time; the call after the loop also
        // covers a forced rebuild of the row already current.
        const QSignalBlocker quiet(categories_);
        categories_->setCurrentRow(row);
      }
    CategoryClicked();
  }
  for (int row = 0; row < commands_->count(); ++row)
    if (commands_->ItemAt(row) == &item) commands_->setCurrentRow(row);
  CommandClicked();
}

void TbxCommandsPage::RefreshItems() {
  // Read before the rebuild replaces the entries.
  const int row = commands_->currentRow();
  CategoryClicked();
  // With row 4 of five current and one item gone, min(4, 3) selects row 3; an emptied list gives
  // -1, no row.
  commands_->setCurrentRow(std::min(row, commands_->count() - 1));
}

void TbxCommandsPage::RefreshCategoryOf(TbxBarItem& item) {
  if (item.Category() == SelectedCategory()) CategoryClicked();
}

void TbxCommandsPage::UpdateStyle() {
  QPalette palette = commands_->palette();
  // These are the unselected backgrounds of the flat and the base painter, so the space below the
  // entries matches them.
  const TColor color = manager_.Look().GetEffectiveStyle() == bmsFlat ? clWindow : clBtnFace;
  palette.setColor(QPalette::Base, ColorToQColor(color));
  commands_->setPalette(palette);
  commands_->viewport()->update();
}
