/*
 * Works out what an edit changed and reports it to assistive technology as an insertion, removal
 * or update. Changing notes the old length and the lines near the caret, Touched narrows the
 * unchanged lines above and below, and Changed compares old and new text between them; they must
 * be called in that order. CaretMoved works apart from these and remembers the last selection.
 */
#include "editor/access/codeeditevents.h"

#include <QAccessible>
#include <algorithm>
#include <climits>
#include <memory>

#include "editor/access/textoffsets.h"

void TCodeEditAccessEvents::Changing(const TCodeEditStringList& lines, int caretLine) {
  tracking_ = QAccessible::isActive();
  if (!tracking_) {
    // This change goes unmeasured, so the cached length is dropped and measured anew by the next
    // tracked change.
    length_ = -1;
    return;
  }
  if (length_ < 0) length_ = textoffsets::TextLength(lines);
  countBefore_ = lines.Count();
  // INT_MAX means that nothing has been touched; Touched only lowers it.
  head_ = tail_ = INT_MAX;
  keptFirst_ = std::clamp(caretLine - 2, 0, lines.Count());
  keptCount_ = std::min(3, lines.Count() - keptFirst_);
  kept_ = textoffsets::JoinLines(lines, keptFirst_, keptFirst_ + keptCount_);
}

void TCodeEditAccessEvents::Touched(const TCodeEditStringList& lines, int index, int count) {
  if (!tracking_) return;
  head_ = std::min(head_, index);
  // With 10 lines, index 4 and count 1 leave 4 lines before and 5 after; further calls can only
  // shrink these.
  tail_ = std::min(tail_, std::max(lines.Count() - index - count, 0));
}

void TCodeEditAccessEvents::Changed(QObject& editor, const TCodeEditStringList& lines) {
  if (!tracking_) return;
  tracking_ = false;
  const int count = lines.Count();
  const int newLength = textoffsets::TextLength(lines);
  const int oldLength = length_;
  // Stored before the returns below, so the next change starts from the right length.
  length_ = newLength;
  if (head_ == INT_MAX || !QAccessible::isActive()) return;
  head_ = std::min(head_, count);
  tail_ = std::min(tail_, count - head_);
  // Changed lines at the end start with the break after the last unchanged line; others end
  // with the break before the first unchanged line after them.
  const bool atEnd = tail_ == 0 && head_ > 0;
  const int start =
      atEnd ? textoffsets::OffsetOf(lines, {INT_MAX, head_}) : textoffsets::LineStart(lines, head_);
  const int end = tail_ > 0 ? textoffsets::LineStart(lines, count - tail_) : newLength;
  QString now = textoffsets::TextBetween(lines, start, end);
  const int oldLines = countBefore_ - head_ - tail_;
  // The old text's length follows from the unchanged part: old 100, new 103 and a new range of 13
  // leave 90 unchanged, so 10 were replaced. Spaces stand in when the text was not kept.
  QString before(std::max(oldLength - (newLength - (end - start)), 0), u' ');
  bool known = oldLines == 0;
  if (known) {
    before.clear();
  } else if (head_ >= keptFirst_ && head_ + oldLines <= keptFirst_ + keptCount_) {
    before = kept_.split(u'\n').mid(head_ - keptFirst_, oldLines).join(u'\n');
    if (tail_ > 0) before += u'\n';
    if (atEnd) before.prepend(u'\n');
    known = true;
  }
  // Only the characters that differ, when the old ones are known.
  int prefix = 0;
  while (known && prefix < before.size() && prefix < now.size() && before[prefix] == now[prefix])
    ++prefix;
  // The suffix stops at the prefix, so no character counts twice: "aa" to "aaa" gives prefix 2,
  // suffix 0 and one inserted "a".
  int suffix = 0;
  while (known && suffix < before.size() - prefix && suffix < now.size() - prefix &&
         before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
    ++suffix;
  before = before.mid(prefix, before.size() - prefix - suffix);
  now = now.mid(prefix, now.size() - prefix - suffix);
  std::unique_ptr<QAccessibleEvent> event;
  if (before.isEmpty() && now.isEmpty()) return;
  if (before.isEmpty())
    event = std::make_unique<QAccessibleTextInsertEvent>(&editor, start + prefix, now);
  else if (now.isEmpty())
    event = std::make_unique<QAccessibleTextRemoveEvent>(&editor, start + prefix, before);
  else
    event = std::make_unique<QAccessibleTextUpdateEvent>(&editor, start + prefix, before, now);
  QAccessible::updateAccessibility(event.get());
}

void TCodeEditAccessEvents::CaretMoved(QObject& editor, const TCodeEditStringList& lines,
                                       const TBufferCoord& caret, const TBufferCoord& begin,
                                       const TBufferCoord& end, bool selectionChanged) {
  if (!QAccessible::isActive()) return;
  const int offset = textoffsets::OffsetOf(lines, caret);
  if (selectionChanged) {
    const int start = textoffsets::OffsetOf(lines, begin);
    const int stop = textoffsets::OffsetOf(lines, end);
    // Only a selection made, changed or removed: a caret moving without one changes none.
    const bool changed =
        (start != stop || selStart_ != selEnd_) && (start != selStart_ || stop != selEnd_);
    selStart_ = start;
    selEnd_ = stop;
    if (changed) {
      QAccessibleTextSelectionEvent event(&editor, start, stop);
      event.setCursorPosition(offset);
      QAccessible::updateAccessibility(&event);
    }
  }
  QAccessibleTextCursorEvent event(&editor, offset);
  QAccessible::updateAccessibility(&event);
}
