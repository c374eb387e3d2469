#pragma once
// The pictures of the commands, of the program lists' entries and of the welcome window's items,
// by picture number: the desktop icon theme's icon where a standard name fits, our own drawing
// from the installation's "icons" folder where the theme has none and for the program's own
// commands. Without a desktop theme the installed theme "Tango" fills in.
#include <QIcon>

inline constexpr int kCommandIconCount = 28;
// The entries of the "Browse with" and "Run with" lists.
inline constexpr int kBrowserPicture = 26, kProgramPicture = 27;
// A null icon for a number out of range.
QIcon CommandIcon(int picture);
// Our own drawing of the picture alone.
QIcon OwnCommandIcon(int picture);
