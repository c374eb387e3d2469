/*
 * Runs the combo's selection, text, layout, keys and painting around a child edit and a list
 * window that exists only while dropped down. The edit holds the text and the focus, even with
 * dcsDropDownList, where it has no size and the combo paints its text. Keys come through
 * EditKeyDown before the edit handles them and EditKeyUp afterwards, when typed text is matched to
 * an entry. SetItemIndex ties index, text, image and MRU order together, and ItemsChanged brings
 * them back in line after the entries change. Layout runs in a fixed order: height, image
 * rectangle, then text rectangle.
 */
#include "flatcombo/customcombobox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <utility>

#include "flatcombo/access/flatcomboaccess.h"
#include "flatcombo/checkboxstrip.h"
#include "flatcombo/popupplacement.h"
#include "flatcombo/popupwindow.h"
#include "flatcombo/rowlayout.h"
#include "flatcombo/valueedit.h"
#include "look/drawtextflags.h"
#include "look/lfpainter.h"
#include "platform/style/color.h"
#include "platform/style/sysmetrics.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

// The sunken client edge around the combo.
constexpr int kEdge = 2;

int BorderHeight() { return sysmetrics::GetSystemMetrics(SM_CYBORDER); }

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && wintext::SameText(text.substr(0, prefix.size()), prefix);
}

}  // namespace

TbxfCustomComboBox::TbxfCustomComboBox(QWidget* parent)
    : QWidget(parent),
      edit_(new TValueEdit(*this)),
      popupWidth_(145),
      popupWindowFont_(font()),
      buttonWidth_(sysmetrics::GetSystemMetrics(SM_CXVSCROLL)) {
  InstallFlatComboAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(edit_);
  setAttribute(Qt::WA_OpaquePaintEvent);
  items_.OnChange = [this] { ItemsChanged(); };
  // textChanged also fires for texts set by the program, so OnChange runs for selections as well
  // as for typing, whenever the text differs.
  connect(edit_, &QLineEdit::textChanged, this, [this] {
    if (OnChange) OnChange();
  });
  resize(145, height());
  AdjustHeight();
}

// The edit goes while this is still a combo box: the focus it loses on its way out must not
// reach a combo box half destroyed.
TbxfCustomComboBox::~TbxfCustomComboBox() {
  // popup_ is null before the window is deleted, so anything called during its destruction already
  // sees the list as closed.
  delete std::exchange(popup_, nullptr);
  setFocusProxy(nullptr);
  delete edit_;
}

int TbxfCustomComboBox::FontHeight() const {
  return ComboHeight(QFontMetrics(font()).height(), BorderHeight());
}

QSize TbxfCustomComboBox::sizeHint() const { return {QWidget::sizeHint().width(), FontHeight()}; }

void TbxfCustomComboBox::AdjustHeight() {
  // setFixedHeight pins minimum and maximum alike, which is why SetResizeHeight has to lift both.
  if (!resizeHeight_) setFixedHeight(FontHeight());
  CalcImageRect();
  LayoutEdit();
}

// Fits the image into the height less 8, keeping its proportions and never enlarging it. A 16 x 16
// image in a combo 22 high gets h = 14, w = 14, top = 2, so the rectangle is {2, 2, 16, 16},
// counted from inside the edge.
void TbxfCustomComboBox::CalcImageRect() {
  const QSize size = ImageSize();
  if (size.isEmpty()) {
    imageRect_ = {};
    return;
  }
  const int h = std::min(size.height(), height() - 8);
  const int w = qRound(double(h) * size.width() / size.height());
  const int top = (height() - h) / 2 - 2;
  imageRect_ = {2, top, w + 2, top + h};
}

