#pragma once
// The keys the user types into the main window while the start is still to open its pages: they
// are held and handed, in order, to where the keyboard is once the pages are open, so that none
// is lost to a window without its page. It notes whether any was typed: a late window of the start
// then comes up without taking the keyboard from where the user types.
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QWidget;

class TTypingWatch : public QObject {
 public:
  // Holds from now the keys pressed in window or in any widget of it.
  void Watch(QWidget& window);
  // The held keys go to the window's focus widget (the window itself without one), in the order
  // they were typed; the keys typed from now on go there themselves.
  void HandOver();
  // Stops watching; keys still held are handed over.
  void Stop();
  bool Typed() const { return typed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  std::vector<std::unique_ptr<QEvent>> held_;
  bool holding_ = false;
  bool typed_ = false;
};
