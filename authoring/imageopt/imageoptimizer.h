#pragma once
// Entry point of the image optimizer for the dialogs that convert a picture before using it.
#include <string>

#include "shellapi/pickers.h"

// Shows the optimizer modally for the request; the written file's path after OK, "" otherwise.
std::string RunImageOptimizer(const TImageOptimizeRequest& request);
