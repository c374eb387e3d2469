/*
 * Ties the entries of a sub-window's system menu to a fixed set of commands and supplies their
 * pictures. SystemCommandOf recognises an entry by its caption, and the lookup and the enabled
 * test both build on it. The glyphs are separate from the menu: they are painted once and then
 * shared by reference.
 */
#include "bars/mdi/systemcommands.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <array>

#include "bars/paint/drawing.h"
#include "look/dc.h"

namespace {

constexpr int kGlyphSize = 16;
// The caption glyphs' face: their strokes fill its middle 8 pixels.
constexpr TRect kGlyphFace{2, 2, 14, 14};

QImage DrawGlyph(TSystemCommand command) {
  QImage image(kGlyphSize, kGlyphSize, QImage::Format_RGB32);
  // The glyphs are drawn inside the face, so the bottom-left pixel keeps this colour and names it
  // as the transparent one.
  image.fill(QColor(255, 0, 255));
  QPainter painter(&image);
  TDC dc(painter);
  switch (command) {
    case TSystemCommand::Restore:
      DrawCaptionGlyph(dc, kGlyphFace, cgRestore, false, false, clBlack);
      break;
    case TSystemCommand::Minimize:
      DrawCaptionGlyph(dc, kGlyphFace, cgMinimize, false, false, clBlack);
      break;
    case TSystemCommand::Maximize: {
      // A window with a thick title row, as large as the other glyphs.
      const TRect box = kGlyphFace.Inflated(-2, -2);
      // The face from 2 to 14 shrinks to 4 to 12, 8 pixels each way; the frame draws the title's
      // row 4 and the fill adds row 5.
      dc.FrameRect(box, clBlack);
      dc.FillRect({box.Left, box.Top + 1, box.Right, box.Top + 2}, clBlack);
      break;
    }
    case TSystemCommand::Close:
      DrawCaptionGlyph(dc, kGlyphFace, cgClose, false, false, clBlack);
      break;
    case TSystemCommand::None:
      break;
  }
  return image;
}

}  // namespace

// Translates in the context of QMdiSubWindow, so the captions also match in a translated program;
// the mnemonic's ampersand is part of the comparison.
TSystemCommand SystemCommandOf(const QAction& action) {
  const QString text = action.text();
  if (text == QMdiSubWindow::tr("&Restore")) return TSystemCommand::Restore;
  if (text == QMdiSubWindow::tr("Mi&nimize")) return TSystemCommand::Minimize;
  if (text == QMdiSubWindow::tr("Ma&ximize")) return TSystemCommand::Maximize;
  if (text == QMdiSubWindow::tr("&Close")) return TSystemCommand::Close;
  return TSystemCommand::None;
}

QAction* SystemCommandAction(const QMenu& menu, TSystemCommand command) {
  for (QAction* action : menu.actions())
    if (SystemCommandOf(*action) == command) return action;
  return nullptr;
}

bool SystemCommandEnabled(const QMenu& menu, TSystemCommand command) {
  const QAction* action = SystemCommandAction(menu, command);
  return action && action->isVisible() && action->isEnabled();
}

const QImage& SystemCommandGlyph(TSystemCommand command) {
  // Indexed by the enum's value, so the order here must follow TSystemCommand.
  static const std::array<QImage, 5> glyphs = {
      QImage(), DrawGlyph(TSystemCommand::Restore), DrawGlyph(TSystemCommand::Minimize),
      DrawGlyph(TSystemCommand::Maximize), DrawGlyph(TSystemCommand::Close)};
  return glyphs[static_cast<int>(command)];
}
