/*
 * Draws a check beside each list item, turns presses and keys into state changes and keeps the
 * states in the placement's storage. User toggles and loaded states go through SetState, which
 * applies the radio-button rule; StoreState then writes the model and fires OnStateChange.
 * NormalizeRadio repairs the rule after a kind change or an update block. The cached strip_
 * supplies both the images and the cell size that sets the indent and the minimum item height.
 */
#include "controls/checklistbox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "controls/auxdrawing.h"
#include "controls/placementstore.h"

namespace auxctrls {

namespace {

constexpr int kCheckMargin = 2;

}  // namespace

TAuxCheckListBox::TAuxCheckListBox(QWidget* parent) : TAuxCustomListBox(parent) {
  strip_ = DrawCheckStrip(*this);
  link_.OnSaveSettings = [this](TIniLink& link) { SaveStates(link); };
  link_.OnLoadSettings = [this](TIniLink& link) { LoadStates(link); };
  // Must follow the drawing of the strip, because MinItemHeight takes its value from it. The base
  // constructor could not have used that override, since virtual calls made there do not reach
  // this class.
  ItemHeightChanged();
}

QSize TAuxCheckListBox::CellSize() const {
  return QSize(strip_.width() / kCheckStripColumns, strip_.height() / kCheckStripRows);
}

int TAuxCheckListBox::TextIndent() const { return CellSize().width() + kCheckMargin; }

int TAuxCheckListBox::MinItemHeight() const { return CellSize().height(); }

void TAuxCheckListBox::DrawIndent(QPainter& painter, QRect indent, int index) const {
  const TAuxListItem& item = Model().Item(index);
  QImage cell;
  CopyBitmapCell(strip_, cell, kCheckStripColumns,
                 CheckCellIndex(checkKind_, State(index), item.enabled), kCheckStripRows);
  const QRect target(indent.left() + (indent.width() - cell.width()) / 2,
                     indent.top() + (indent.height() - cell.height()) / 2, cell.width(),
                     cell.height());
  painter.drawImage(target, cell);
}

QColor TAuxCheckListBox::ItemTextColor(int index, bool selected) const {
  if (Model().Item(index).enabled) return TAuxCustomListBox::ItemTextColor(index, selected);
  return palette().color(QPalette::Disabled, selected ? QPalette::HighlightedText : QPalette::Text);
}

void TAuxCheckListBox::SetCheckKind(TCheckKind value) {
  if (value == checkKind_) return;
  checkKind_ = value;
  NormalizeRadio();
  viewport()->update();
}

TCheckBoxState TAuxCheckListBox::State(int index) const {
  const TCheckBoxState state = Model().Item(index).state;
  return checkKind_ == ckRadioButtons && state != cbChecked ? cbUnchecked : state;
}

// Applies no radio-button rule, so SetState and NormalizeRadio can uncheck a checked item through
// it.
void TAuxCheckListBox::StoreState(int index, TCheckBoxState state) {
  Model().SetState(index, state);
  if (OnStateChange) OnStateChange(index);
}

void TAuxCheckListBox::SetState(int index, TCheckBoxState state) {
  // Compares the stored state, not the one State reports: under radio buttons a grayed item reads
  // as unchecked but can still be stored as such.
  const TCheckBoxState current = Model().Item(index).state;
  if (state == current) return;
  if (checkKind_ == ckRadioButtons && current == cbChecked) return;
  StoreState(index, state);
  if (checkKind_ != ckRadioButtons || state != cbChecked) return;
  // StoreState is used because SetState would refuse to uncheck these items. The new item is
  // already checked by now, so an OnStateChange handler can briefly see two checked items.
  for (int i = 0; i < Count(); ++i)
    if (i != index && Model().Item(i).state == cbChecked) StoreState(i, cbUnchecked);
}

void TAuxCheckListBox::NormalizeRadio() {
  // While an update is open the list may be half filled, so the check waits for EndUpdate.
  if (checkKind_ != ckRadioButtons || Count() == 0 || Model().Updating()) return;
  int first = 0;
  while (first < Count() && Model().Item(first).state != cbChecked) ++first;
  if (first == Count()) first = 0;
  // The first checked item wins and only differing items are written: grayed, checked, checked
  // becomes unchecked, checked, unchecked, with OnStateChange fired for items 0 and 2.
  for (int i = 0; i < Count(); ++i) {
    const TCheckBoxState wanted = i == first ? cbChecked : cbUnchecked;
    if (Model().Item(i).state != wanted) StoreState(i, wanted);
  }
}

void TAuxCheckListBox::EndUpdate() {
  // The base call comes first because NormalizeRadio does nothing while the model is still
  // updating.
  TAuxCustomListBox::EndUpdate();
  NormalizeRadio();
}

void TAuxCheckListBox::SetItemEnabled(int index, bool value) {
  if (Model().Item(index).enabled != value) Model().SetEnabled(index, value);
}

void TAuxCheckListBox::AssignItems(const TAuxCheckListBox& other) {
  // Without this test Clear would empty the source as well.
  if (&other == this) return;
  BeginUpdate();
  Clear();
  for (int i = 0; i < other.Count(); ++i) {
    const TAuxListItem& item = other.Model().Item(i);
    const int index = Add(item.text);
    // In a radio-button list each checked item unchecks the one before it, so a source with items
    // 0 and 2 checked leaves 2 checked. If none is checked, EndUpdate picks item 0.
    SetState(index, item.state);
    SetItemEnabled(index, item.enabled);
  }
  EndUpdate();
}

int TAuxCheckListBox::CheckedIndex() const {
  if (checkKind_ != ckRadioButtons) return -1;
  for (int i = 0; i < Count(); ++i)
    if (Model().Item(i).state == cbChecked) return i;
  return -1;
}

void TAuxCheckListBox::SetCheckedIndex(int value) {
  if (checkKind_ == ckRadioButtons && Count() > 0) SetChecked(std::max(value, 0), true);
}

void TAuxCheckListBox::CheckAll(TCheckBoxState state, bool enabledOnly) {
  // SetState keeps the radio-button rule here too: checking all leaves the last item visited
  // checked, and unchecking all leaves the checked one as it is.
  for (int i = 0; i < Count(); ++i)
    if (!enabledOnly || Model().Item(i).enabled) SetState(i, state);
}

void TAuxCheckListBox::ToggleClickCheck(int index) {
  if (index < 0 || index >= Count() || !Model().Item(index).enabled) return;
  const bool grayed = allowGrayed_ && checkKind_ != ckRadioButtons;
  // With grayed allowed the cycle is unchecked, grayed, checked, unchecked. Without it a grayed
  // item still moves on to checked.
  switch (State(index)) {
    case cbUnchecked:
      SetState(index, grayed ? cbGrayed : cbChecked);
      break;
    case cbChecked:
      SetState(index, cbUnchecked);
      break;
    case cbGrayed:
      SetState(index, cbChecked);
      break;
  }
  // Fires even when SetState refused the change, as for a press on the checked radio button.
  if (OnClickCheck) OnClickCheck();
}

bool TAuxCheckListBox::InCheckColumn(int index, QPoint point) const {
  const QRect item = ItemRect(index);
  const int column = TextIndent();
  // Both sides cover the same width, as QRect::right() is the last pixel inside: with a column of
  // 18 and an item over x 0 to 99, these are 82 to 99 and 0 to 17.
  return layoutDirection() == Qt::RightToLeft ? point.x() > item.right() - column
                                              : point.x() < item.left() + column;
}

void TAuxCheckListBox::mousePressEvent(QMouseEvent* event) {
  TAuxCustomListBox::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  const int index = ItemAtPos(at, true);
  if (event->button() == Qt::LeftButton && index >= 0 && InCheckColumn(index, at))
    ToggleClickCheck(index);
}

void TAuxCheckListBox::keyPressEvent(QKeyEvent* event) {
  // The typed text is compared, not the key code, so the main keys and the keypad both work. For
  // radio buttons the two characters go to the base class.
  const bool all = checkKind_ != ckRadioButtons &&
                   (event->text() == QLatin1String("+") || event->text() == QLatin1String("-"));
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
    ToggleClickCheck(ItemIndex());
  } else if (all) {
    CheckAll(event->text() == QLatin1String("+") ? cbChecked : cbUnchecked, true);
    if (OnClickCheck) OnClickCheck();
  } else {
    TAuxCustomListBox::keyPressEvent(event);
  }
}

