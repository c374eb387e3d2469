#pragma once
// A picture file read to be shown in a dialog: the picture as an image, and whether its data was
// damaged, so that the image shows only what could be decoded.
#include <QImage>
#include <QString>
#include <string>

namespace pictures {

struct TShownPicture {
  QImage image;  // null when the file cannot be read
  bool damaged = false;
};

// PNG and GIF files (known by their first bytes, whatever their extension) are read by this
// library's classes, which tell damage; other files by Qt's readers, turned as the file says
// with `turned`. A damaged PNG or GIF larger than 4096 x 4096 shows the rows its data can hold,
// so that memory and time stay bounded by the file's size; it is refused when it can show none.
TShownPicture ReadShownPicture(const QString& path, bool turned = false);

// What the dialogs say beside a damaged picture (Windows-1251).
std::string DamagedPictureNote();

}  // namespace pictures
