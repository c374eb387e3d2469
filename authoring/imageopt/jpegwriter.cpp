/*
 * Drives libjpeg from a picture in memory to the caller's byte sink. CompressJpeg settles the
 * pixel layout; Compress then sets up the coder, feeds it row by row and lets the destination
 * callbacks pass on each filled buffer. The callbacks find their own data by casting the library's
 * struct pointers, and an error leaves the coder by a long jump back into Compress.
 */
#include "authoring/imageopt/jpegwriter.h"

#include <QSysInfo>
#include <csetjmp>
#include <cstdio>
#include <string_view>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace {

// Pieces handed to the writer: few enough calls for a large picture.
constexpr std::size_t kPieceSize = 64 * 1024;

// pub must stay the first member: the library hands back a pointer to it, which the callbacks cast
// to the whole struct. The two wrappers below rely on the same layout.
struct TErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

struct TProgressMonitor {
  jpeg_progress_mgr pub;
  const TCodecProgress* progress;
};

// The coder's output, passed on piece by piece.
struct TPutDestination {
  jpeg_destination_mgr pub;
  const TPutBytes* put;
  std::vector<JOCTET> buffer;
  bool* refused;  // outside the frame the coder's error jumps back to
};

void OnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<TErrorManager*>(info->err)->jump, 1);
}

void OnProgress(j_common_ptr info) {
  auto* monitor = reinterpret_cast<TProgressMonitor*>(info->progress);
  const jpeg_progress_mgr& p = monitor->pub;
  if (p.pass_limit <= 0 || p.total_passes <= 0) return;
  // With one of two passes done and the second halfway, done is 100 + 50 = 150, and 150 / 2
  // reports 75 percent.
  const long done = p.completed_passes * 100L + p.pass_counter * 100L / p.pass_limit;
  (*monitor->progress)(pictures::ProgressStage::Running, int(done / p.total_passes) & 0xFF);
}

TPutDestination& Destination(j_compress_ptr info) {
  return *reinterpret_cast<TPutDestination*>(info->dest);
}

void StartPiece(j_compress_ptr info) {
  TPutDestination& d = Destination(info);
  d.pub.next_output_byte = d.buffer.data();
  d.pub.free_in_buffer = d.buffer.size();
}

// Passes on the bytes of the buffer that are filled; a refusal ends the compression.
void PutPiece(j_compress_ptr info) {
  TPutDestination& d = Destination(info);
  const std::size_t size = d.buffer.size() - d.pub.free_in_buffer;
  if (size == 0 || (*d.put)(std::string_view(reinterpret_cast<const char*>(d.buffer.data()), size)))
    return;
  *d.refused = true;
  ERREXIT(info, JERR_FILE_WRITE);
}

boolean OnBufferFull(j_compress_ptr info) {
  // The library may call this without having updated free_in_buffer, so the whole buffer is
  // counted as filled. TRUE tells it to go on with the emptied buffer.
  Destination(info).pub.free_in_buffer = 0;
  PutPiece(info);
  StartPiece(info);
  return TRUE;
}

// The compression itself; false when the coder failed or a piece was refused.
bool Compress(const QImage& rgb, int quality, const TPutBytes& put, bool& refused,
              const TCodecProgress& progress) {
  jpeg_compress_struct info{};
  TErrorManager errors{};
  TProgressMonitor monitor{};
  TPutDestination destination{{}, &put, std::vector<JOCTET>(kPieceSize), &refused};
  info.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnError;
  // An error lands here from inside the library. The piece buffer was made before this point, so
  // the return frees it, and the zeroed info lets the destroy call work even when creation itself
  // failed.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  // Creation clears the struct except for err and client data, so progress and dest can be
  // attached only afterwards, while err must already be set.
  jpeg_create_compress(&info);
  if (progress) {
    monitor.pub.progress_monitor = OnProgress;
    monitor.progress = &progress;
    info.progress = &monitor.pub;
  }
  destination.pub.init_destination = StartPiece;
  destination.pub.empty_output_buffer = OnBufferFull;
  destination.pub.term_destination = PutPiece;
  info.dest = &destination.pub;
  info.image_width = JDIMENSION(rgb.width());
  info.image_height = JDIMENSION(rgb.height());
  // 32-bit pixels go in as they are (blue, green, red, unused in memory order).
  const bool quad = rgb.format() == QImage::Format_RGB32;
  info.input_components = quad ? 4 : 3;
  info.in_color_space = quad ? JCS_EXT_BGRX : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPLE*>(rgb.constScanLine(int(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool CompressJpeg(const QImage& image, int quality, const TPutBytes& put, bool& coderFailed,
                  const TCodecProgress& progress) {
  coderFailed = image.isNull();
  if (coderFailed) return false;
  // Only on a little-endian machine do 32-bit pixels lie blue first in memory, as Compress
  // declares them.
  const bool opaque32 =
      image.format() == QImage::Format_RGB32 && QSysInfo::ByteOrder == QSysInfo::LittleEndian;
  const QImage rgb = opaque32 ? image : image.convertToFormat(QImage::Format_RGB888);
  if (progress) progress(pictures::ProgressStage::Starting, 0);
  bool refused = false;
  if (!Compress(rgb, quality, put, refused, progress)) {
    // A refusal ends in the same error jump as a coder failure; only this flag tells them apart.
    coderFailed = !refused;
    return false;
  }
  if (progress) progress(pictures::ProgressStage::Ending, 100);
  return true;
}