void TAuxCheckListBox::changeEvent(QEvent* event) {
  // The strip is a drawing made with the old style and colours, so it has to be redone before the
  // next paint.
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
    strip_ = DrawCheckStrip(*this);
  TAuxCustomListBox::changeEvent(event);
}

std::string TAuxCheckListBox::IniSectionOf(TIniLink& link) const {
  return link.SectionPrefix() + ComponentSectionName(this);
}

void TAuxCheckListBox::SaveStates(TIniLink& link) {
  const TIniStorage storage = link.StorageObject();
  if (objectName().isEmpty() || std::holds_alternative<std::monostate>(storage)) return;
  const std::string section = IniSectionOf(link);
  // Erasing first keeps a list that has become shorter from leaving old "Item" entries behind.
  IniEraseSection(storage, section);
  IniWriteInteger(storage, section, "Count", Count());
  for (int i = 0; i < Count(); ++i)
    IniWriteInteger(storage, section, "Item" + std::to_string(i), State(i));
}

void TAuxCheckListBox::LoadStates(TIniLink& link) {
  const TIniStorage storage = link.StorageObject();
  if (objectName().isEmpty() || std::holds_alternative<std::monostate>(storage)) return;
  const std::string section = IniSectionOf(link);
  // Only items present on both sides are restored: 5 saved and 3 in the list give 3. A negative
  // count restores nothing.
  const long long count =
      std::min<long long>(IniReadInteger(storage, section, "Count", 0), Count());
  for (int i = 0; i < count; ++i) {
    const long long state = IniReadInteger(storage, section, "Item" + std::to_string(i), 0);
    // A number outside the three states leaves the item as it is; a missing entry reads as 0,
    // unchecked.
    if (state < cbUnchecked || state > cbGrayed) continue;
    SetState(i, TCheckBoxState(state));
    // Stops at the first checked entry, as a later one would take the check away. With item 0
    // checked and 0, 1, 0 saved, unchecking item 0 is refused, then checking item 1 unchecks it.
    if (checkKind_ == ckRadioButtons && state == cbChecked) break;
  }
}

}  // namespace auxctrls
