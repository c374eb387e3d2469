#pragma once
// The keys the user types into the main window while the start is still to open its pages: held
// from Watch and handed, in order, to where the keyboard is at Stop, once the pages are open, so
// that none is lost to a window without its page. Notes whether any was typed: a late window of
// the start then comes up without taking the keyboard from where the user types.
#include <QObject>
#include <QPointer>

class QWidget;

class TTypingWatch : public QObject {
 public:
  // Holds from now the keys pressed in window or in any widget of it.
  void Watch(QWidget& window);
  void Stop();
  bool Typed() const { return typed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  bool typed_ = false;
};
