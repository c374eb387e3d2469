/*
 * Answers theme calls for tests from values set beforehand, with no real theme behind them.
 * OpenThemeData turns a class list into a class id and keeps it in handles_ under a new number;
 * later calls find the id again through ClassOf. Calls that take a handle add their line to calls
 * before the handle is judged, so a test also sees the ones that fail. Results come from public
 * fields, which a test may change between calls.
 */
#include "tests/support/fake_visual_style.h"

#include <QPainter>

namespace {

// Gives the left, top, right and bottom edges, the last two exclusive: QRect(5, 6, 10, 20) becomes
// 5,6,15,26. QRect::right() would give 14, so the sums are used instead.
std::string Rect(const QRect& r) {
  return std::to_string(r.left()) + "," + std::to_string(r.top()) + "," +
         std::to_string(r.left() + r.width()) + "," + std::to_string(r.top() + r.height());
}

std::string Head(const char* what, int cls, int part, int state) {
  return std::string(what) + " " + ThemeClassName(static_cast<TThemeClassId>(cls)).toStdString() +
         " " + std::to_string(part) + " " + std::to_string(state);
}

}  // namespace

int TRecordingVisualStyle::Count(const std::string& prefix) const {
  int n = 0;
  // Compares plain text, not whole words: the prefix "close 10" counts "close 100" and "close 101"
  // alike, and an empty prefix counts every line.
  for (const std::string& call : calls) n += call.starts_with(prefix);
  return n;
}

int TRecordingVisualStyle::ClassOf(HTHEME theme) const {
  auto it = handles_.find(theme);
  return it == handles_.end() ? -1 : it->second;
}

bool TRecordingVisualStyle::IsThemeActive() { return active; }

HTHEME TRecordingVisualStyle::OpenThemeData(const QString& classList) {
  calls.push_back("open " + classList.toStdString());
  ++opens[classList.toStdString()];
  int cls = ThemeClassFromList(classList);
  // Zero means failure and differs from the first real handle, as next_ starts at 100. The attempt
  // is already in calls and opens by now.
  if (cls < 0 || missingClasses.count(cls)) return 0;
  // Numbers only go up, so a closed handle stays unknown instead of reaching a class opened later.
  HTHEME handle = next_++;
  handles_[handle] = cls;
  ++openHandles;
  return handle;
}

HRESULT TRecordingVisualStyle::CloseThemeData(HTHEME theme) {
  calls.push_back("close " + std::to_string(theme));
  // A second close of the same handle fails here and leaves openHandles as it was.
  if (!handles_.erase(theme)) return E_FAIL;
  --openHandles;
  return S_OK;
}

HRESULT TRecordingVisualStyle::DrawThemeBackground(HTHEME theme, QPainter& painter, int part,
                                                   int state, const QRect& rect,
                                                   const QRect* clip) {
  calls.push_back(Head("draw", ClassOf(theme), part, state) + " " + Rect(rect));
  if (ClassOf(theme) < 0) return E_FAIL;
  painter.save();
  // Narrows the caller's clip instead of replacing it; save and restore keep the change out of the
  // caller's later drawing.
  if (clip) painter.setClipRect(*clip, Qt::IntersectClip);
  painter.fillRect(rect, fill);
  painter.restore();
  return S_OK;
}

HRESULT TRecordingVisualStyle::DrawThemeText(HTHEME theme, QPainter&, int part, int state,
                                             const QString& text, unsigned flags,
                                             const QRect& rect) {
  calls.push_back(Head("text", ClassOf(theme), part, state) + " " + text.toStdString() + " " +
                  std::to_string(flags) + " " + Rect(rect));
  return ClassOf(theme) < 0 ? E_FAIL : S_OK;
}

HRESULT TRecordingVisualStyle::DrawThemeEdge(HTHEME theme, QPainter&, int part, int state,
                                             const QRect& rect, unsigned edge, unsigned flags,
                                             QRect* content) {
  calls.push_back(Head("edge", ClassOf(theme), part, state) + " " + std::to_string(edge) + " " +
                  std::to_string(flags) + " " + Rect(rect));
  if (content) *content = rect.adjusted(1, 1, -1, -1);
  return ClassOf(theme) < 0 ? E_FAIL : S_OK;
}

HRESULT TRecordingVisualStyle::GetThemeBackgroundContentRect(HTHEME theme, int part, int state,
                                                             const QRect& bounds, QRect& content) {
  calls.push_back(Head("content", ClassOf(theme), part, state) + " " + Rect(bounds));
  if (ClassOf(theme) < 0) return E_FAIL;
  // With a margin of 2, edges 0,0,10,10 become 2,2,8,8. Bounds narrower than twice the margin are
  // not clamped and give an invalid rectangle.
  content = bounds.adjusted(contentMargin, contentMargin, -contentMargin, -contentMargin);
  return S_OK;
}

HRESULT TRecordingVisualStyle::GetThemePartSize(HTHEME theme, int part, int state, const QRect*,
                                                TThemeSize kind, QSize& size) {
  calls.push_back(Head("size", ClassOf(theme), part, state) + " " + std::to_string(kind));
  if (ClassOf(theme) < 0) return E_FAIL;
  size = partSize;
  return S_OK;
}

HRESULT TRecordingVisualStyle::GetThemeBackgroundRegion(HTHEME theme, int part, int state,
                                                        const QRect& rect, QRegion& region) {
  calls.push_back(Head("region", ClassOf(theme), part, state) + " " + Rect(rect));
  if (ClassOf(theme) < 0) return E_FAIL;
  region = QRegion(rect);
  return S_OK;
}

bool TRecordingVisualStyle::IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part,
                                                                  int state) {
  calls.push_back(Head("transparent", ClassOf(theme), part, state));
  return partiallyTransparent;
}

HRESULT TRecordingVisualStyle::GetThemeColor(HTHEME theme, int part, int state, int property,
                                             TColor& color) {
  calls.push_back(Head("color", ClassOf(theme), part, state) + " " + std::to_string(property));
  // Looked up with find because [] would add a default colour and make the next request for that
  // property succeed. Part and state don't affect the answer.
  auto it = colors.find(property);
  if (ClassOf(theme) < 0 || it == colors.end()) return E_FAIL;
  color = it->second;
  return S_OK;
}

HRESULT TRecordingVisualStyle::GetCurrentThemeName(QString& fileName, QString& colorName,
                                                   QString& sizeName) {
  calls.push_back("name");
  fileName = themeFile;
  colorName = themeColor;
  sizeName = themeSize;
  return S_OK;
}
