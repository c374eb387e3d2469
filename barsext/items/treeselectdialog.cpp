#include "barsext/items/treeselectdialog.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "bars/manager.h"
#include "bars/strings.h"
#include "barsext/items/treeviewcombo.h"
#include "platform/desktop.h"
#include "platform/wintext.h"

TbxBarTreeSelectDialog::TbxBarTreeSelectDialog(TbxBarTreeViewCombo& combo)
    : combo_(combo),
      tree_(new TbxBarTreeView(this)),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
  setWindowTitle(wintext::ToQt(BarString(TBarString::SelectTreeItem)));
  if (const TbxBarManager* manager = combo.BarManager()) setFont(manager->Font());
  const QFontMetrics metrics(font());
  buttonWidth_ = 12 * metrics.horizontalAdvance('0');
  buttonHeight_ = metrics.height() * 5 / 3;
  margin_ = buttonHeight_ / 4;
  ok_->setText(wintext::ToQt(BarString(TBarString::OK)));
  ok_->setDefault(true);
  cancel_->setText(wintext::ToQt(BarString(TBarString::Cancel)));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  const TbxBarTreeView& source = combo.Tree();
  tree_->setFrameShape(QFrame::StyledPanel);
  tree_->setFont(source.font());
  tree_->setIndentation(source.indentation());
  tree_->setRootIsDecorated(source.rootIsDecorated());
  for (int i = 0; i < source.topLevelItemCount(); ++i)
    tree_->addTopLevelItem(source.topLevelItem(i)->clone());
  if (combo.FullExpand) tree_->expandAll();
  QTreeWidgetItem* node = nullptr;
  const QString text = wintext::ToQt(combo.Text());
  for (QTreeWidgetItemIterator it(tree_); *it && !node; ++it)
    if ((*it)->text(0).compare(text, Qt::CaseInsensitive) == 0) node = *it;
  if (node) {
    tree_->setCurrentItem(node);
  } else if (tree_->topLevelItemCount() > 0) {
    tree_->selectionModel()->setCurrentIndex(tree_->indexFromItem(tree_->topLevelItem(0)),
                                             QItemSelectionModel::NoUpdate);
  }
  if (tree_->currentItem()) tree_->scrollToItem(tree_->currentItem());
  tree_->installEventFilter(this);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { Choose(); });

  const QSize treeSize(combo.DropDownWidth(), combo.DropDownHeight());
  const QSize client(treeSize.width() + buttonWidth_ + 3 * margin_,
                     treeSize.height() + 2 * margin_);
  if (combo.AllowResizing) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(client);
    setMinimumSize(100 + buttonWidth_ + 3 * margin_, 100 + 2 * margin_);
  } else {
    setFixedSize(client);
  }
  Arrange();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TbxBarTreeSelectDialog::Arrange() {
  const int m = margin_;
  tree_->setGeometry(m, m, width() - buttonWidth_ - 3 * m, height() - 2 * m);
  const int left = tree_->geometry().right() + 1 + m;
  ok_->setGeometry(left, m, buttonWidth_, buttonHeight_);
  cancel_->setGeometry(left, m + buttonHeight_ + m, buttonWidth_, buttonHeight_);
}

void TbxBarTreeSelectDialog::resizeEvent(QResizeEvent*) { Arrange(); }

QSize TbxBarTreeSelectDialog::TreeSize() const { return tree_->size(); }

bool TbxBarTreeSelectDialog::Run() {
  if (desktop::Get().RunModal(*this) != QDialog::Accepted) return false;
  const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
  if (!selected.isEmpty()) combo_.SetText(wintext::FromQt(selected.front()->text(0)));
  return true;
}

void TbxBarTreeSelectDialog::Choose() {
  QTreeWidgetItem* node = tree_->currentItem();
  if (!node || !tree_->selectedItems().contains(node) || !combo_.CanSelectNode(node)) return;
  accept();
}

bool TbxBarTreeSelectDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != tree_ || event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  Choose();
  return true;
}