// Centres the text line and leaves room for the button and the image. With a border of 1, a font
// height of 13 and a combo 21 high, t = 8 + 13 - 6 = 15, Top = 2 and Bottom = 17. Left depends on
// imageRect_, so CalcImageRect must have run first.
void TbxfCustomComboBox::LayoutEdit() {
  const int t = 8 * BorderHeight() + QFontMetrics(font()).height() - 6;
  textRect_.Top = (height() - t - 6) / 2 + 2;
  textRect_.Bottom = textRect_.Top + t;
  textRect_.Right = width() - buttonWidth_ - 6;
  textRect_.Left = !images_.empty() && showImage_ ? imageRect_.Right + 2 : 2;
  if (style_ == dcsDropDownList) {
    if (multiLineText_) textRect_.Top = 2, textRect_.Bottom = height() - 4;
    edit_->setGeometry(0, 0, 0, 0);
  } else {
    // textRect_ is counted from inside the edge, the edit's geometry from the combo's corner,
    // hence the offset.
    edit_->setGeometry(textRect_.Offset(kEdge, kEdge).ToQRect());
  }
}

TRect TbxfCustomComboBox::ButtonRect() const {
  TRect r{0, 0, width() - 2 * kEdge, height() - 2 * kEdge};
  r.Left = r.Right - buttonWidth_;
  return r;
}

QSize TbxfCustomComboBox::ImageSize() const {
  return images_.empty() ? QSize() : images_.front().size();
}

TRect TbxfCustomComboBox::ScreenRect() const {
  return TRect::FromQRect(QRect(mapToGlobal(QPoint(0, 0)), size()));
}

// The index is set before the text, so an OnChange handler called from ShowEditText reads the new
// ItemIndex. With -1 the image lookup gives -1 too.
void TbxfCustomComboBox::SetItemIndex(int index) {
  if (index >= items_.Count() || index < -1) return;
  itemIndex_ = index;
  ShowEditText(index < 0 ? std::string() : items_.Text(index));
  if (DroppedDown() && index >= 0) mru_.Promote(index);
  selectedImageIndex_ = items_.ImageIndex(index);
  update();
}

std::string TbxfCustomComboBox::Text() const { return wintext::FromQt(edit_->text()); }

void TbxfCustomComboBox::SetText(std::string_view text) {
  const int index = items_.IndexOf(text);
  if (index >= 0) return SetItemIndex(index);
  SetItemIndex(-1);
  ShowEditText(std::string(text));
}

// Remember follows each text set here because EditKeyUp compares the text with LastText to tell
// whether a key changed it.
void TbxfCustomComboBox::ShowEditText(const std::string& text) {
  edit_->setText(wintext::ToQt(text));
  edit_->Remember();
  if (style_ == dcsDropDownList) update();
}

void TbxfCustomComboBox::SetStyle(TbxfComboBoxStyle style) {
  style_ = style;
  edit_->setReadOnly(style == dcsDropDownList);
  LayoutEdit();
  update();
}

void TbxfCustomComboBox::SetImages(std::vector<QImage> images) {
  images_ = std::move(images);
  CalcImageRect();
  LayoutEdit();
  update();
}

void TbxfCustomComboBox::SetShowImage(bool show) {
  showImage_ = show;
  LayoutEdit();
  update();
}

void TbxfCustomComboBox::SetMultiLineText(bool on) {
  multiLineText_ = on;
  LayoutEdit();
  update();
}

void TbxfCustomComboBox::SetCheckBoxStyle(int style) {
  checkBoxStyle_ = std::clamp(style, 0, CheckBoxStyleCount());
}

void TbxfCustomComboBox::SetMaxLength(int length) {
  if (length < 0) return;
  maxLength_ = length;
  // 32767 is QLineEdit's own default limit, so 0 restores it.
  edit_->setMaxLength(length > 0 ? length : 32767);
}

void TbxfCustomComboBox::SetColor(TColor color) {
  color_ = color;
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, ColorToQColor(color));
  edit_->setPalette(palette);
  update();
  if (popup_) popup_->update();
}

void TbxfCustomComboBox::SetPopupWidth(int width) {
  if (width < minPopupWidth_) return;
  popupWidth_ = width;
  // From here on resizeEvent no longer makes the list as wide as the combo.
  popupWidthSet_ = true;
}

void TbxfCustomComboBox::SetPopupHeight(int height) {
  if (height >= minPopupHeight_) popupHeight_ = height;
}

