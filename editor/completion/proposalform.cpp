/*
 * Implements the popup window: it filters the entries, tracks the selection, and paints either a
 * scrolling list or a hint. Matching goes through cached, case-folded keys, and the rows that
 * survive are kept as indices into the full item list. The scroll bar's value is the top row, so
 * selection and scrolling adjust each other through it. The display type decides border, title,
 * scroll bar, window flags and activation, and must be set before sizes are computed. While shown,
 * the form borrows caret state from the served editor and gives it back on hiding.
 */
#include "editor/completion/proposalform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "editor/control/codeedit.h"
#include "platform/style/textrows.h"
#include "platform/text/utf8clusters.h"
#include "platform/text/wintext.h"

namespace {

int HeightOf(const QFont& font) { return QFontMetrics(font).height(); }

}  // namespace

// Both references are replaced together, so they do not end up naming different editors.
TServedEditor& TServedEditor::operator=(TCustomCodeEdit* editor) {
  object_ = editor;
  editor_ = editor;
  return *this;
}

TCodeBaseCompletionProposalForm::TCodeBaseCompletionProposalForm()
    : QWidget(nullptr), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  ApplyWindowFlags();
  font_ = QApplication::font();
  titleFont_ = QApplication::font();
  titleFont_.setBold(true);
  // Dragging the bar must not take the keyboard focus from the form.
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->setMinimum(0);
  scrollBar_->setMaximum(0);
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { ScrollBarChanged(); });
  connect(scrollBar_, &QScrollBar::actionTriggered, this, [this] { ScrollBarScrolled(); });
  // Measured before resize(), which needs the row height.
  MeasureItemHeight();
  MeasureTitleHeight();
  resize(260, rowHeight_ * NbLinesInWindow + 2 * BorderWidth());
}

TCodeBaseCompletionProposalForm::~TCodeBaseCompletionProposalForm() = default;

void TCodeBaseCompletionProposalForm::ApplyWindowFlags() {
  // Changing the window flags hides a visible widget in Qt, so the state is noted first and the
  // form shown again.
  const bool shown = isVisible();
  // The hint types are never activated, so they take the window type of a tool tip.
  setWindowFlags((displayType_ == ctCode ? Qt::Tool : Qt::ToolTip) | Qt::FramelessWindowHint |
                 Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_ShowWithoutActivating, displayType_ != ctCode);
  if (shown) show();
}

int TCodeBaseCompletionProposalForm::BorderWidth() const {
  // The hint types have no outer border; PaintHint draws its lines inside the client area.
  if (displayType_ != ctCode) return 0;
  return resizeable_ ? kSizingFrame : 1;
}

int TCodeBaseCompletionProposalForm::ScrollBarWidth() const {
  return displayType_ == ctCode ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
}

QRect TCodeBaseCompletionProposalForm::ClientRect() const {
  const int b = BorderWidth();
  return rect().adjusted(b, b, -b, -b);
}

// ---- Lists and filtering ----

void TCodeBaseCompletionProposalForm::CopyItemsToShown() {
  // Resets the filter, so that row i shows item i.
  shownList_.resize(itemList_.size());
  for (size_t i = 0; i < itemList_.size(); ++i) shownList_[i] = static_cast<int>(i);
}

int TCodeBaseCompletionProposalForm::ShownToItemIndex(int row) const {
  if (!LimitToMatchedText) return row;
  // With filtering, rows outside the list give -1. If shownList_ is {2, 5}, row 1 gives 5 and row
  // 2 gives -1.
  if (row < 0 || row >= ShownCount()) return -1;
  return shownList_[static_cast<size_t>(row)];
}

void TCodeBaseCompletionProposalForm::SetInsertList(std::vector<std::string> items) {
  insertList_ = std::move(items);
  // -1 matches no flag combination, so the keys are rebuilt on next use.
  matchKeysFlags_ = -1;
}

// Case-insensitive ANSI comparison folds by the code page's letter cases, the ordinal one by
// ASCII's only.
std::string TCodeBaseCompletionProposalForm::FoldForMatching(std::string_view text) const {
  if (CaseSensitive) return std::string(text);
  return AnsiStrings ? wintext::LowerCase(text) : wintext::AsciiLowerCase(text);
}

