#pragma once
#include <string>

// Appends the lines of the program folder's "template4\forsample.txt" without line breaks;
// nothing when the file cannot be read.
void ReadSampleText(std::string& text);
// The wizards' sample page: a file of a private temporary folder of this run (removed at exit),
// Windows form.
const std::string& SamplePagePath();
