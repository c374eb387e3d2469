/*
 * Runs an acquisition, hands the returned picture on to the clipboard or a bitmap file, and only
 * then frees the table that the handle belongs to.
 */
#include "images/twain/acquireto.h"

#include <QClipboard>
#include <QGuiApplication>

#include "images/twain/acquire.h"
#include "images/twain/bmpfile.h"
#include "images/twain/drawdib.h"

namespace twain {

int TWAIN_AcquireDibToClipboard(void* window, uint32_t pixelTypes) {
  HDIB dib = TWAIN_AcquireDibs(window, pixelTypes);
  if (!dib) return 0;
  QImage picture;
  DrawDibOnImage(dib, picture);
  // The drawn picture holds its own pixels, so the DIBs can go before the clipboard is tried.
  TWAIN_FreeAcquiredDibs();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || picture.isNull()) return 0;
  clipboard->setImage(picture);
  return 1;
}

int TWAIN_AcquireDibToBitmapFile(void* window, const QString& fileName) {
  HDIB dib = TWAIN_AcquireDibs(window, 0);
  // sdCancelled is also -1, so callers get the same value for a cancelled save dialog.
  if (!dib) return -1;
  const int result = TWAIN_SaveDibAsBitmapFile(dib, fileName);
  TWAIN_FreeAcquiredDibs();
  return result;
}

}  // namespace twain
