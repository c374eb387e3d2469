/*
 * Caches one visual-style handle per theme class and tells subscribers when the application's
 * style or theme changes. Access starts with State(), which notices a switched layer by its
 * generation number and resets the cache; code that then uses the global state directly counts on
 * that check having just run. A StyleChange or ThemeChange event makes the receiver post one event
 * of its own, and handling that runs ThemeChanged(). The receiver is set up by the first
 * subscriber made while an application exists.
 */
#include "look/thememanager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <array>
#include <exception>
#include <vector>

namespace {

struct TbxThemeData {
  HTHEME Handle = 0;
  QString ClassList;
};

struct TThemeState {
  TVisualStyle* Owner = nullptr;  // the layer the handles and the flag came from
  unsigned Generation = 0;        // its installation
  bool Active = false;
  std::array<TbxThemeData, tcThemeClassCount> Data;
};

TThemeState state;
std::vector<TbxThemeChangedNotificator*> subscribers;

// A newly installed (or removed) layer starts afresh: the old one's handles are forgotten.
TThemeState& State() {
  if (state.Generation != VisualStyleGeneration()) {
    TVisualStyle* layer = InstalledVisualStyle();
    state = TThemeState{};
    state.Owner = layer;
    state.Generation = VisualStyleGeneration();
    state.Active = layer && layer->IsThemeActive();
  }
  return state;
}

// Sees the application's style and theme changes and answers each burst once.
class TThemeChangeReceiver : public QObject {
 public:
  TThemeChangeReceiver() { QCoreApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if ((event->type() == QEvent::ThemeChange || event->type() == QEvent::StyleChange) &&
        !pending_) {
      // A style change can send an event to each widget; the flag lets just the first one post,
      // and posting puts the answer off until the event loop runs again.
      pending_ = true;
      QCoreApplication::postEvent(this, new QEvent(kNotify));
    }
    return false;
  }

  bool event(QEvent* event) override {
    if (event->type() != kNotify) return QObject::event(event);
    // Cleared before the subscribers run, so that a change they cause posts a new round.
    pending_ = false;
    ThemeChanged();
    return true;
  }

 private:
  static constexpr QEvent::Type kNotify = static_cast<QEvent::Type>(QEvent::User + 571);
  bool pending_ = false;
};

void EnsureReceiver() {
  static TThemeChangeReceiver* receiver = nullptr;
  if (!receiver && QCoreApplication::instance()) {
    receiver = new TThemeChangeReceiver;
    receiver->setParent(QCoreApplication::instance());
  }
}

}  // namespace

bool IsUxThemeLoaded() { return InstalledVisualStyle() != nullptr; }

bool CanUseThemes(TbxThemeClasses types) {
  if (!IsUxThemeLoaded() || !State().Active) return false;
  // Opens and caches the handles it tests: types 5 (binary 101) asks for classes 0 and 2.
  // GetThemeHandle() calls back with types 0, which opens nothing, so the recursion ends there.
  for (int type = 0; type < tcThemeClassCount; ++type)
    if ((types & (1u << type)) && GetThemeHandle(static_cast<TbxThemeClass>(type)) == 0)
      return false;
  return true;
}

HTHEME GetThemeHandle(TbxThemeClass type, const QString* classList) {
  if (type < 0 || type >= tcThemeClassCount || !CanUseThemes()) return 0;
  TbxThemeData& data = state.Data[type];
  if (data.Handle) {
    // Without a class list, whatever handle is open serves.
    if (!classList || classList->toUpper() == data.ClassList.toUpper()) return data.Handle;
    CloseThemeHandle(type);
  }
  QString list = classList                   ? *classList
                 : !data.ClassList.isEmpty() ? data.ClassList
                                             : ThemeClassName(type);
  data.Handle = state.Owner->OpenThemeData(list);
  // A failed opening forgets the list, so the next request without one falls back to
  // ThemeClassName().
  data.ClassList = data.Handle ? list : QString();
  return data.Handle;
}

HRESULT CloseThemeHandle(TbxThemeClass type) {
  if (!CanUseThemes()) return 1;
  TbxThemeData& data = state.Data[type];
  if (!data.Handle) return 0;
  HRESULT result = state.Owner->CloseThemeData(data.Handle);
  data.Handle = 0;
  data.ClassList.clear();
  return result;
}

void CloseAllThemeHandles() {
  TThemeState& s = State();
  for (TbxThemeData& data : s.Data) {
    if (data.Handle && s.Owner) s.Owner->CloseThemeData(data.Handle);
    // ClassList stays, unlike in CloseThemeHandle(), so that the next GetThemeHandle() reopens the
    // same list.
    data.Handle = 0;
  }
}

void ThemeChanged() {
  // Goes through State(), so state.Owner below is the current layer.
  CloseAllThemeHandles();
  if (!IsUxThemeLoaded()) return;
  state.Active = state.Owner->IsThemeActive();
  std::exception_ptr failure;
  // A copy, because a subscriber may create or destroy notificators while it runs; one added now
  // waits for the next change.
  const std::vector<TbxThemeChangedNotificator*> current = subscribers;
  for (TbxThemeChangedNotificator* subscriber : current) {
    if (std::find(subscribers.begin(), subscribers.end(), subscriber) == subscribers.end())
      continue;  // destroyed by an earlier subscriber
    if (!subscriber->OnThemeChanged) continue;
    try {
      subscriber->OnThemeChanged();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

TbxThemeChangedNotificator::TbxThemeChangedNotificator() {
  EnsureReceiver();
  subscribers.push_back(this);
}

TbxThemeChangedNotificator::~TbxThemeChangedNotificator() { std::erase(subscribers, this); }
