/*
 * Asks the X server which window is in front and where its outermost frame stands.
 * ForegroundWindowRect takes the active window, climbs to its ancestor directly below the root and
 * measures that one. Each request waits for its reply, and finding no window or no geometry ends
 * in an empty rectangle.
 */
#include "images/capture/foregroundwindow.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace capture {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// XCB replies are allocated with malloc and belong to the caller, so free releases them.
template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &std::free);
}

xcb_window_t ActiveWindow(xcb_connection_t* c, xcb_window_t root) {
  auto atom =
      Own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, 18, "_NET_ACTIVE_WINDOW"), nullptr));
  if (atom && atom->atom != XCB_NONE) {
    auto property = Own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    // One window id is 4 bytes; an unset property has length 0 and leads to the input focus
    // instead.
    if (property && xcb_get_property_value_length(property.get()) == 4) {
      const auto window = *static_cast<xcb_window_t*>(xcb_get_property_value(property.get()));
      if (window != XCB_NONE) return window;
    }
  }
  auto focus = Own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
    return XCB_NONE;
  return focus->focus;
}

// The window's ancestor that is a child of the root (the frame, where a manager adds one).
xcb_window_t TopLevel(xcb_connection_t* c, xcb_window_t window, xcb_window_t root) {
  while (window != XCB_NONE && window != root) {
    auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree) return XCB_NONE;
    if (tree->parent == root) return window;
    window = tree->parent;
  }
  return XCB_NONE;
}

// Qt's offscreen platform offers the X11 interface without a connection.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

bool OnX11() { return Connection() != nullptr; }

QRect ForegroundWindowRect() {
  xcb_connection_t* c = Connection();
  if (!c) return {};
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_window_t top = TopLevel(c, ActiveWindow(c, root), root);
  if (top == XCB_NONE) return {};
  auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr));
  if (!geometry) return {};
  // X gives the size without the border, while x and y are the border's outer corner, so both
  // sides are added: width 100 with border 2 makes 104.
  const int border = geometry->border_width;
  return QRect(geometry->x, geometry->y, geometry->width + 2 * border,
               geometry->height + 2 * border);
}

}  // namespace capture