const std::vector<std::string>& TCodeBaseCompletionProposalForm::MatchKeys() const {
  // The flags are public fields that change without notice, so the cache compares their packed
  // value: AnsiStrings with UseInsertList gives 1 + 8 = 9. A difference, or a list change,
  // rebuilds the keys.
  const int flags = (AnsiStrings ? 1 : 0) | (CaseSensitive ? 2 : 0) | (UsePrettyText ? 4 : 0) |
                    (UseInsertList ? 8 : 0);
  if (flags == matchKeysFlags_) return matchKeys_;
  // One key per item. An item without an insert text gets an empty key, which matches only empty
  // input.
  matchKeys_.assign(itemList_.size(), std::string());
  for (size_t i = 0; i < itemList_.size(); ++i) {
    if (UseInsertList)
      matchKeys_[i] = i < insertList_.size() ? FoldForMatching(insertList_[i]) : std::string();
    else
      matchKeys_[i] = FoldForMatching(UsePrettyText ? StripMarkup(itemList_[i]) : itemList_[i]);
  }
  matchKeysFlags_ = flags;
  return matchKeys_;
}

void TCodeBaseCompletionProposalForm::SetCurrentInput(const std::string& value) {
  currentInput_ = value;
  // Only the ctCode list is filtered; the hint types show their entries whatever the input is.
  if (displayType_ == ctCode) Filter();
}

void TCodeBaseCompletionProposalForm::Filter() {
  const std::vector<std::string>& keys = MatchKeys();
  const std::string input = FoldForMatching(currentInput_);
  // An entry matches when its text cut to the input's length equals the input.
  auto matches = [&](size_t i) { return keys[i].compare(0, input.size(), input) == 0; };
  if (LimitToMatchedText) {
    shownList_.clear();
    for (size_t i = 0; i < itemList_.size(); ++i)
      if (matches(i)) shownList_.push_back(static_cast<int>(i));
    LayoutScrollBar();
    // Set directly, because SetSelectedIndex ignores an unchanged index, although row 0 may now
    // stand for another item.
    selectedIndex_ = 0;
    scrollBar_->setValue(0);
    // Reports -1 if nothing matched.
    if (isVisible() && OnChange) OnChange(ShownToItemIndex(0));
  } else {
    // Without a match the selection goes to the first entry.
    int first = 0;
    for (size_t i = 0; i < itemList_.size(); ++i)
      if (matches(i)) {
        first = static_cast<int>(i);
        break;
      }
    SetSelectedIndex(first);
  }
  update();
}

void TCodeBaseCompletionProposalForm::SetItemList(std::vector<std::string> items) {
  itemList_ = std::move(items);
  matchKeysFlags_ = -1;
  CopyItemsToShown();
  // An index beyond the new list is pulled back before the filter and the scroll bar use it.
  if (selectedIndex_ >= ShownCount()) selectedIndex_ = 0;
  SetCurrentInput(currentInput_);
  scrollBar_->setValue(std::min(selectedIndex_, scrollBar_->maximum()));
}

void TCodeBaseCompletionProposalForm::DropLastInputChar() {
  std::string input = currentInput_;
  // Removes a whole character cluster, so that no partial UTF-8 sequence is left in the input.
  input.resize(utf8::PrevCluster(input, input.size()));
  SetCurrentInput(input);
}

// ---- Selection and scrolling ----

int TCodeBaseCompletionProposalForm::TopRow() const { return scrollBar_->value(); }

void TCodeBaseCompletionProposalForm::SetSelectedIndex(int value) {
  // Out of range values are ignored rather than clamped, so callers may pass -1 for an empty list
  // or a row past the end.
  if (value == selectedIndex_ || value < 0 || value >= ShownCount()) return;
  // Stored before the bar moves: setValue calls ScrollBarChanged, which would otherwise drag the
  // old selection into view.
  selectedIndex_ = value;
  // Scrolls just far enough. With 8 lines and top row 0, selecting 10 sets the top row to 3, so
  // rows 3 to 10 are visible.
  if (value < TopRow())
    scrollBar_->setValue(value);
  else if (value > TopRow() + NbLinesInWindow - 1)
    scrollBar_->setValue(value - NbLinesInWindow + 1);
  if (isVisible() && displayType_ == ctCode && OnChange) OnChange(ShownToItemIndex(value));
  update();
}