void TbxfCustomComboBox::SetPopupWindowFont(const QFont& font) {
  popupWindowFont_ = font;
  parentFont_ = false;
}

void TbxfCustomComboBox::SetParentFont(bool on) {
  parentFont_ = on;
  // An empty QFont clears the widget's own font settings, so it inherits its parent's again.
  if (on) setFont(QFont());
}

void TbxfCustomComboBox::SetResizeHeight(bool on) {
  resizeHeight_ = on;
  if (on) {
    // The height stays as it is until the caller sets another.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    return;
  }
  AdjustHeight();
  update();
}

void TbxfCustomComboBox::SetMinPopupWidth(int width) {
  if (width < 0) return;
  minPopupWidth_ = width;
  popupWidth_ = std::max(popupWidth_, width);
}

void TbxfCustomComboBox::SetMinPopupHeight(int height) {
  if (height < 0) return;
  minPopupHeight_ = height;
  popupHeight_ = std::max(popupHeight_, height);
}

void TbxfCustomComboBox::DropDown() {
  if (DroppedDown()) return;
  // The handler runs before the list window exists, so entries it adds or changes are there when
  // the list opens.
  if (OnDropDown) OnDropDown();
  edit_->setFocus();
  // The cut comes before RowOf and Count, since both row numbers below depend on the section's
  // final length.
  mru_.CutTo(mruListCount_);
  popup_ = new TPopupWindow(*this);
  const TRect place = PlacePopup(ScreenRect(), popupWidth_, popupHeight_, AvailableScreens());
  popupRect_ = place;
  popupWidth_ = place.Width();
  popupHeight_ = place.Height();
  const int mruRow = mru_.RowOf(itemIndex_);
  // The row is the MRU one if the entry has one; otherwise the entries follow the MRU rows, so
  // with 2 MRU rows entry 5 is row 7. No selection gives -1.
  popup_->Open(place, mruRow >= 0 ? mruRow : itemIndex_ < 0 ? -1 : mru_.Count() + itemIndex_);
  update();
}

void TbxfCustomComboBox::CloseUp() {
  if (!DroppedDown()) return;
  TPopupWindow* popup = popup_;
  // Cleared before hiding, so a CloseUp called again by the focus changes below returns at once.
  // deleteLater lets a call that came from the list window itself finish first.
  popup_ = nullptr;
  popupWidth_ = popup->width();
  popupWidthSet_ = true;
  popupHeight_ = popup->height();
  popup->hide();
  popup->deleteLater();
  std::string value = Text();
  if (OnCloseUp) {
    OnCloseUp(value);
    // A value changed by the handler only replaces the shown text; the item index stays.
    if (value != Text()) ShowEditText(value);
  }
  edit_->setFocus();
  buttonPressed_ = false;
  update();
}

void TbxfCustomComboBox::ButtonUp() {
  if (!buttonPressed_) return;
  buttonPressed_ = false;
  update();
}

// The selection is kept by position, not by text: the edit takes the text of the entry now at that
// index. An index past the end becomes -1 and the shown text stays.
void TbxfCustomComboBox::ItemsChanged() {
  if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
  if (itemIndex_ >= 0) {
    if (items_.Text(itemIndex_) != Text()) ShowEditText(items_.Text(itemIndex_));
    selectedImageIndex_ = items_.ImageIndex(itemIndex_);
  }
  mru_.DropEntriesFrom(items_.Count());
  update();
  if (popup_) popup_->Refill();
}

