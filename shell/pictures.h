#pragma once
// The program's own pictures, drawn at run time: the project tree's (1 open folder, 2 closed
// folder, 3 + type id a file of that type, 21 a mirror root), a modified page's tab and the
// editor modes' (one per entry of the "Editor Mode:" box, "Text" to "Pascal").
#include <QIcon>
#include <QImage>

inline constexpr int kTreePictureCount = 22;
QImage TreePictureImage(int index);
QIcon TreePicture(int index);
// The tab picture of a modified page.
QIcon ModifiedPagePicture();
inline constexpr int kEditorModePictureCount = 11;
// Blank for an item outside the modes.
QImage EditorModePictureImage(int item);
