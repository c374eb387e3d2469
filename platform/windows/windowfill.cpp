/*
 * Looks up the window's visual on the X server, composes a pixel from the colour in that visual's
 * bit layout and sets it as the window's background. A false result comes before that change, so
 * the background is then as it was.
 */
#include "platform/windows/windowfill.h"

#include <xcb/xcb.h>

#include <QColor>
#include <QGuiApplication>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The visual and its depth in bits.
const xcb_visualtype_t* FindVisual(xcb_connection_t* c, xcb_visualid_t id, int& depthBits) {
  for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem;
       xcb_screen_next(&screen))
    for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
         xcb_depth_next(&depth))
      for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
           xcb_visualtype_next(&visual))
        if (visual.data->visual_id == id) {
          // The visual does not carry its depth; the list it was found in does.
          depthBits = depth.data->depth;
          return visual.data;
        }
  return nullptr;
}

// `value` (0-255) in the bits of `mask`.
std::uint32_t InMask(int value, std::uint32_t mask) {
  // Without a set bit the loop below would not end.
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  const std::uint32_t top = mask >> shift;
  // Scales to the field's largest value, rounding to the nearest, then shifts into place: 128 in
  // mask 0xF800 has top 31, gives (3968 + 127) / 255 = 16 and becomes 0x8000.
  return (static_cast<std::uint32_t>(value) * top + 127) / 255 << shift;
}

}  // namespace

bool FillByWindowSystem(QWindow& window, const QColor& color) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return false;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
  int depthBits = 0;
  const xcb_visualtype_t* visual =
      attributes ? FindVisual(c, attributes->visual, depthBits) : nullptr;
  if (!visual || (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
                  visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR))
    return false;
  const QColor rgb = color.toRgb();
  const std::uint32_t masks = visual->red_mask | visual->green_mask | visual->blue_mask;
  // Shifting a 32-bit value by 32 is undefined, so that depth is handled apart.
  const std::uint32_t depthMask = depthBits >= 32 ? ~0u : (1u << depthBits) - 1;
  // Bits of the depth outside the colours (the alpha of a deep visual) all set: opaque.
  const std::uint32_t pixel = InMask(rgb.red(), visual->red_mask) |
                              InMask(rgb.green(), visual->green_mask) |
                              InMask(rgb.blue(), visual->blue_mask) | (depthMask & ~masks);
  xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXEL, &pixel);
  // A new background pixel alone repaints nothing; this clear does, its zero width and height
  // reaching to the window's far edges.
  xcb_clear_area(c, 0, id, 0, 0, 0, 0);
  // Requests wait in xcb's buffer until it is flushed.
  xcb_flush(c);
  return true;
}
