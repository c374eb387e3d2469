#include "platform/windows/windowcaps.h"

#include <QtGui/qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#include <QScreen>

namespace windowcaps {
namespace {

bool IsX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool IsWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Qt follows the owner of the _NET_WM_CM_S<screen> selection as the server reports changes to
// it, so asking costs no trip to the server.
bool X11CompositorRunning() {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  QScreen* screen = QGuiApplication::primaryScreen();
  return native && screen && native->nativeResourceForScreen("compositingenabled", screen);
}

bool DeepScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->depth() > 8;
}

}  // namespace

bool HasCompositor() { return IsX11() ? X11CompositorRunning() : true; }

bool PerPixelAlpha() { return HasCompositor() && DeepScreen(); }

bool WindowOpacity() { return !IsWayland() && PerPixelAlpha(); }

bool MovablePopups() { return !IsWayland(); }

}  // namespace windowcaps
