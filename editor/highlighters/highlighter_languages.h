#pragma once
// The ten language highlighters in the program's language order (HTML, CSS, JavaScript,
// VBScript, PHP, Perl, Java, SQL in the Sybase dialect, C++, Pascal), named like their components.
#include <memory>
#include <vector>

#include "editor/highlighters/highlighter.h"

std::vector<std::unique_ptr<TCodeCustomHighlighter>> MakeLanguageHighlighters();
