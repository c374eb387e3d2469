#include "project/settings/screenfit.h"

#include <algorithm>

namespace {

constexpr int kTitleBarHeight = 24;  // what a title bar takes at least below the frame's top
constexpr int kGripWidth = 60;       // enough of the title bar to take hold of it
constexpr int kFrameRoom = 80;       // left of the area around a centred window, for its frame

bool TitleBarReachable(const QRect& stored, const QRect& area) {
  const QRect titleBar(stored.left(), stored.top(), stored.width(), kTitleBarHeight);
  const QRect visible = titleBar.intersected(area);
  return visible.height() == kTitleBarHeight &&
         visible.width() >= std::min(kGripWidth, stored.width());
}

}  // namespace

QRect FitOnScreens(const QRect& stored, const std::vector<QRect>& availableAreas,
                   const QRect& primaryArea) {
  for (const QRect& area : availableAreas)
    if (TitleBarReachable(stored, area)) return stored;
  const QSize size = stored.size().boundedTo(primaryArea.size() - QSize(kFrameRoom, kFrameRoom));
  QRect centred(QPoint(0, 0), size);
  centred.moveCenter(primaryArea.center());
  return centred;
}
