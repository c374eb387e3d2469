#pragma once
// Names for temporary files: the system's temporary folder and random name parts.
#include <string>

// The system's folder for temporary files, with a trailing "\".
std::string GetTempFolder();
// Appends count characters (digits and the letters "a" to "v") to name; the whole name is never
// one this run already returned.
void RandomName(int count, std::string& name);
