#pragma once
// When a starting program counts as idle, from what the screen and its CPU time showed so far.

namespace bench {

struct TIdleView {
  bool normalPainted = false;  // a main window mapped and drawn on
  bool questionOpen = false;   // a start question is mapped
  int answered = 0;            // start questions dismissed so far
  // Questions the start asks before it is done (the tips of the day come last, after the
  // arguments' documents opened); 0 for a program that asks none.
  int startQuestions = 0;
  double lastPaint = 0;  // steady seconds of the last drawing wider than a caret; 0 for none
  double busyUntil = 0;  // steady seconds the CPU time last grew more than a caret's blinking
  double now = 0;
};

// Idle once the start's questions came and went, and neither drawing nor the CPU moved for
// `quietSeconds` since.
bool IsIdle(const TIdleView& view, double quietSeconds);

}  // namespace bench
