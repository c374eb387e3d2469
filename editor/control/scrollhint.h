#pragma once
// The hint shown inside the text area, beside the vertical scroll bar, while its thumb is
// dragged; coloured by the editor's ScrollHintColor.
#include <string>

#include "editor/control/codeedit.h"

// "Top Line: 41", or "41 - 50" for shfTopToBottom: the first and the last line in view.
std::string ScrollHintText(TScrollHintFormat format, int topLine, int linesInWindow, int lineCount);
// Shows the hint for the editor's current top line, or hides it.
void ShowScrollHint(TCustomCodeEdit& editor);
void HideScrollHint(TCustomCodeEdit& editor);