void TCodeBaseCompletionProposalForm::MoveSelection(int delta) {
  // Stops at both ends without wrapping.
  int target = delta <= 0 ? std::max(0, selectedIndex_ + delta)
                          : std::min(selectedIndex_ + delta, ShownCount() - 1);
  SetSelectedIndex(target);
}

void TCodeBaseCompletionProposalForm::LayoutScrollBar() {
  if (displayType_ != ctCode) return;
  const QRect client = ClientRect();
  const int width = ScrollBarWidth();
  // QRect::right() is the last pixel inside, hence the + 1. The bar starts below the title.
  scrollBar_->setGeometry(client.right() + 1 - width, client.top() + titleHeight_, width,
                          client.height() - titleHeight_);
  // The last top row that still fills the window: 20 entries with 8 lines give 12, which shows
  // rows 12 to 19.
  const int maximum = std::max(0, ShownCount() - NbLinesInWindow);
  scrollBar_->setMaximum(maximum);
  scrollBar_->setPageStep(maximum > 0 ? NbLinesInWindow : 0);
  scrollBar_->setEnabled(maximum > 0);
}

void TCodeBaseCompletionProposalForm::ScrollBarChanged() {
  // Keeps the selection inside the visible rows when the bar moves. With top row 5 and 8 lines, a
  // selection of 2 becomes 5 and one of 15 becomes 12. The new index is already visible, so the
  // bar is not moved back.
  if (selectedIndex_ < TopRow())
    SetSelectedIndex(TopRow());
  else if (selectedIndex_ > TopRow() + NbLinesInWindow - 1)
    SetSelectedIndex(TopRow() + NbLinesInWindow - 1);
  else
    update();
}

void TCodeBaseCompletionProposalForm::ScrollBarScrolled() {
  // Connected to actionTriggered, which reports actions on the bar and not setValue calls, so
  // scrolling by code does not move the focus.
  if (!ServedEditor) return;
  ServedEditor->SetFocus();
  ServedEditor->SetAlwaysShowCaret(false);
  ServedEditor->SetAlwaysShowCaret(true);
}

// ---- Sizes ----

void TCodeBaseCompletionProposalForm::MeasureItemHeight() {
  entryFontHeight_ = HeightOf(font_);
  // An explicit item height wins over the font. entryFontHeight_ is kept apart because painting
  // centres the text in the row with it.
  rowHeight_ = itemHeight_ > 0 ? itemHeight_ : TextRowHeight(font_);
}

void TCodeBaseCompletionProposalForm::MeasureTitleHeight() {
  titleTextHeight_ = HeightOf(titleFont_);
  // Zero for hints and empty titles, so layout and painting can subtract it without a test.
  titleHeight_ = displayType_ == ctCode && !title_.empty() ? titleTextHeight_ + 4 : 0;
}

void TCodeBaseCompletionProposalForm::SetItemHeight(int value) {
  if (value == itemHeight_) return;
  itemHeight_ = value;
  MeasureItemHeight();
}

void TCodeBaseCompletionProposalForm::SetEntryFont(const QFont& font) {
  font_ = font;
  MeasureItemHeight();
  update();
}

void TCodeBaseCompletionProposalForm::SetTitleFont(const QFont& font) {
  titleFont_ = font;
  MeasureTitleHeight();
  update();
}

void TCodeBaseCompletionProposalForm::SetTitle(const std::string& title) {
  title_ = title;
  MeasureTitleHeight();
  LayoutScrollBar();
  update();
}

void TCodeBaseCompletionProposalForm::SetResizeable(bool value) {
  resizeable_ = value;
  LayoutScrollBar();
  update();
}

void TCodeBaseCompletionProposalForm::SetDisplayType(TCodeCompletionType type) {
  // Returning early avoids resetting the window flags, which would hide and show an open popup.
  if (type == displayType_) return;
  displayType_ = type;
  ApplyWindowFlags();
  MeasureTitleHeight();
}

