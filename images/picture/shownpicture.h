#pragma once
// A picture file read to be shown in a dialog: the picture as an image, and whether its data was
// damaged, so that the image shows only what could be decoded.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <string>

namespace pictures {

struct TShownPicture {
  QImage image;  // null when the file cannot be read
  bool damaged = false;
};

// PNG and GIF files (known by their first bytes, whatever their extension) are read by this
// library's classes, which tell damage; other files by Qt's readers, turned as the file says
// with `turned`. A damaged PNG or GIF (its first frame) larger than 1024 x 1024 shows the rows
// its data can hold, so that memory and time stay bounded by the file's size; it is refused when
// it can show none. With a `bound`, a picture larger than 4096 x 4096 or longer than 4096 on a
// side is read at the size that fits the bound (keeping its proportions): a GIF's first frame is
// scaled while its rows are decoded, so that it costs the memory of the shown size whatever its
// header claims.
TShownPicture ReadShownPicture(const QString& path, bool turned = false, QSize bound = QSize());
// The same for the bytes of a picture file in memory.
TShownPicture ShownPictureOf(QByteArray bytes, bool turned = false, QSize bound = QSize());

// What the dialogs say beside a damaged picture (Windows-1251).
std::string DamagedPictureNote();

}  // namespace pictures
