/*
 * Mirrors a sub-window's system menu as bar items. Rebuild deletes the items of the last filling
 * and walks the menu again, with FillFrom calling itself for submenus. Items of every depth are
 * recorded in madeItems_, so one pass frees them all. The mirror is a snapshot, taken at
 * construction and again at each click.
 */
#include "bars/mdi/systemmenuitem.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>

#include "bars/items/button.h"
#include "bars/mdi/systemcommands.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "platform/keys/qtkeys.h"
#include "platform/text/wintext.h"

namespace {

// Only the first combination of a sequence counts; 0 stands for no short cut, also when the key
// has no virtual key.
TShortCut ShortCutOf(const QKeySequence& sequence) {
  if (sequence.isEmpty()) return 0;
  const QKeyCombination combination = sequence[0];
  TKeyCode key = 0;
  if (!QtKeyToVirtualKey(combination.key(), combination.keyboardModifiers(), key)) return 0;
  return ShortCut(key, ShiftStateFromQt(combination.keyboardModifiers()));
}

// An icon as an item glyph: its transparent pixels take the glyph's transparent colour.
QImage GlyphOfIcon(const QIcon& icon) {
  constexpr QRgb kTransparent = qRgb(255, 0, 255);
  const QImage picture =
      icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
  QImage glyph(picture.size(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      // A glyph has no partial transparency: alpha 127 becomes the transparent colour, alpha 128 a
      // solid pixel.
      glyph.setPixel(x, y, qAlpha(pixel) < 128 ? kTransparent : pixel | 0xFF000000u);
    }
  // The bottom-left pixel names the transparent colour, so it must hold it even where the icon
  // paints there.
  glyph.setPixel(0, glyph.height() - 1, kTransparent);
  return glyph;
}

// The window commands show the framework's glyphs; other entries their own icons.
QImage EntryGlyph(const QAction& action) {
  const TSystemCommand command = SystemCommandOf(action);
  if (command != TSystemCommand::None) return SystemCommandGlyph(command);
  return action.icon().isNull() ? QImage() : GlyphOfIcon(action.icon());
}

}  // namespace

TSystemMenuSubItem::TSystemMenuSubItem(QObject* owner, QMdiSubWindow& child)
    : TbxBarSubItem(owner), child_(&child) {
  Rebuild();
}

TSystemMenuSubItem::~TSystemMenuSubItem() { FreeMadeItems(); }

void TSystemMenuSubItem::FreeMadeItems() {
  // The guarded pointers are null for items already deleted elsewhere, and deleting null does
  // nothing.
  for (QPointer<TbxBarItem>& item : madeItems_) delete item.data();
  madeItems_.clear();
}

void TSystemMenuSubItem::Rebuild() {
  FreeMadeItems();
  if (child_ && child_->systemMenu()) FillFrom(*child_->systemMenu(), ItemLinks());
}

void TSystemMenuSubItem::Click() {
  // Refilled before the base class handles the click, so the entries carry the actions' present
  // enabled and checked states.
  Rebuild();
  TbxBarSubItem::Click();
}

void TSystemMenuSubItem::FillFrom(const QMenu& menu, TbxBarItemLinks& links) {
  bool beginGroup = false;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      // Held until the next visible entry: separators in a row count once, one before a hidden
      // entry passes to the entry after it, and one at the end has no effect.
      beginGroup = true;
      continue;
    }
    if (!action->isVisible()) continue;
    TbxBarItem* item = nullptr;
    if (QMenu* subMenu = action->menu()) {
      auto* sub = new TbxBarSubItem(parent());
      madeItems_.emplace_back(sub);
      FillFrom(*subMenu, sub->ItemLinks());
      item = sub;
    } else {
      auto* button = new TbxBarButton(parent());
      madeItems_.emplace_back(button);
      if (action->isCheckable() && action->isChecked()) {
        button->SetButtonStyle(bsChecked);
        button->SetDown(true);
      }
      // The action belongs to the child's menu and can go before the button does; a click then
      // does nothing.
      const QPointer<QAction> target(action);
      button->OnClick = [target](TbxBarItem&) {
        if (target) target->trigger();
      };
      button->SetShortCut(ShortCutOf(action->shortcut()));
      item = button;
    }
    // A tab splits the caption from the short-cut text.
    item->SetCaption(wintext::FromQt(action->text().section(QLatin1Char('\t'), 0, 0)));
    item->SetEnabled(action->isEnabled());
    item->SetGlyph(EntryGlyph(*action));
    TbxBarItemLink* link = links.AddItem(item);
    link->SetBeginGroup(beginGroup);
    beginGroup = false;
  }
}