void TCodeBaseCompletionProposalForm::SetDefaultType(TCodeCompletionType type) {
  defaultType_ = type;
  displayType_ = type;
  ApplyWindowFlags();
  MeasureTitleHeight();
}

void TCodeBaseCompletionProposalForm::CanResize(int& width, int& height) {
  if (displayType_ != ctCode) return;
  const int frame = 2 * BorderWidth();
  // Snaps to whole rows, at least one. With rows of 16, no title and a frame of 2, a height of 100
  // gives 98 / 16 = 6 rows and is corrected to 98.
  int rows = rowHeight_ > 0 ? std::max(1, (height - titleHeight_ - frame) / rowHeight_) : 0;
  NbLinesInWindow = rows;
  height = rows * rowHeight_ + titleHeight_ + frame;
  width = std::max(width, frame + ScrollBarWidth());
}

void TCodeBaseCompletionProposalForm::resizeEvent(QResizeEvent*) {
  // The row count follows the actual size, whether PlacePopup or the user's drag set it; the
  // scroll bar limits then depend on the new count.
  if (rowHeight_ > 0 && displayType_ == ctCode)
    NbLinesInWindow = (ClientRect().height() - titleHeight_) / rowHeight_;
  LayoutScrollBar();
  update();
}

// ---- Painting ----

void TCodeBaseCompletionProposalForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintBorder(painter);
  // Moves the origin inside the border, so the painting methods below work in client coordinates
  // from 0.
  painter.translate(ClientRect().topLeft());
  if (displayType_ == ctCode)
    PaintCode(painter);
  else
    PaintHint(painter);
}

void TCodeBaseCompletionProposalForm::PaintBorder(QPainter& painter) {
  const int b = BorderWidth();
  if (b == 0) return;
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.color(QPalette::Button));
  // Lines are drawn on the pixels they name, so the last column and row are at width - 1 and
  // height - 1.
  const QRect outer = rect().adjusted(0, 0, -1, -1);
  painter.setPen(pal.color(QPalette::Light));
  painter.drawLine(outer.topLeft(), outer.topRight());
  painter.drawLine(outer.topLeft(), outer.bottomLeft());
  painter.setPen(pal.color(QPalette::Shadow));
  painter.drawLine(outer.bottomLeft(), outer.bottomRight());
  painter.drawLine(outer.topRight(), outer.bottomRight());
}

void TCodeBaseCompletionProposalForm::PaintRow(QPainter& painter, int entry, const QRect& rowRect,
                                               const QRect& textRect, bool selected, bool markup,
                                               std::string_view text) {
  if (OnPaintItem) {
    bool customDraw = false;
    // The handler gets the item index, not the row, and may set customDraw to replace the default
    // text. The row background is already painted by then.
    OnPaintItem(ShownToItemIndex(entry), painter, rowRect, customDraw);
    if (customDraw) return;
  }
  TMarkupCanvas canvas{&painter, painter.device(), font_,
                       ColorToQColor(selected ? ClSelectedText : clWindowText)};
  if (markup)
    DrawMarkup(canvas, textRect, text, images_, displayType_ == ctCode ? &columns_ : nullptr,
               selected);
  else {
    painter.setFont(font_);
    painter.setPen(canvas.Color);
    // drawText takes the baseline, so the ascent is added to the top of the row.
    painter.drawText(textRect.left(), textRect.top() + QFontMetrics(font_, this).ascent(),
                     wintext::ToQt(text));
  }
}

