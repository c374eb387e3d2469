#pragma once
#include <string>

// Appends the lines of the program folder's "template4\forsample.txt" without line breaks;
// nothing when the file cannot be read.
void ReadSampleText(std::string& text);
