#pragma once
// Notes whether the user pressed a key in a window while the start was still to open its late
// windows: such a window then comes up without taking the keyboard from where the user types.
#include <QObject>
#include <QPointer>

class QWidget;

class TTypingWatch : public QObject {
 public:
  // Counts from now the keys pressed in window or in any widget of it.
  void Watch(QWidget& window);
  void Stop();
  bool Typed() const { return typed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  bool typed_ = false;
};
