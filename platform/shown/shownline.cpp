#include "platform/shown/shownline.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

// Shorter lines are taken whole without asking the screens.
constexpr qsizetype kAlwaysShown = 4096;

// The widest the screens can show, in device pixels: a character covers at least one.
qsizetype ShownCharacters() {
  qsizetype widest = kAlwaysShown;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    for (const QScreen* screen : QGuiApplication::screens())
      widest = std::max<qsizetype>(
          widest, qsizetype(screen->virtualSize().width() * screen->devicePixelRatio()));
  return widest;
}

}  // namespace

std::string_view ShownLineStart(std::string_view line) {
  if (qsizetype(line.size()) <= kAlwaysShown) return line;
  return line.substr(0, std::min<size_t>(line.size(), size_t(ShownCharacters())));
}

QString ShownLineStart(const QString& line) {
  if (line.size() <= kAlwaysShown) return line;
  return line.left(ShownCharacters());
}
