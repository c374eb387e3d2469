/*
 * Answers what top-level windows may do from the platform Qt runs on and, on X11, from who owns
 * the compositor selection. The answers build on each other: window opacity needs per-pixel alpha,
 * which needs a compositor and a deep screen. Only the selection's atom is kept between calls, so
 * the compositor check on X11 waits for the server each time.
 */
#include "platform/windowcaps.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <memory>
#include <string>

namespace windowcaps {
namespace {

bool IsX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool IsWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// The screen number of DISPLAY (":0.1" gives 1; none gives 0).
int X11ScreenNumber() {
  const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
  const auto colon = display.rfind(':');
  // Searched from the last colon on, so that a dot in a host name is not taken for the screen's:
  // "my.host:0" gives 0.
  const auto dot = display.find('.', colon == std::string::npos ? 0 : colon);
  return dot == std::string::npos ? 0 : std::atoi(display.c_str() + dot + 1);
}

// The _NET_WM_CM_S<screen> atom, asked of the server once per connection.
xcb_atom_t CompositorSelection(xcb_connection_t* c) {
  static xcb_connection_t* askedOn = nullptr;
  static xcb_atom_t atom = XCB_NONE;
  if (askedOn == c) return atom;
  const std::string name = "_NET_WM_CM_S" + std::to_string(X11ScreenNumber());
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, name.size(), name.c_str()), nullptr), &free);
  // Returns before askedOn is set, so a failed request is not remembered and the next call asks
  // again.
  if (!reply) return XCB_NONE;
  askedOn = c;
  atom = reply->atom;
  return atom;
}

bool X11CompositorRunning() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  const xcb_atom_t selection = c ? CompositorSelection(c) : XCB_NONE;
  if (selection == XCB_NONE) return false;
  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr), &free);
  return owner && owner->owner != XCB_NONE;
}

bool DeepScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->depth() > 8;
}

}  // namespace

// Platforms other than X11 count as composited without being asked.
bool HasCompositor() { return IsX11() ? X11CompositorRunning() : true; }

bool PerPixelAlpha() { return HasCompositor() && DeepScreen(); }

bool WindowOpacity() { return !IsWayland() && PerPixelAlpha(); }

bool MovablePopups() { return !IsWayland(); }

}  // namespace windowcaps
