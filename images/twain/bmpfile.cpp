/*
 * Converts between packed DIBs in memory and bitmap files, which hold the same bytes behind a
 * 14-byte file header. Both directions pass the header fields through DibExtent first, so that
 * stated sizes are held against the bytes present. Saving and loading sit on top of these
 * conversions and ask for a name when they get none.
 */
#include "images/twain/bmpfile.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>

#include "platform/desktop/desktop.h"
#include "platform/desktop/overwritequestion.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"

namespace twain {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr uint32_t kUncompressed = 0;

// The stored count, or the full table for the depth when that is 0: 4 bits give 16 entries, 24
// bits none. A count above 256 gives -1, which DibExtent turns into a refusal.
int ColourCount(const QByteArray& dib) {
  const uint32_t used = ReadU32(dib, 32);
  const int bits = ReadU16(dib, 14);
  if (used != 0) return used > 256 ? -1 : int(used);
  return bits <= 8 ? 1 << bits : 0;
}

// Rows are padded to 32 bits: 10 pixels at 24 bits make 240 bits, rounded up to 8 words or 32
// bytes. A negative height means top-down rows, which take the same room.
qint64 RowsSize(const QByteArray& dib) {
  const qint64 width = int32_t(ReadU32(dib, 4));
  const qint64 height = std::abs(qint64(int32_t(ReadU32(dib, 8))));
  const qint64 bits = ReadU16(dib, 14);
  return (width * bits + 31) / 32 * 4 * height;
}

bool SaneBits(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The bytes of header, colour table and pixels, or -1 when the fields are inconsistent.
qint64 DibExtent(const QByteArray& dib) {
  const uint32_t headerSize = ReadU32(dib, 0);
  // A 12-byte core header is refused here, so its 16-bit fields are not read below as wider ones.
  if (headerSize < kInfoHeaderSize || headerSize > uint32_t(dib.size())) return -1;
  const int32_t width = int32_t(ReadU32(dib, 4));
  const int32_t height = int32_t(ReadU32(dib, 8));
  const int bits = ReadU16(dib, 14);
  const int colours = ColourCount(dib);
  if (width <= 0 || height == 0 || height == INT32_MIN || !SaneBits(bits) || colours < 0) return -1;
  // The length of compressed rows cannot be computed from the dimensions, so the stored image size
  // stands for them.
  const qint64 pixels = ReadU32(dib, 16) == kUncompressed ? RowsSize(dib) : ReadU32(dib, 20);
  return qint64(headerSize) + 4 * colours + pixels;
}

// The save dialog asked only about the name as typed: an existing file that the added extension
// names is replaced only after a question of its own; "No" chooses again.
bool MayTakeExtendedName(const std::string& typed, const std::string& extended) {
  return extended == typed || !FileExistsByAttributes(extended) || AskOverwriteFile(extended);
}

// The native name the user chose, or an empty one when the dialog was cancelled.
QString AskName(bool save) {
  desktop::FileDialog dialog;
  dialog.Filter = "Рисунки Windows (*.bmp)|*.bmp|"_w;
  if (!save) {
    const auto files = desktop::Get().OpenFiles(dialog, false);
    return files.empty()
               ? QString()
               : WithBitmapExtension(QString::fromStdString(files::ToNative(files.front())));
  }
  while (desktop::Get().SaveFile(dialog)) {
    const std::string typed = dialog.FileName;
    const std::string extended = files::FromNative(
        WithBitmapExtension(QString::fromStdString(files::ToNative(typed, files::Access::Write)))
            .toStdString());
    if (MayTakeExtendedName(typed, extended))
      return QString::fromStdString(files::ToNative(extended, files::Access::Write));
  }
  return {};
}

}  // namespace

// A name ending in a dot is left alone: "scan" becomes "scan.bmp", while "scan." and "scan.tif"
// stay.
QString WithBitmapExtension(const QString& fileName) {
  return QFileInfo(fileName).suffix().isEmpty() && !fileName.endsWith('.') ? fileName + ".bmp"
                                                                           : fileName;
}

// May write the image size into the DIB, so pass a copy when the source must stay unchanged. With
// a 40-byte header, a 2x2 DIB at 24 bits has rows of 8 bytes: the size becomes 16, the pixels
// start at 14 + 40 = 54 and the file is 70 bytes long.
QByteArray BitmapFileOfDib(QByteArray& dib) {
  const qint64 extent = DibExtent(dib);
  if (extent < 0 || extent > dib.size()) return {};
  if (ReadU32(dib, 20) == 0) {
    // DibExtent counted no pixel bytes for a compressed DIB without a size, so it has to be
    // refused here.
    if (ReadU32(dib, 16) != kUncompressed) return {};
    WriteU32(dib, 20, uint32_t(RowsSize(dib)));
  }
  const qint64 pixelOffset = kFileHeaderSize + ReadU32(dib, 0) + 4 * ColourCount(dib);
  const qint64 fileSize = pixelOffset + ReadU32(dib, 20);
  // The stored size can exceed the computed rows that DibExtent went by, so the end is tested
  // again before the cut.
  if (fileSize - kFileHeaderSize > dib.size()) return {};
  QByteArray file(kFileHeaderSize, '\0');
  file[0] = 'B';
  file[1] = 'M';
  WriteU32(file, 2, uint32_t(fileSize));
  WriteU32(file, 10, uint32_t(pixelOffset));
  return file + dib.left(fileSize - kFileHeaderSize);
}

// The length field in the file header decides how much is taken: bytes after it are dropped, and a
// length reaching past the end gives an empty array.
QByteArray DibOfBitmapFile(const QByteArray& file) {
  if (file.size() < kFileHeaderSize || !file.startsWith("BM")) return {};
  const qint64 size = qint64(ReadU32(file, 2)) - kFileHeaderSize;
  if (size <= 0 || size > file.size() - kFileHeaderSize) return {};
  QByteArray dib = file.mid(kFileHeaderSize, size);
  const qint64 extent = DibExtent(dib);
  if (extent < 0 || extent > dib.size()) return {};
  return dib;
}

int TWAIN_SaveDibAsBitmapFile(HDIB dib, QString fileName) {
  if (fileName.isEmpty()) {
    fileName = AskName(true);
    if (fileName.isEmpty()) return sdCancelled;
  }
  // The bytes are made whole before the file is touched, and replace it only when all are
  // written: a failure leaves a file that stood there as it was.
  const std::string path = files::FromNative(fileName.toStdString());
  // Tested before the handle, so an unwritable path gives sdNotCreated even without a DIB.
  if (!CanWriteFile(path)) return sdNotCreated;
  if (!dib) return sdNotLockable;
  const QByteArray bytes = BitmapFileOfDib(dib->bytes);
  if (bytes.isEmpty() ||
      !WriteFileBytes(path, std::string_view(bytes.constData(), size_t(bytes.size()))))
    return sdWriteFailed;
  return sdWritten;
}

HDIB TWAIN_LoadBitmapFileAsDib(QString fileName) {
  if (fileName.isEmpty()) {
    fileName = AskName(false);
    if (fileName.isEmpty()) return nullptr;
  }
  QFile file;
  if (!files::OpenForReading(files::FromNative(QFile::encodeName(fileName).toStdString()), file))
    return nullptr;
  QByteArray dib = DibOfBitmapFile(file.readAll());
  return dib.isEmpty() ? nullptr : NewDib(std::move(dib));
}

}  // namespace twain
