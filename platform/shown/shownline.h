#pragma once
// No screen shows more characters of one line than it has pixels across. A caption longer than
// that is measured and drawn only as far: its rest lies beyond every screen, and laying it out
// would cost time and memory in its whole length.
#include <QString>
#include <string_view>

// The start of a single line that the screens can show; the line itself when it is shorter.
std::string_view ShownLineStart(std::string_view line);
QString ShownLineStart(const QString& line);
