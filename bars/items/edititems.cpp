/*
 * Manages the text, drop-down and entries of items the user types in or chooses from. The stored
 * text is separate from that of a hosted editor: GetCurText and SetCurText work on the editor
 * while a link is active and on the stored text otherwise. A combo's window must have its size
 * before the base DropDown places and shows it, so the string-list combo prepares its list first.
 * In that combo the text and the chosen index follow each other through SetText and SetItemIndex.
 */
#include "bars/items/edititems.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <numeric>

#include "bars/controls/dropdownlist.h"

#include "bars/items/itemnames.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "look/dc.h"
#include "look/drawtextflags.h"
#include "platform/style/sysmetrics.h"
#include "platform/style/textrows.h"
#include "platform/text/wintext.h"

// Change runs between two repaints, so what its handler alters is repainted too. While loading,
// the text is stored but OnChange stays silent.
void TbxBarWindowItem::SetText(const std::string& value) {
  if (value == text_) return;
  text_ = value;
  RepaintLinks();
  Change();
  RepaintLinks();
}

void TbxBarWindowItem::Change() {
  if (!IsLoading() && OnChange) OnChange(*this);
}

void TbxBarWindowItem::CurChange() {
  if (OnCurChange) OnCurChange(*this);
}

void TbxBarWindowItem::DoEnter() {
  if (OnEnter) OnEnter(*this);
}

void TbxBarWindowItem::DoExit() {
  if (OnExit) OnExit(*this);
}

void TbxBarWindowItem::KeyDown(TKeyCode& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(*this, key, shift);
}

void TbxBarWindowItem::KeyUp(TKeyCode& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(*this, key, shift);
}

void TbxBarWindowItem::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(*this, key);
}

TbxHostedEditor* TbxBarWindowItem::ActiveEditor() const {
  TbxBarItemLink* link = GetActiveLink();
  // GetActiveLink returns only links that have a control, so Control() needs no null check.
  return link ? link->Control()->Editor() : nullptr;
}

std::string TbxBarWindowItem::GetCurText() const {
  if (!GetActiveLink()) return text_;
  TbxHostedEditor* editor = ActiveEditor();
  if (!editor) return {};
  std::string text = editor->Text();
  // The limit applies to what is returned, not to the editor: with a limit of 5, "abcdefg" comes
  // back as "abcde" and the editor keeps its text.
  if (TextLimit() > 0 && static_cast<int>(text.size()) > TextLimit()) text.resize(TextLimit());
  return text;
}

void TbxBarWindowItem::SetCurText(const std::string& value) {
  if (!GetActiveLink()) {
    SetText(value);
    return;
  }
  if (TbxHostedEditor* editor = ActiveEditor()) editor->SetText(value);
}

// Links without a control, and controls in menus, are passed over. The control is selected in its
// bar before it is executed, and the search ends with the first match.
void TbxBarWindowItem::FocusEditor(bool visibleOnly) {
  for (int i = 0; i < GetLinkCount(); ++i) {
    TbxBarItemControl* control = GetLink(i)->Control();
    if (!control || !control->IsWindowControl() || !control->Parent().IsToolbar()) continue;
    if (visibleOnly && !control->Parent().EditorParent()->isVisible()) continue;
    control->Parent().SelectItemControl(control);
    control->ExecuteByKey(false);
    return;
  }
}

void TbxBarEdit::SetWidth(int value) {
  // Clamped before the comparison, so a too small value set on an item already at its minimum
  // width causes no new layout.
  value = ClampEditItemWidth(value);
  if (value == width_) return;
  width_ = value;
  if (!IsLoading()) NotifyControls(&TbxBarItemControl::UpdateBar, udWidth);
}

void TbxBarEdit::SetShowCaption(bool value) {
  if (value == showCaption_) return;
  showCaption_ = value;
  if (!IsLoading()) RelayoutLinks();
}

bool TbxBarEdit::CanUseAccelerator(const TbxBarItemLink& link) const {
  if (!Enabled()) return false;
  return !link.GetLinks().Owner().Bar || showCaption_;
}

TBarPoint PlaceDropDown(TBarPoint p, TBarSize dropDown, TBarSize link, bool beside,
                        const TRect& work) {
  const int w = dropDown.Width, h = dropDown.Height;
  // The point is the link's right edge. With a work area from 0 to 1000, X 900, a link 100 wide
  // and a drop-down 200 wide, 100 pixels are free on the right and 800 on the left, so X becomes
  // 600 and the drop-down ends at the link's left edge, 800. Without more room on the left it
  // stays on the right. Vertically it only shifts up.
  if (beside) {
    if (p.X + w > work.Right && work.Right - p.X < p.X - link.Width - work.Left)
      p.X = p.X - w - link.Width;
    if (p.Y + h > work.Bottom) p.Y = work.Bottom - h;
  } else {
    // Here the point is the link's bottom edge, so the roles swap: X only shifts, while Y flips
    // above the link if there is more room there. With a bottom of 1000, Y 950, link height 20 and
    // drop-down height 100, Y becomes 830.
    if (p.X + w > work.Right) p.X = work.Right - w;
    if (p.Y + h > work.Bottom && work.Bottom - p.Y < p.Y - link.Height - work.Top)
      p.Y = p.Y - (link.Height + h);
  }
  // Comes last so that a drop-down larger than the work area keeps its top left corner visible and
  // runs over the right or bottom edge instead.
  p.X = std::max(p.X, work.Left);
  p.Y = std::max(p.Y, work.Top);
  return p;
}

