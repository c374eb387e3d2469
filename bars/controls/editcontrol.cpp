/*
 * Hosts a line editor inside a bar item and keeps the two texts in step. Construction creates the
 * editor and loads the item's text; typing is reported to the item as a current change, and Enter
 * or Tab writes the text back. Painting draws the caption and frame, hands the remaining rectangle
 * to the editor and paints the value itself when the control is unfocused or disabled.
 */
#include "bars/controls/editcontrol.h"

#include <QKeyEvent>

#include "bars/items/edititems.h"
#include "bars/items/itemnames.h"
#include "bars/model/link.h"
#include "look/drawtextflags.h"

// Inside this constructor the call runs this class's CreateEditWindow, even if a derived control
// overrides it.
TbxBarEditControl::TbxBarEditControl(TbxBarItemLink& link) : TbxBarWinControl(link) {
  CreateEditWindow();
}

// The cast is unchecked: the item must exist and be a TbxBarEdit.
TbxBarEdit& TbxBarEditControl::EditItem() const { return static_cast<TbxBarEdit&>(*Item()); }

void TbxBarEditControl::CreateEditWindow() {
  auto* editor = new QLineEdit(Parent().EditorParent());
  editor->hide();
  editor->setFrame(false);
  editor->setText(QString());
  SetEditWindow(editor);
  SetEditText(EditItem().Text());
  // Qt cuts longer text to the limit, so a limit of 4 turns "abcdef" into "abcd". Connecting
  // afterwards keeps this and the initial load from counting as edits. Zero leaves Qt's own limit.
  if (EditItem().MaxLength() > 0) editor->setMaxLength(EditItem().MaxLength());
  connect(editor, &QLineEdit::textChanged, this, [this] {
    if (!SettingText()) EditTextChanged();
  });
  TbxBarWinControl::CreateEditWindow();
}

void TbxBarEditControl::EditTextChanged() { WindowItem().CurChange(); }

bool TbxBarEditControl::ShowsCaptionPart() const {
  return Parent().IsMenu() || EditItem().ShowCaption();
}

int TbxBarEditControl::CaptionPartWidth() const {
  if (!ShowsCaptionPart()) return 0;
  return GetPainter().GetEditCaptionWidth(*this, CaptionWidth());
}

void TbxBarEditControl::ControlPress(bool byMouse) {
  // The base press may destroy this control, so the guard is tested before any member is read.
  QPointer<TbxBarEditControl> self(this);
  TbxBarWinControl::ControlPress(byMouse);
  if (self && Focused() && EditWindow()) EditWindow()->selectAll();
}

bool TbxBarEditControl::IsHighlighted() const { return IsSelected() && !IsCustomizing(); }

int TbxBarEditControl::GetHeight() const {
  const int height = Parent().EditHeight();
  return ShowsCaptionPart() ? std::max(height, Parent().TextHeight()) : height;
}

// The link's width covers the edit area alone: a caption part of 40 and a link width of 100 give
// 140.
int TbxBarEditControl::GetWidth() const { return CaptionPartWidth() + Link().Width(); }

void TbxBarEditControl::SetFocused(bool value) {
  if (value && EditWindow()) EditWindow()->setReadOnly(EditItem().ReadOnly || HidesEditor());
  TbxBarWinControl::SetFocused(value);
}

bool TbxBarEditControl::EditEvent(QEvent& event) {
  if (event.type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (enter || key.key() == Qt::Key_Tab) {
      QPointer<TbxBarEditControl> self(this);
      if (enter) Link().GetOriginalLink()->BringToTopInRecentList(true);
      WindowItem().SetText(GetEditText());
      // Setting the item's text can destroy the control or hide its editor; the key then counts as
      // handled and the base class is not called.
      if (!self || !EditWindow() || !EditWindow()->isVisible()) return true;
    }
  }
  return TbxBarWinControl::EditEvent(event);
}

std::string TbxBarEditControl::ValueText() const { return WindowItem().Text(); }

void TbxBarEditControl::DrawValue(TDC& dc, const TRect& rect) const {
  const TbxCaptionColors colors = GetPainter().GetEditColors(*this);
  dc.FillRect(rect, colors.Shadow);
  TRect text{rect.Left + 2, rect.Top, rect.Right, rect.Bottom};
  dc.DrawText(ValueText(), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, colors.Text);
}

TRect TbxBarEditControl::PaintFrame(TDC& dc, const TRect& rect) {
  const TbxBarItemControlPainter& painter = GetPainter();
  TRect area = rect;
  if (ShowsCaptionPart()) {
    // Holds the text CaptionToDraw may return a view of, so it must live until the caption is
    // drawn.
    std::string plain;
    area = painter.DrawEditCaption(*this, dc, area, PaintType(), IsHighlighted(),
                                   CaptionToDraw(GetCaption(), plain), CaptionWidth());
  }
  return painter.DrawEditFrame(*this, dc, area, PaintType(), Focused());
}

bool TbxBarEditControl::IsReadOnlyEdit() const { return EditItem().ReadOnly; }

void TbxBarEditControl::Paint(TDC& dc, const TRect& rect, TbxPaintType) {
  if (rect.IsEmpty()) return;
  const TRect edit = PaintFrame(dc, rect);
  if (GetEnabled()) SetEditRect(edit);
  if (!Focused() || !GetEnabled()) DrawValue(dc, edit);
}
