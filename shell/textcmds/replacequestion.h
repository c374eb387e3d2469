#pragma once
// The question before each replacement of a replace with confirmation, in a box near the caret.
#include <string>

#include "shellapi/myedit.h"

void AskReplace(TMyEdit& editor, const std::string& search, TCodeReplaceAction& action);
