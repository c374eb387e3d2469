#pragma once
// Lets a component see the events of another widget before and after the widget's own handling,
// without the widget's cooperation. The hooks of one widget share one event filter. Before
// handlers run from the last attached hook to the first; the first that sets `handled` stops the
// rest, the widget's own handling and the after handlers. After handlers run, from the last
// attached hook, once the widget has handled the event: the filter then hands the event to the
// widget itself, so event filters installed on the widget before its first hook do not see it.
// A handler's failure is raised again on the GUI thread (RaiseOnGuiThread) and the others still
// run. When the widget or the hook's owner goes, WinControl becomes null. GUI thread only.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace auxctrls {

class TControlHook;

class TAuxWindowHook : public QObject {
 public:
  using THookMessageEvent = std::function<void(QEvent& event, bool& handled)>;

  explicit TAuxWindowHook(QObject* owner = nullptr);
  ~TAuxWindowHook() override;

  // True at creation; a hook sees events only while active and given a widget.
  bool Active() const { return active_; }
  void SetActive(bool value);
  QWidget* WinControl() const { return control_; }
  void SetWinControl(QWidget* control);

  THookMessageEvent BeforeMessage;
  THookMessageEvent AfterMessage;

 private:
  friend class TControlHook;
  void Attach();
  void Detach();

  bool active_ = true;
  QPointer<QWidget> control_;
  TControlHook* attached_ = nullptr;
};

}  // namespace auxctrls
