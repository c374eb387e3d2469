#pragma once
// DIBs to and from Windows bitmap files.
#include <QString>

#include "images/twain/dib.h"

namespace twain {

enum TSaveDibResult { sdWritten = 0, sdCancelled = -1, sdNotCreated = -2, sdNotLockable = -3, sdWriteFailed = -4 };

// An empty name asks with the save dialog; a name without extension gets ".bmp".
int TWAIN_SaveDibAsBitmapFile(HDIB dib, QString fileName);
// An empty name asks with the open dialog. A file whose headers do not describe a DIB that fits in
// the file gives 0.
HDIB TWAIN_LoadBitmapFileAsDib(QString fileName);

// The name with ".bmp" appended when its last part has no extension.
QString WithBitmapExtension(const QString& fileName);
// The DIB bytes of a file's contents (after the checks above), or an empty array.
QByteArray DibOfBitmapFile(const QByteArray& file);
// The file's contents for a DIB, or an empty array when the DIB's fields do not fit its bytes; an
// uncompressed DIB without image size gets it computed and stored.
QByteArray BitmapFileOfDib(QByteArray& dib);

}  // namespace twain