void TCodeBaseCompletionProposalForm::PaintCode(QPainter& painter) {
  const QRect client = ClientRect();
  const int listWidth = client.width() - ScrollBarWidth();
  const int listHeight = client.height() - titleHeight_;
  // Saved because the shift below the title and the clip to the list must not affect the title,
  // which is painted last.
  painter.save();
  painter.translate(0, titleHeight_);
  painter.setClipRect(0, 0, listWidth, listHeight);
  painter.fillRect(0, 0, listWidth, listHeight, ColorToQColor(ClBackground));
  painter.setPen(ColorToQColor(clBtnFace));
  painter.drawRect(0, 0, listWidth - 1, client.height() - 1);
  const int rows = std::min(NbLinesInWindow, ShownCount());
  for (int r = 0; r < rows; ++r) {
    const int entry = r + TopRow();
    // Near the end of the list fewer entries may remain than the window has lines.
    if (entry >= ShownCount()) break;
    const bool selected = entry == selectedIndex_;
    const QRect rowRect(0, r * rowHeight_, listWidth, rowHeight_);
    if (selected) painter.fillRect(rowRect, ColorToQColor(ClSelect));
    // Markup text is centred by hand: a row of 20 with a font height of 16 starts 2 pixels down.
    // Plain text starts at the top of the row.
    const QRect textRect =
        UsePrettyText ? QRect(QPoint(Margin, r * rowHeight_ + (rowHeight_ - entryFontHeight_) / 2),
                              QPoint(listWidth - 1, (r + 1) * rowHeight_ - 1))
                      : QRect(Margin, r * rowHeight_, listWidth - Margin, rowHeight_);
    PaintRow(painter, entry, rowRect, textRect, selected, UsePrettyText, ShownText(entry));
  }
  painter.restore();
  if (title_.empty()) return;
  const QRect band(0, 0, client.width(), titleHeight_);
  painter.fillRect(band, ColorToQColor(ClTitleBackground));
  painter.setPen(ColorToQColor(clBtnShadow));
  painter.drawLine(0, titleHeight_ - 1, client.width(), titleHeight_ - 1);
  painter.setFont(titleFont_);
  painter.setPen(ColorToQColor(clBtnText));
  const QString title = wintext::ToQt(title_);
  QFontMetrics metrics(titleFont_, this);
  int x = 2;
  // A title wider than the window would give a negative offset, so it starts at 2 instead.
  if (TitleIsCentered) x = std::max(2, (client.width() - metrics.horizontalAdvance(title)) / 2);
  painter.drawText(x, 1 + metrics.ascent(), title);
}

void TCodeBaseCompletionProposalForm::PaintHint(QPainter& painter) {
  const QRect client = ClientRect();
  const QRect area(0, 0, client.width(), client.height());
  painter.fillRect(area, ColorToQColor(ClBackground));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, 0, area.right(), 0);
  painter.drawLine(0, 0, 0, area.bottom());
  painter.setPen(palette().color(QPalette::Shadow));
  painter.drawLine(0, area.bottom(), area.right(), area.bottom());
  painter.drawLine(area.right(), 0, area.right(), area.bottom());
  // Hints have no scrolling or selection, so the shown rows are all painted; PlacePopup sizes the
  // window for them.
  for (int c = 0; c < ShownCount(); ++c) {
    const QRect rowRect(0, c * rowHeight_ + Margin, client.width(), rowHeight_);
    const QRect textRect(
        QPoint(Margin + 1, c * rowHeight_ + Margin + (rowHeight_ - entryFontHeight_) / 2),
        QPoint(client.width() - 2, (c + 1) * rowHeight_ + Margin - 1));
    // Only ctParams emphasises the current parameter; ctHint text is drawn with the markup it
    // brings.
    const std::string text =
        displayType_ == ctParams ? BoldParameter(ShownText(c), CurrentIndex) : ShownText(c);
    PaintRow(painter, c, rowRect, textRect, false, true, text);
  }
}

// ---- Mouse ----

bool TCodeBaseCompletionProposalForm::InSizingZone(const QPoint& pos) const {
  if (displayType_ != ctCode || !resizeable_) return false;
  const int b = BorderWidth();
  // Only the right and bottom edges resize, so the top left corner stays in place.
  return pos.x() >= width() - b || pos.y() >= height() - b;
}

void TCodeBaseCompletionProposalForm::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (InSizingZone(pos)) {
    sizing_ = true;
    // Kept in screen coordinates together with the starting size, so each move is measured from
    // the press and rounding to rows does not add up.
    sizingStart_ = event->globalPosition().toPoint();
    sizingStartSize_ = size();
    return;
  }
  if (rowHeight_ <= 0 || displayType_ != ctCode) return;
  // Removes border and title to get the list position. A click below the last entry yields a row
  // that SetSelectedIndex ignores.
  const int y = pos.y() - ClientRect().top() - titleHeight_;
  SetSelectedIndex(y / rowHeight_ + TopRow());
}

