/*
 * Lets a link of a bar stand in for a real widget. Layout asks for width and height, which come
 * from the size the item remembers; Paint then draws nothing itself but moves the item's host
 * window over the link's rectangle and shows the widget in it. The links of one item share that
 * host window and widget, so painting another link can take them over, and HostedHere tells by the
 * parent window whether they stand in this link's bar window.
 */
#include "barsext/container/controlcontainercontrol.h"

#include <QScopedValueRollback>
#include <QWidget>

#include "bars/items/itemnames.h"
#include "bars/model/link.h"
#include "bars/model/strings.h"
#include "barsext/container/containerplaceholder.h"
#include "barsext/container/controlcontaineritem.h"
#include "barsext/container/placeform.h"
#include "platform/text/wintext.h"

namespace {

// A font set in pixels reports a point size of -1; its pixels are then converted at 96 to the
// inch, so 16 pixels give 12 points.
int PointSize(const QFont& font) {
  return font.pointSize() > 0 ? font.pointSize() : font.pixelSize() * 72 / 96;
}

}  // namespace

TbxBarControlContainerControl::TbxBarControlContainerControl(TbxBarItemLink& link)
    : TbxBarItemControl(link) {}

// The window may be half gone: what it is (a quick-customization window?) is no longer known,
// so the item judges by where the host window stands.
TbxBarControlContainerControl::~TbxBarControlContainerControl() {
  Container().HideHostedControl(*this);
}

TbxBarControlContainerItem& TbxBarControlContainerControl::Container() const {
  return static_cast<TbxBarControlContainerItem&>(*Item());
}

bool TbxBarControlContainerControl::MayHostControl() const {
  return !IsInQuickCustomization() && Container().Control();
}

bool TbxBarControlContainerControl::HostedHere() const {
  return Container().PlaceForm().parentWidget() == Parent().EditorParent();
}

void TbxBarControlContainerControl::ParentHandleDestroying() {
  // Qt deletes child widgets with their parent, but the item owns the host window, so it has to
  // leave the bar window first.
  if (HostedHere()) Container().PlaceForm().Detach();
}

void TbxBarControlContainerControl::ParentVisibleChanged(bool visible) {
  // Before the first placing there is nothing to bring up, so the change is ignored.
  if (shown_) Container().PlaceForm().setVisible(visible);
}

int TbxBarControlContainerControl::GetHeight() const {
  if (MayHostControl()) return Container().ControlSize().height();
  const int text = Parent().TextHeight();
  return Parent().IsToolbar() ? std::max(text, Bar().Manager().ButtonHeight()) : text;
}

int TbxBarControlContainerControl::GetWidth() const {
  const int fontSize = PointSize(Parent().Font());
  if (IsInQuickCustomization()) {
    const int caption = CaptionWidth();
    return caption + (HasImage() ? Bar().Manager().ButtonWidth() + 4 : fontSize);
  }
  if (Container().Control()) return Container().ControlSize().width();
  const int name = Parent().TextWidth(RemoveAmpersands(wintext::FromQt(Container().objectName())));
  // A name 40 wide with a text height of 13 and no painter extra gives 40 + 26 + 6 = 72.
  if (Parent().IsMenu())
    return name + 2 * Parent().TextHeight() + GetPainter().GetContainerCaptionExtra() + 6;
  return name + fontSize;
}

void TbxBarControlContainerControl::Paint(TDC& dc, const TRect& rect, TbxPaintType type) {
  if (MayHostControl()) {
    ShowHostedControl();
    return;
  }
  if (rect.IsEmpty()) return;
  if (IsInQuickCustomization()) {
    PaintAsEntry(dc, rect, type);
    return;
  }
  Bar().DrawBackground(dc, rect.Inflated(-1, -1), Bar().BackgroundBrush());
  DrawContainerPlaceholder(dc, rect);
  const QWidget* control = Container().Control();
  const std::string name =
      control ? control->objectName().toStdString() : Container().objectName().toStdString();
  DrawCaption(dc, rect.Inflated(-1, -1), BarString(TBarString::ContainerPlace) + name, 1, false,
              type == ptVertical);
}

void TbxBarControlContainerControl::PaintAsEntry(TDC& dc, const TRect& rect, TbxPaintType type) {
  TbxGlyphState state;
  state.Selected = IsHighlighted();
  state.Pressed = state.Selected && IsMouseDown();
  const bool image = HasImage();
  DrawGlyph(dc, rect, &rect, type, !image, state);
  TRect text = rect;
  // Without an image the caption is indented by half the point size, rounded down: 9 points give 4
  // pixels.
  text.Left += image ? Bar().Manager().ButtonWidth() : PointSize(Parent().Font()) / 2;
  text = GetPainter().ShiftPressedContainerContent(text, state.Pressed);
  DrawCaption(dc, text, GetCaption(), 0, state.Selected, false);
}

void TbxBarControlContainerControl::ShowHostedControl() {
  TbxBarControlContainerItem& item = Container();
  // The first test stops a painting caused by the placing itself from placing again. The second
  // gives up this round, since the links are about to be laid out with the widget's new size.
  if (item.Positioning || item.TakeHiddenResize()) return;
  // Restores the flag on leaving the function, so later resizes by the owner are noticed again.
  QScopedValueRollback positioning(item.Positioning, true);
  TPlaceForm& host = item.PlaceForm();
  QWidget* bar = Parent().EditorParent();
  const QRect rect = ItemRect().ToQRect();
  // An empty link takes the host window only when it is the item's sole link; otherwise it would
  // pull the widget away from a link that can show it.
  if (!rect.isEmpty() || item.GetLinkCount() == 1) {
    if (host.parentWidget() != bar) host.setParent(bar);
  }
  if (!rect.isEmpty() || host.parentWidget() == bar) host.setGeometry(rect);
  QWidget* control = item.Control();
  if (control->parentWidget() != &host) control->setParent(&host);
  // With an empty rectangle the widget keeps its size instead of being shrunk to nothing.
  if (!rect.isEmpty()) {
    control->setGeometry(host.rect());
    // The size is read back because Qt keeps the geometry within the widget's minimum and maximum;
    // TakeHiddenResize later compares against what the widget really got.
    item.SetPlacedSize(control->size());
    control->show();
  }
  host.Brush = Bar().BackgroundBrush();
  host.ItemControl = this;
  // Changing a widget's parent hides it, so it must be shown after the moves above.
  host.show();
  shown_ = true;
}
