// What the user does to the folder tree and what the system tells it: renaming in place, the
// context menu, check boxes, volumes mounted and unmounted, and the refresh when it is shown.
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>

#include "controls/shellitemmenu.h"
#include "controls/shellnamespace.h"
#include "controls/shellnode.h"
#include "controls/shelltree.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/folders/volumes.h"
#include "platform/text/backslashname.h"
#include "platform/text/wintext.h"

// The label editor: an edited name renames the item on disk instead of changing the caption.
class TShellNameEditor : public QStyledItemDelegate {
 public:
  explicit TShellNameEditor(TShellTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}

  // The base version isn't called, so the caption still holds the old name when EndLabelEdit
  // compares the two.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    auto* node = static_cast<TShellNode*>(tree_->itemFromIndex(index));
    if (edit && node) tree_->EndLabelEdit(node, edit->text());
  }

  // Where the item's text is drawn in its row.
  QRect LabelRect(const QModelIndex& index, QStyleOptionViewItem option) const {
    // The text rectangle depends on the item's icon, check box and font, which initStyleOption
    // takes from the index. The option is passed by value, so the caller's copy stays as it was.
    initStyleOption(&option, index);
    return tree_->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, tree_);
  }

 private:
  TShellTree* tree_;
};

namespace {

bool Holds(const std::vector<std::string>& points, const std::string& point) {
  return std::find(points.begin(), points.end(), point) != points.end();
}

// The points of `from` missing in `in`.
std::vector<std::string> Missing(const std::vector<std::string>& from,
                                 const std::vector<std::string>& in) {
  std::vector<std::string> missing;
  // The result keeps the order of `from`: with {a, b} against {b, c} it is {a}.
  for (const std::string& point : from)
    if (!Holds(in, point)) missing.push_back(point);
  return missing;
}

}  // namespace

void TShellTree::SetUpEditing() {
  // The delegate is kept in a member as well, because contextMenuEvent asks it where a label is
  // drawn.
  nameEditor_ = new TShellNameEditor(this);
  setItemDelegate(nameEditor_);
  setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  connect(this, &QTreeWidget::itemChanged, this, &TShellTree::ItemChanged);
}

// Mouse, keyboard and editItem all come through here, so ReadOnly and a refusal by OnEditing also
// stop the rename asked for in the shell menu.
bool TShellTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  auto* node = static_cast<TShellNode*>(itemFromIndex(index));
  if (!node || ReadOnly || !(node->flags() & Qt::ItemIsEditable)) return false;
  bool allow = true;
  if (OnEditing) OnEditing(node, allow);
  return allow && QTreeWidget::edit(index, trigger, event);
}

void TShellTree::EndLabelEdit(TShellNode* node, const QString& text) {
  const auto nameOf = [](const QString& label) {
    return files::NameFromDisk(QFile::encodeName(label).toStdString());
  };
  // An emptied label ends the edit before OnEdited hears of it.
  if (text.isEmpty()) return;
  std::string name = nameOf(text);
  if (OnEdited) OnEdited(node, name);
  // Checked after OnEdited, so that the name counts as the handler leaves it. The caption goes
  // through the same conversion as the typed text, otherwise an unchanged label could look like a
  // new name.
  if (name.empty() || name == nameOf(node->text(0))) return;
  if (!node->Rename(name) && ShowMessages)
    desktop::MessageDlg("Не удалось переименовать \""_w + files::ShownPathText(node->GetPath()) +
                            "\" в \"" + name + "\".",
                        desktop::Icon::Error, desktop::mbOK);
}

void TShellTree::contextMenuEvent(QContextMenuEvent* event) {
  TShellNode* node = nullptr;
  QPoint at = event->globalPos();
  if (event->reason() == QContextMenuEvent::Keyboard) {
    // A quarter of the way into the selected node's label.
    node = Selected();
    if (node) {
      QStyleOptionViewItem option;
      initViewItemOption(&option);
      // visualItemRect answers in viewport coordinates, hence the mapToGlobal on the viewport
      // below.
      option.rect = visualItemRect(node);
      // A label of 80 by 20 at (40, 100) puts the menu at (60, 105) of the viewport.
      const QRect label = nameEditor_->LabelRect(indexFromItem(node), option);
      at = viewport()->mapToGlobal(label.topLeft() + QPoint(label.width() / 4, label.height() / 4));
    }
  } else {
    node = static_cast<TShellNode*>(itemAt(event->pos()));
  }
  // A click beside the items, or the menu key with nothing selected, opens no menu.
  if (!node) return;
  bool allow = true;
  if (OnPopupMenu) OnPopupMenu(node, allow);
  if (!allow) return;
  // In this mode the shell menu stays away even when no PopupMenu is set.
  if (PopupMenuMode == pmm_PopupMenu) {
    if (PopupMenu) PopupMenu->popup(at);
    return;
  }
  ShowShellMenu(node, at);
}

