#include "platform/windows/stackingwatch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The root window and the stacking property's atom, asked of the server once a process: a watch
// is made for each window that casts a shadow, a menu's too. None off X11.
struct TStackingProperty {
  std::uint32_t root = 0;
  std::uint32_t atom = 0;
};

TStackingProperty AskStackingProperty() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return {};
  static constexpr char kName[] = "_NET_CLIENT_LIST_STACKING";
  const Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr),
      &std::free);
  if (!atom) return {};
  const std::uint32_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // Property changes of the root reach this client too, beside what it selected there already.
  const Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr), &std::free);
  if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
  }
  return {root, atom->atom};
}

}  // namespace

TStackingWatch::TStackingWatch(std::function<void()> changed) : changed_(std::move(changed)) {
  static const TStackingProperty property = AskStackingProperty();
  if (!property.atom) return;
  root_ = property.root;
  atom_ = property.atom;
  QCoreApplication::instance()->installNativeEventFilter(this);
}

TStackingWatch::~TStackingWatch() {
  if (atom_ && QCoreApplication::instance())
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TStackingWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
  if (property->window != root_ || property->atom != atom_ || pending_) return false;
  // One call for a burst of changes, after them.
  pending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        pending_ = false;
        changed_();
      },
      Qt::QueuedConnection);
  return false;
}
