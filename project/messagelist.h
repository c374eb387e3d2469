#pragma once
// The entry point of the main window's message list for code below the main window.
#include <string>

// Appends a line to the main window's message list; a place is attached when any of the
// position values differs from its default (0, 0, -1, -1). Dropped while no main window exists.
void AddMessage(const std::string& text, const std::string& fileName = "", int column = 0,
                int line = 0, int unitIndex = -1, int rootIndex = -1);
