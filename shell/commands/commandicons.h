#pragma once
// The pictures of the commands and of the welcome window's items, by picture number: the desktop
// icon theme's icon where a standard name fits, our own drawing from the installation's "icons"
// folder where the theme has none and for the program's own commands. Without a desktop theme the
// shipped theme "Tango" fills in.
#include <QIcon>

inline constexpr int kCommandIconCount = 26;
// A null icon for a number out of range.
QIcon CommandIcon(int picture);
// Our own drawing of the picture alone.
QIcon OwnCommandIcon(int picture);
