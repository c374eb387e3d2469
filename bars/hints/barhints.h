#pragma once
// The hint of the bars, one for the process: a bar window reports its selection, and after a
// 1000 ms pause over an item control with a hint (or at once for a custom text of the window's
// own buttons) the hint window shows it 20 pixels below the cursor for 10000 ms. Leaving an item
// hides it and opens a 400 ms span in which the next item's hint shows at once. The timers run
// on the installed timer factory; the hint window lives while any bar manager does.
#include <string>

class TbxBarHintWindow;
class TbxBarManager;
class TCustombxBarControl;

namespace barhints {

// The window's selection changed: `show` for a new selection, false when it went. `text` is a
// custom text for the window's own buttons, empty for items.
void UpdateHint(TCustombxBarControl& window, bool show, const std::string& text = {});
// Shows the hint of the current selection now.
void ShowHintNow();
// The hint window; nullptr while none was made.
TbxBarHintWindow* HintWindow();
// Whether the hint window is shown.
bool HintShown();

}  // namespace barhints
