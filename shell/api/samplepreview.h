#pragma once
// A wizard's "Preview..." button: the main window pops up its "&Browse with" menu at a screen
// point; the browser chosen there shows the sample page after writeSample has written it to
// SamplePagePath(). The main window registers the popup; none means the desktop's browser.
#include <functional>

class QPoint;

using TSamplePreviewMenu =
    std::function<void(const QPoint& globalPos, const std::function<void()>& writeSample)>;
inline TSamplePreviewMenu& SamplePreviewMenu() {
  static TSamplePreviewMenu menu;
  return menu;
}