void TShellTree::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // Qt reports one notch of an ordinary wheel as 120. Just that step moves a whole page; finer
  // touchpad steps, or several notches in one event such as 240, scroll in the usual way.
  if (delta != 120 && delta != -120) {
    QTreeWidget::wheelEvent(event);
    return;
  }
  verticalScrollBar()->triggerAction(delta < 0 ? QAbstractSlider::SliderPageStepAdd
                                               : QAbstractSlider::SliderPageStepSub);
  event->accept();
}

void TShellTree::ShowShellMenu(TShellNode* node, const QPoint& at) {
  const std::string path = node->NativePath();
  if (path.empty()) return;
  // The menu runs its own loop, in which a refresh may delete the node.
  const QPersistentModelIndex index = indexFromItem(node);
  itemMenu_->Invoke({path}, node->Attributes(), TShellItemMenu::kMenu, "", ShowMessages, at);
  if (itemMenu_->RenameRequested() && index.isValid()) editItem(itemFromIndex(index));
}

// itemChanged also comes for a new caption or icon, so the check state is compared with the one
// remembered in the node, and only a real switch is reported. A partly checked box counts as
// unchecked.
void TShellTree::ItemChanged(QTreeWidgetItem* item) {
  if (!checkBoxes_) return;
  auto* node = static_cast<TShellNode*>(item);
  const bool checked = node->checkState(0) == Qt::Checked;
  if (checked == node->checked) return;
  // Stored before the handler runs, so a further itemChanged caused by the handler finds no
  // difference and isn't reported again.
  node->checked = checked;
  if (OnCheckBoxChanged) OnCheckBoxChanged(node, checked);
}

// Works from the difference to the mount points of the previous call: {A, B} before and {B, C} now
// means C arrived and A was removed.
void TShellTree::VolumesChanged() {
  const std::vector<std::string> now = volumes::Get().MountPoints();
  const std::vector<std::string> arrived = Missing(now, mountPoints_);
  const std::vector<std::string> removed = Missing(mountPoints_, now);
  // Saved before the root is looked at, so that the next call compares with this state even when
  // the tree is still empty.
  mountPoints_ = now;
  TShellNode* root = RootNode();
  if (!root) return;
  const std::string_view rootList = root->AbsoluteList();
  if (PidlCount(rootList) <= 1) {
    TShellNode* computer = FindNode(shellns::ComputerList(), false, true, true);
    if (!computer) return;
    // A drive is recognised by its native path being exactly the mount point.
    const auto driveOf = [computer](const std::string& point) -> TShellNode* {
      for (int i = 0; i < computer->childCount(); ++i)
        if (computer->ChildNode(i)->NativePath() == point) return computer->ChildNode(i);
      return nullptr;
    };
    // Set when an arrived volume has no node yet. The computer is then listed again, but only if
    // it is marked as listed; otherwise Expanded will fill it anyway.
    bool unknown = false;
    for (const std::string& point : arrived) {
      TShellNode* drive = driveOf(point);
      if (drive) VolumeChanged(drive, false);
      unknown = unknown || !drive;
    }
    for (const std::string& point : removed)
      if (TShellNode* drive = driveOf(point)) VolumeChanged(drive, true);
    // A volume the computer does not show yet joins it.
    if (unknown && computer->listed) RefreshNode(computer, false);
  } else if (PidlCount(rootList) == 2 && PidlItemEquals(0, rootList, shellns::ComputerList())) {
    // A volume as the root: it is read and listed again.
    const std::string path = root->NativePath();
    // Other volumes coming or going don't concern a tree that shows only this one.
    if (!Holds(arrived, path) && !Holds(removed, path)) return;
    // The old watch ends first; AddItem starts it again as soon as the new listing accepts a
    // child.
    root->StopWatch();
    // The root has no parent node, so its parent list is empty.
    root->Bind({}, root->RelativeList(), nullptr, false);
    RefreshNode(root, true);
  }
}

// Unmounted, a volume's node loses its children; either way it stays expandable and is read
// again.
void TShellTree::VolumeChanged(TShellNode* drive, bool removed) {
  drive->StopWatch();
  if (removed) {
    collapseItem(drive);
    qDeleteAll(drive->takeChildren());
    // Without this, the next expansion would skip the listing when UpdAuto is off, and a volume
    // mounted again would look empty.
    drive->listed = false;
  }
  // A provisional mark: the next FillChildren sets it by the real number of children.
  drive->SetHasChildren(true);
  drive->Bind(drive->ParentNode()->AbsoluteList(), drive->RelativeList(), nullptr, false);
}

void TShellTree::showEvent(QShowEvent* event) {
  QTreeWidget::showEvent(event);
  // Catches up with what changed while the tree was hidden; without a root it does nothing.
  RefreshAll();
}
