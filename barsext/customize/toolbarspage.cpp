/*
 * Builds the page and keeps its list, its buttons and the manager's bars in step. The list is the
 * source of the selection: the button handlers ask SelectedBar for the bar of the current row,
 * change that bar, then bring the row and the enabled state of the buttons up to date. RemoveBar
 * and UpdateBar work the other way, carrying a change of a bar into the list. The manager and the
 * form are held by reference, so both must outlive the page.
 */
#include "barsext/customize/toolbarspage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "barsext/customize/namedialog.h"
#include "barsext/customize/toolbarchecklist.h"
#include "platform/desktop/desktop.h"
#include "platform/style/sysmetrics.h"
#include "platform/text/wintext.h"

namespace {

QString Text(TBarString id) { return wintext::ToQt(BarString(id)); }

}  // namespace

// With a work area from 0, a form at left 400 gives 350. A form at left 30 and 500 wide would give
// -20, so the bar goes to 30 + 500 + 10 = 540.
QPoint NewBarFloatPosition(const QRect& form, const QRect& workArea) {
  int left = form.left() - 50;
  if (left < workArea.left()) left = form.left() + form.width() + 10;
  const int top = form.top() < workArea.top() ? workArea.top() + 10 : form.top();
  return {left, top};
}

TbxToolbarsPage::TbxToolbarsPage(TbxBarManager& manager, QWidget& form)
    : WorkArea(&sysmetrics::MonitorWorkArea),
      manager_(manager),
      form_(form),
      list_(new TbxToolbarCheckList(this)),
      new_(new QPushButton(Text(TBarString::NewToolbar), this)),
      rename_(new QPushButton(Text(TBarString::RenameToolbar), this)),
      delete_(new QPushButton(Text(TBarString::DeleteToolbar), this)),
      reset_(new QPushButton(Text(TBarString::ResetToolbar), this)) {
  auto* label = new QLabel(Text(TBarString::Toolbars), this);
  // The buddy lets the label's shortcut key move the focus to the list.
  label->setBuddy(list_);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {new_, rename_, delete_, reset_}) {
    button->setMinimumSize(104, 22);
    // Without this a focused button could become the dialog's default and take the Enter key.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(list_, 1);
  row->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addLayout(row, 1);
  reset_->setVisible(manager.Options.AllowReset);
  connect(new_, &QPushButton::clicked, this, &TbxToolbarsPage::NewBar);
  connect(rename_, &QPushButton::clicked, this, &TbxToolbarsPage::RenameBar);
  connect(delete_, &QPushButton::clicked, this, &TbxToolbarsPage::DeleteBar);
  connect(reset_, &QPushButton::clicked, this, &TbxToolbarsPage::ResetBar);

  // A row of the list, not an index of the manager: hidden bars get no row, so the two can differ.
  // With bars A (hidden), B (not visible) and C (visible), C is index 2 but row 1.
  int firstVisible = -1;
  for (int i = 0; i < manager.Bars().Count(); ++i) {
    TbxBar& bar = *manager.Bars().Items(i);
    if (bar.Hidden) continue;
    list_->AddBar(bar);
    if (firstVisible < 0 && bar.Visible()) firstVisible = list_->count() - 1;
  }
  // With no visible bar this is -1, which selects nothing; UpdateBarButtons then disables Rename,
  // Delete and Reset. OnClick is set only afterwards, so the call below brings the buttons to
  // their first state.
  list_->setCurrentRow(firstVisible);
  list_->OnClick = [this] { UpdateBarButtons(); };
  UpdateBarButtons();
}

TbxBar* TbxToolbarsPage::SelectedBar() const { return list_->BarAt(list_->currentRow()); }

void TbxToolbarsPage::UpdateBarButtons() {
  const TbxBar* bar = SelectedBar();
  rename_->setEnabled(bar && !bar->ReadFromResource());
  // Delete needs what Rename needs and a bar that can be closed, so Rename has to be set first.
  delete_->setEnabled(rename_->isEnabled() && bar->CanClose());
  reset_->setEnabled(bar && bar->CanReset());
}

void TbxToolbarsPage::RemoveBar(TbxBar& bar) {
  const int row = list_->RowOf(bar);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  if (row >= 0) delete list_->takeItem(row);
}

void TbxToolbarsPage::UpdateBar(TbxBar& bar) {
  const int row = list_->RowOf(bar);
  if (row < 0) return;
  const QString caption = wintext::ToQt(bar.Caption());
  if (list_->item(row)->text() != caption) list_->item(row)->setText(caption);
  UpdateBarButtons();
  // The check box shows the bar's visibility, which is not part of the item's text, so its square
  // is repainted even when the caption stayed the same.
  list_->viewport()->update(list_->CheckSquare(row));
}

// Nothing is created until the name editor is accepted, so cancelling leaves the manager and the
// list untouched. The position is set before the bar is made visible, so it appears beside the
// form at once.
void TbxToolbarsPage::NewBar() {
  std::string name = manager_.Bars().GetUniqueBarName(BarString(TBarString::Custom));
  if (!ExecuteNameEditor(name, TbxBarNameEd::nmAdd, nullptr, manager_, form_.font(), &form_))
    return;
  TbxBar& bar = *manager_.Bars().Add();
  bar.SetCaption(name);
  const QRect frame = form_.frameGeometry();
  const QPoint place = NewBarFloatPosition(frame, WorkArea(frame.topLeft()));
  bar.FloatLeft = place.x();
  bar.FloatTop = place.y();
  bar.SetVisible(true);
  list_->AddBar(bar);
  list_->setCurrentRow(list_->count() - 1);
  UpdateBarButtons();
}

void TbxToolbarsPage::RenameBar() {
  TbxBar* bar = SelectedBar();
  if (!bar) return;
  std::string name = bar->Caption();
  if (!ExecuteNameEditor(name, TbxBarNameEd::nmRename, bar, manager_, form_.font(), &form_)) return;
  bar->SetCaption(name);
  list_->currentItem()->setText(wintext::ToQt(name));
}

void TbxToolbarsPage::DeleteBar() {
  TbxBar* bar = SelectedBar();
  if (!bar) return;
  const int row = list_->currentRow();
  if (desktop::Get().Message(BarString(TBarString::ConfirmDeleteToolbar, bar->Caption()),
                             ApplicationTitle(), desktop::Icon::Warning,
                             desktop::mbOK | desktop::mbCancel, 0) != desktop::mrOk)
    return;
  // The row goes before the bar, so the list holds no entry for a deleted bar. The selection then
  // stays at the same place or moves to the new last row: deleting row 2 of 3 selects row 1, and
  // deleting the only row gives -1, no selection.
  delete list_->takeItem(row);
  list_->setCurrentRow(std::min(row, list_->count() - 1));
  manager_.Bars().Delete(bar->Index());
  UpdateBarButtons();
}

void TbxToolbarsPage::ResetBar() {
  if (TbxBar* bar = SelectedBar()) bar->ConfirmReset();
}