// Tab, Enter and Escape are kept from the drop-down by default; the handler gets that answer by
// reference and has the last word.
bool TCustombxBarCombo::CheckKeyForDropDownWindow(TKeyCode key, TShiftState shift) const {
  bool result = key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE;
  if (OnCheckKeyForDropDownWindow) OnCheckKeyForDropDownWindow(key, shift, result);
  return result;
}

QWidget* TCustombxBarCombo::GetDropDownWindow() {
  return OnGetDropDownWindow ? OnGetDropDownWindow(*this) : nullptr;
}

void TCustombxBarCombo::DropDown(const TbxDropDownRequest& request) {
  // Called before the window is looked up, so a handler can still set up the window that
  // OnGetDropDownWindow returns.
  if (OnDropDown) OnDropDown(*this);
  QWidget* window = GetDropDownWindow();
  if (!window) return;
  QScreen* screen = QGuiApplication::screenAt(request.Pos);
  // No screen contains a point that lies outside all monitors; the primary screen's work area
  // serves then.
  if (!screen) screen = QGuiApplication::primaryScreen();
  const TRect work = TRect::FromQRect(screen->availableGeometry());
  const TBarPoint place =
      PlaceDropDown({request.Pos.x(), request.Pos.y()}, {window->width(), window->height()},
                    request.Link, request.Beside, work);
  window->move(place.X, place.Y);
  window->show();
  window->raise();
}

void TCustombxBarCombo::CloseUp() {
  if (QWidget* window = GetDropDownWindow()) window->hide();
  if (OnCloseUp) OnCloseUp(*this);
}

TbxBarCustomCombo::TbxBarCustomCombo(QObject* owner)
    : TCustombxBarCombo(owner), listBox_(std::make_unique<TbxBarDropDownListBox>(*this)) {}

// Defined here, where the list box type is complete, because unique_ptr cannot delete a type that
// is only declared.
TbxBarCustomCombo::~TbxBarCustomCombo() = default;

// A window supplied by OnGetDropDownWindow takes precedence over the built-in list.
QWidget* TbxBarCustomCombo::GetDropDownWindow() {
  QWidget* window = TCustombxBarCombo::GetDropDownWindow();
  return window ? window : listBox_.get();
}

int TbxBarCustomCombo::MeasureItem(const QFont& font) const {
  return ItemHeight > 0 ? ItemHeight : TextRowHeight(font);
}

// An index outside the entries draws the item's text instead. The background colour goes unused,
// since the caller has already filled the rectangle. DT_NOPREFIX makes an ampersand in an entry
// show as itself.
void TbxBarCustomCombo::DrawItem(TDC& dc, const TRect& rect, int index, TColor, TColor text) const {
  const bool entry = index >= 0 && index < static_cast<int>(items_.size());
  TRect place{rect.Left + 2, rect.Top, rect.Right, rect.Bottom};
  dc.DrawText(entry ? items_[index] : Text(), place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
              text);
}

// The list takes the entries and its size before it shows.
void TbxBarCustomCombo::DropDown(const TbxDropDownRequest& request) {
  // Only the built-in list is filled and sized here; a window from the handler comes with its own
  // contents.
  if (GetDropDownWindow() == listBox_.get()) {
    const int count = static_cast<int>(items_.size());
    std::vector<int> widths;
    for (int i = 0; i < count; ++i)
      widths.push_back(MeasureItemWidth(i, listBox_->TextWidth(items_[i])));
    const int rows = std::min(count, DropDownCount);
    listBox_->Prepare(
        items_,
        GetDropDownWidth(request.EditPartWidth, widths, sysmetrics::GetSystemMetrics(SM_CXVSCROLL)),
        rows);
  }
  TCustombxBarCombo::DropDown(request);
  // Opened by a press on the button that is still held: the list drags on from there.
  listBox_->Tracking = QGuiApplication::mouseButtons() & Qt::LeftButton;
}

void TbxBarCustomCombo::CloseUp() {
  TCustombxBarCombo::CloseUp();
  listBox_->Tracking = false;
}

