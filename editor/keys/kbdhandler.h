#pragma once
// The editor's chains of keyboard and mouse listeners, through which companion components
// (completion, templates) see input before the editor acts on it.
#include <Qt>

#include "editor/buffer/types.h"
#include "editor/control/method.h"

class QObject;

using TKeyEventMethod = TMethod<void(QObject* sender, TKeyCode& key, TShiftState shift)>;
using TKeyPressMethod = TMethod<void(QObject* sender, char& key)>;
using TMouseEventMethod =
    TMethod<void(QObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseCursorMethod =
    TMethod<void(QObject* sender, const TBufferCoord& position, Qt::CursorShape& cursor)>;

class TCodeEditKbdHandler {
 public:
  void AddKeyDownHandler(const TKeyEventMethod& handler) { keyDown_.Add(handler); }
  void RemoveKeyDownHandler(const TKeyEventMethod& handler) { keyDown_.Remove(handler); }
  void AddKeyPressHandler(const TKeyPressMethod& handler) { keyPress_.Add(handler); }
  void RemoveKeyPressHandler(const TKeyPressMethod& handler) { keyPress_.Remove(handler); }

  // Key chains call the listeners from the last added to the first and stop once one has set
  // the key to 0; mouse chains call every listener. A chain run again from inside one of its
  // own listeners returns at once.
  void RunKeyDownChain(QObject* sender, TKeyCode& key, TShiftState shift);
  void RunKeyUpChain(QObject* sender, TKeyCode& key, TShiftState shift);
  void RunKeyPressChain(QObject* sender, char& key);
  void RunMouseDownChain(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void RunMouseUpChain(QObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void RunMouseCursorChain(QObject* sender, const TBufferCoord& position, Qt::CursorShape& cursor);

 private:
  TMethodList<TKeyEventMethod> keyDown_;
  TMethodList<TKeyEventMethod> keyUp_;
  TMethodList<TKeyPressMethod> keyPress_;
  TMethodList<TMouseEventMethod> mouseDown_;
  TMethodList<TMouseEventMethod> mouseUp_;
  TMethodList<TMouseCursorMethod> mouseCursor_;
  bool inKeyDown_ = false;
  bool inKeyUp_ = false;
  bool inKeyPress_ = false;
  bool inMouseDown_ = false;
  bool inMouseUp_ = false;
  bool inMouseCursor_ = false;
};