void TCodeBaseCompletionProposalForm::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  setCursor(sizing_ || InSizingZone(pos) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
  if (!sizing_) return;
  const QPoint moved = event->globalPosition().toPoint() - sizingStart_;
  int w = sizingStartSize_.width() + moved.x(), h = sizingStartSize_.height() + moved.y();
  // Corrects both values before they are applied, so the window grows and shrinks by whole rows.
  CanResize(w, h);
  resize(w, h);
}

void TCodeBaseCompletionProposalForm::mouseReleaseEvent(QMouseEvent*) { sizing_ = false; }

void TCodeBaseCompletionProposalForm::mouseDoubleClickEvent(QMouseEvent* event) {
  if (InSizingZone(event->position().toPoint())) return;
  if (OnDblClick) OnDblClick();
}

void TCodeBaseCompletionProposalForm::wheelEvent(QWheelEvent* event) {
  int lines = (event->modifiers() & Qt::ControlModifier) ? NbLinesInWindow
                                                         : QApplication::wheelScrollLines();
  // A step is at most one window of lines; a negative system setting is treated the same way.
  if (lines < 0 || lines > NbLinesInWindow) lines = NbLinesInWindow;
  // A wheel notch is 120 units, but fine devices send less. Three events of 50 add up to 150,
  // which moves one notch and carries 30 over.
  WheelRemainder += event->angleDelta().y();
  const int notches = WheelRemainder / 120;
  WheelRemainder %= 120;
  event->accept();
  if (notches == 0 || ShownCount() == 0) return;
  // A positive delta means scrolling up, towards lower indices, hence the minus.
  SetSelectedIndex(std::clamp(selectedIndex_ - notches * lines, 0, ShownCount() - 1));
}

// ---- Showing ----

void TCodeBaseCompletionProposalForm::Activate() {
  show();
  // Hints stop here: they stay visible without taking activation or focus from the editor.
  if (displayType_ != ctCode) return;
  activateWindow();
  setFocus();
  if (ServedEditor) ServedEditor->AddFocusControl(this);
}

void TCodeBaseCompletionProposalForm::Deactivate() {
  // Read before hide(), because a hidden window is no longer the active one.
  const bool hadActivation = isActiveWindow();
  if (displayType_ == ctCode && ServedEditor) ServedEditor->RemoveFocusControl(this);
  hide();
  // The activation goes back to the editor's window, not to whatever the system picks.
  if (hadActivation && ServedEditor) ServedEditor->window()->activateWindow();
}

void TCodeBaseCompletionProposalForm::showEvent(QShowEvent*) {
  if (ServedEditor) {
    // show() runs this before activateWindow in Activate, so hasFocus() still tells whether the
    // editor had the keyboard. The caret then stays visible while the popup holds the focus.
    savedAlwaysShowCaret_ = ServedEditor->AlwaysShowCaret();
    ServedEditor->SetAlwaysShowCaret(ServedEditor->hasFocus());
  }
  if (OnShow) OnShow();
}

void TCodeBaseCompletionProposalForm::hideEvent(QHideEvent*) {
  // Gives back what showEvent saved, so ServedEditor must not change to another editor while the
  // popup is visible.
  if (ServedEditor) ServedEditor->SetAlwaysShowCaret(savedAlwaysShowCaret_);
  sizing_ = false;
  if (OnClose) OnClose();
}

bool TCodeBaseCompletionProposalForm::event(QEvent* event) {
  // A null active window means that the whole program lost the activation, and the popup then
  // stays open. Dragging the size does not close it either.
  if (event->type() == QEvent::WindowDeactivate && isVisible() && displayType_ == ctCode &&
      !sizing_ && QApplication::activeWindow() != nullptr) {
    // Another window of the program took the activation: the popup closes.
    Deactivate();
  }
  return QWidget::event(event);
}
