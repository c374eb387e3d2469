#pragma once
// The text-changed, caret-moved and selection events an editor sends to assistive technology.
// While none listens it only notes that its cached length went stale.
#include <QString>

#include "editor/buffer/lines.h"
#include "editor/buffer/types.h"

class QObject;

class TCodeEditAccessEvents {
 public:
  // The outermost change of the lines begins; the caret line and its neighbours are kept, so
  // that the usual edit (typing, a line break, joining two lines) reports its exact text.
  void Changing(const TCodeEditStringList& lines, int caretLine);  // 1-based
  // Lines [index, index + count) were replaced or inserted, or lines from index were deleted,
  // or all were cleared; Count() is already the new one.
  void Touched(const TCodeEditStringList& lines, int index, int count);
  void Cleared() { head_ = tail_ = 0; }
  // The outermost change ended.
  void Changed(QObject& editor, const TCodeEditStringList& lines);
  // The caret or the selection moved (with begin == end without a selection).
  void CaretMoved(QObject& editor, const TCodeEditStringList& lines, const TBufferCoord& caret,
                  const TBufferCoord& begin, const TBufferCoord& end, bool selectionChanged);

 private:
  bool tracking_ = false;
  int length_ = -1;  // the text's length before the change; -1 when unknown
  int countBefore_ = 0;
  int head_ = 0;  // lines before the change, the same before and after it
  int tail_ = 0;  // lines after it
  int keptFirst_ = 0;
  int keptCount_ = 0;
  QString kept_;
  // The selection last reported, in offsets; equal without one.
  int selStart_ = 0;
  int selEnd_ = 0;
};