// Without modifiers, only Page Up, Page Down, Up and Down go to the list; other keys stay with the
// editor, so the user can type on while it is open.
bool TbxBarCustomCombo::CheckKeyForDropDownWindow(TKeyCode key, TShiftState shift) const {
  if (shift & (ssShift | ssCtrl | ssAlt)) return false;
  return key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN;
}

int TbxBarCustomCombo::IndexOf(const std::string& text) const {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i)
    if (wintext::SameText(items_[i], text)) return i;
  return -1;
}

void TbxBarCustomCombo::SetItems(std::vector<std::string> items, std::vector<int> objects) {
  items_ = std::move(items);
  objects_ = std::move(objects);
  // Pads missing values with 0 and drops surplus ones. This must precede SortItems, which reads a
  // value for each entry.
  objects_.resize(items_.size(), 0);
  if (sorted_) SortItems();
  // An index past the new end is given up through SetItemIndex, which clears the text along with
  // it.
  if (itemIndex_ >= static_cast<int>(items_.size()))
    SetItemIndex(-1);
  else
    RepaintLinks();
}

void TbxBarCustomCombo::SetItemIndex(int value) {
  if (value == itemIndex_) return;
  itemIndex_ = value < 0 || value >= static_cast<int>(items_.size()) ? -1 : value;
  const std::string text = itemIndex_ < 0 ? std::string() : items_[itemIndex_];
  // Entries may repeat: with "Red" at 0 and 3, going from 0 to 3 leaves the text alone, so SetText
  // would return early. The change is then reported here.
  if (text != Text()) {
    SetText(text);
  } else {
    RepaintLinks();
    Change();
    RepaintLinks();
  }
}

void TbxBarCustomCombo::SetText(const std::string& value) {
  // The index is kept if its entry already has this text. Otherwise choosing the second of two
  // equal entries would jump back to the first, which is what IndexOf finds. Text that matches no
  // entry gives -1.
  if (itemIndex_ < 0 || itemIndex_ >= static_cast<int>(items_.size()) ||
      items_[itemIndex_] != value)
    itemIndex_ = IndexOf(value);
  TCustombxBarCombo::SetText(value);
}

void TbxBarCustomCombo::SetSorted(bool value) {
  if (value == sorted_) return;
  sorted_ = value;
  if (sorted_) SortItems();
  // Sorting moves the entries, so the old index may point at another one; it is found again from
  // the text. Turning sorting off leaves the entries in their sorted order.
  itemIndex_ = IndexOf(Text());
}

void TbxBarCustomCombo::SortItems() {
  // Sorts positions rather than the entries, so that the values can follow: entries b, a with
  // values 1, 2 give the order 1, 0 and end as a, b with 2, 1. Equal entries keep their order.
  std::vector<size_t> order(items_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
    return wintext::CompareText(items_[a], items_[b]) < 0;
  });
  std::vector<std::string> items;
  std::vector<int> objects;
  for (size_t i : order) {
    items.push_back(std::move(items_[i]));
    objects.push_back(objects_[i]);
  }
  items_ = std::move(items);
  objects_ = std::move(objects);
}

int TbxBarCustomCombo::ItemObject(int index) const {
  return index >= 0 && index < static_cast<int>(objects_.size()) ? objects_[index] : 0;
}

void TbxBarCustomCombo::SetItemObject(int index, int value) {
  if (index >= 0 && index < static_cast<int>(objects_.size())) objects_[index] = value;
}

// An entry replaces the best one only by sharing a longer prefix, so the earliest wins a tie. For
// "arial b" among "Arial" and "Arial Black", the first matches 5 characters, then the second
// extends that to all 7 and is returned at once. No common first character gives -1.
int TbxBarCustomCombo::FindNearestItemIndex(const std::string& text) const {
  if (text.empty()) return -1;
  const std::string wanted = wintext::UpperCase(text);
  int result = -1;
  size_t matched = 0;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const std::string entry = wintext::UpperCase(items_[i]);
    if (entry.compare(0, matched, wanted, 0, matched) != 0 || entry.size() < matched) continue;
    size_t length = matched;
    while (length < entry.size() && length < wanted.size() && entry[length] == wanted[length]) {
      ++length;
      matched = length;
      result = i;
    }
    if (matched == wanted.size()) return i;
  }
  return result;
}

int TbxBarCustomCombo::GetDropDownWidth(int editPartWidth, const std::vector<int>& entryWidths,
                                        int scrollBarWidth) const {
  const bool scrolls = static_cast<int>(items_.size()) > DropDownCount;
  int width = DropDownWidth;
  if (width <= 0) {
    // The scroll bar is taken off here because it is added back at the end. With an edit part of
    // 100, a scroll bar of 17 and narrow entries, 83 + 4 + 17 gives 104; an entry 90 wide makes it
    // 111.
    width = editPartWidth - (scrolls ? scrollBarWidth : 0);
    for (int entry : entryWidths) width = std::max(width, entry);
  }
  return width + 4 + (scrolls ? scrollBarWidth : 0);
}