bool TbxfCustomComboBox::EditKeyDown(QKeyEvent* event) {
  const int key = event->key();
  // Arrow keys on the keypad carry KeypadModifier; without it they match the plain and Alt cases
  // below.
  const auto mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool alt = mods == Qt::AltModifier;
  // Tested before the list's keys, or Alt+Up and Alt+Down would move in an open list instead of
  // closing it.
  if (((key == Qt::Key_Down || key == Qt::Key_Up) && alt) ||
      (key == Qt::Key_F4 && mods == Qt::NoModifier)) {
    DroppedDown() ? CloseUp() : DropDown();
    return true;
  }
  if (key == Qt::Key_Escape && DroppedDown()) {
    CloseUp();
    return true;
  }
  if (DroppedDown()) {
    switch (key) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Up:
      case Qt::Key_Down:
        popup_->ListKey(key);
        return true;
      case Qt::Key_Space:
        // With an editable text, Space must reach the edit as a character, so it toggles a check
        // mark only in the list style.
        if (style_ == dcsDropDownList && mods == Qt::NoModifier) {
          popup_->ToggleRowCheck(popup_->CurrentRow());
          return true;
        }
        break;
    }
  } else if (key == Qt::Key_Down && mods == Qt::NoModifier) {
    // The key is consumed at either end of the entries as well, so the edit never sees it.
    if (itemIndex_ + 1 < items_.Count()) SetItemIndex(itemIndex_ + 1);
    return true;
  } else if (key == Qt::Key_Up && mods == Qt::NoModifier) {
    if (itemIndex_ > 0) SetItemIndex(itemIndex_ - 1);
    return true;
  }
  const QString typed = event->text();
  if (style_ == dcsDropDownList && !typed.isEmpty() && typed.front().isPrint()) {
    SelectFirstStartingWith(typed);
    return true;
  }
  return false;
}

// The search starts at the top each time, so typing the same letter again stays on the same entry.
void TbxfCustomComboBox::SelectFirstStartingWith(const QString& typed) {
  const std::string first = wintext::FromQt(typed.left(1));
  for (int i = 0; i < items_.Count(); ++i)
    if (StartsWithText(items_.Text(i), first)) return SelectRow(i);
}

void TbxfCustomComboBox::SelectRow(int index) {
  if (DroppedDown())
    popup_->SetCurrentRow(mru_.Count() + index);
  else
    SetItemIndex(index);
}

void TbxfCustomComboBox::EditKeyUp(QKeyEvent* event) {
  const int key = event->key();
  // Drops the selection of a completed tail and puts the cursor behind it, which accepts the
  // completion.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !DroppedDown()) edit_->end(false);
  if (style_ == dcsDropDown && Text() != edit_->LastText()) {
    if (autoSearch_) {
      SearchTyped(key);
    } else {
      const std::string text = Text();
      // Without AutoSearch only an exact match, letter case included, selects an entry, and the
      // typed text is left as it is.
      itemIndex_ = -1;
      for (int i = 0; i < items_.Count() && itemIndex_ < 0; ++i)
        if (items_.Text(i) == text) itemIndex_ = i;
      selectedImageIndex_ = items_.ImageIndex(itemIndex_);
      update();
    }
  }
  edit_->Remember();
}

void TbxfCustomComboBox::SearchTyped(int key) {
  std::string text = Text();
  // Backspace on a selected tail removes just the tail, and the search would complete it again. So
  // one more character goes: "Ar" + "ial" becomes "Ar", then "A", and the search runs on "A".
  if (key == Qt::Key_Backspace && edit_->LastSelectionLength() > 0 && !text.empty()) {
    text.erase(utf8::PrevChar(text, text.size()));  // the whole last character
    SetText(text);
  }
  int match = -1;
  for (int i = 0; i < items_.Count() && match < 0; ++i) {
    const std::string& entry = items_.Text(i);
    // After Delete only a whole entry matches, as a prefix match would put the deleted tail
    // straight back.
    if (key == Qt::Key_Delete ? entry == text : StartsWithText(entry, text)) match = i;
  }
  if (match < 0) {
    itemIndex_ = -1;
    selectedImageIndex_ = -1;
    update();
    return;
  }
  if (DroppedDown()) return popup_->SetCurrentRow(mru_.Count() + match);
  SetItemIndex(match);
  // The completed rest selected, counted in the edit's UTF-16 units.
  const qsizetype full = edit_->text().size(), typed = wintext::ToQt(text).size();
  // The negative length selects backwards and leaves the cursor before the tail: for "Ar" in
  // "Arial" it is setSelection(5, -3), cursor at 2, and the next letter replaces "ial".
  edit_->setSelection(static_cast<int>(full), static_cast<int>(typed - full));
}

void TbxfCustomComboBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TDC dc(painter);
  dc.DrawEdge({0, 0, width(), height()}, EDGE_SUNKEN, BF_RECT);
  // WA_OpaquePaintEvent means Qt clears nothing beforehand, so edge and fill together must cover
  // the whole widget.
  dc.FillRect({kEdge, kEdge, width() - kEdge, height() - kEdge}, isEnabled() ? color_ : clBtnFace);
  // From here on coordinates count from inside the edge, as ButtonRect, imageRect_ and textRect_
  // do.
  painter.translate(kEdge, kEdge);
  TlkPaintCanvas canvas(dc);
  const TlkPaintButtonState state = !isEnabled()     ? cxbsDisabled
                                    : buttonPressed_ ? cxbsPressed
                                                     : cxbsNormal;
  LookAndFeelPainter(lfStandard).PaintArrowButton(canvas, ButtonRect(), true, adDown, state);
  if (showImage_ && itemIndex_ >= 0 && selectedImageIndex_ >= 0 &&
      selectedImageIndex_ < static_cast<int>(images_.size()) && !imageRect_.IsEmpty()) {
    painter.drawImage(imageRect_.ToQRect(), images_[selectedImageIndex_]);
  }
  if (style_ != dcsDropDownList) return;
  const bool focused = (hasFocus() || edit_->hasFocus()) && !DroppedDown();
  TRect r = textRect_.Inflated(1, 1);
  r.Bottom -= 2;
  dc.FillRect(r, focused ? clHighlight : color_);
  const TColor textColor = focused ? clHighlightText : clWindowText;
  dc.SetFont(font());
  const std::string text = Text();
  if (multiLineText_) {
    TRect inner = r.Inflated(-2, -2);
    dc.DrawText(text, inner, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_END_ELLIPSIS,
                textColor);
  } else {
    TRect inner{textRect_.Left + 1, textRect_.Top + 1, textRect_.Right, textRect_.Bottom};
    dc.DrawText(text, inner, DT_SINGLELINE | DT_NOPREFIX, textColor);
  }
  if (focused) {
    QPen pen(Qt::DotLine);
    painter.setPen(pen);
    // drawRect with a thin pen reaches one pixel past the right and bottom, so the size is reduced
    // by one.
    painter.drawRect(r.ToQRect().adjusted(0, 0, -1, -1));
  }
}

void TbxfCustomComboBox::resizeEvent(QResizeEvent*) {
  if (!popupWidthSet_) popupWidth_ = std::max(width(), minPopupWidth_);
  CalcImageRect();
  LayoutEdit();
}

void TbxfCustomComboBox::mousePressEvent(QMouseEvent* event) {
  edit_->setFocus();
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint() - QPoint(kEdge, kEdge);
  const bool inButton = ButtonRect().Contains(at);
  if (!inButton && style_ != dcsDropDownList) return;
  if (inButton) {
    buttonPressed_ = true;
    // repaint draws the pressed button at once, before the list opens; update would wait for the
    // event loop.
    repaint();
  }
  DroppedDown() ? CloseUp() : DropDown();
}

void TbxfCustomComboBox::mouseReleaseEvent(QMouseEvent*) { ButtonUp(); }

void TbxfCustomComboBox::keyPressEvent(QKeyEvent* event) {
  if (!EditKeyDown(event)) QWidget::keyPressEvent(event);
}

void TbxfCustomComboBox::focusInEvent(QFocusEvent*) { update(); }

void TbxfCustomComboBox::focusOutEvent(QFocusEvent* event) {
  // A focus loss caused by a popup window does not close the list; any other loss does.
  if (event->reason() != Qt::PopupFocusReason) CloseUp();
  update();
}

void TbxfCustomComboBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    AdjustHeight();
    if (popup_) {
      // The list's font is set again because ListFont may be the combo's font that has just
      // changed.
      popup_->setFont(ListFont());
      popup_->Refill();
    }
  }
  if (event->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(event);
}
