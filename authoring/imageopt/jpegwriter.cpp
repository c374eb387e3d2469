#include "authoring/imageopt/jpegwriter.h"

#include <QSysInfo>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace {

struct TErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

struct TProgressMonitor {
  jpeg_progress_mgr pub;
  const TCodecProgress* progress;
};

void OnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<TErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnProgress(j_common_ptr info) {
  auto* monitor = reinterpret_cast<TProgressMonitor*>(info->progress);
  const jpeg_progress_mgr& p = monitor->pub;
  if (p.pass_limit <= 0 || p.total_passes <= 0) return;
  const long done = p.completed_passes * 100L + p.pass_counter * 100L / p.pass_limit;
  (*monitor->progress)(pictures::ProgressStage::Running, int(done / p.total_passes) & 0xFF);
}

// The compression itself into out; false with the message when libjpeg failed.
bool Compress(const QImage& rgb, int quality, std::string& out, const TCodecProgress& progress,
              std::string& error) {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const auto release = [&] {
    std::free(buffer);
    buffer = nullptr;
  };
  jpeg_compress_struct info{};
  TErrorManager errors{};
  TProgressMonitor monitor{};
  info.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnError;
  if (setjmp(errors.jump)) {
    error = errors.message;
    jpeg_destroy_compress(&info);
    release();
    return false;
  }
  jpeg_create_compress(&info);
  if (progress) {
    monitor.pub.progress_monitor = OnProgress;
    monitor.progress = &progress;
    info.progress = &monitor.pub;
  }
  jpeg_mem_dest(&info, &buffer, &size);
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
  out.assign(reinterpret_cast<const char*>(buffer), size);
  release();
  return true;
}

}  // namespace

std::string CompressJpeg(const QImage& image, int quality, const TCodecProgress& progress) {
  if (image.isNull()) throw std::runtime_error("No picture to compress");
  const bool opaque32 =
      image.format() == QImage::Format_RGB32 && QSysInfo::ByteOrder == QSysInfo::LittleEndian;
  const QImage rgb = opaque32 ? image : image.convertToFormat(QImage::Format_RGB888);
  if (progress) progress(pictures::ProgressStage::Starting, 0);
  std::string bytes, error;
  if (!Compress(rgb, quality, bytes, progress, error)) throw std::runtime_error(error);
  if (progress) progress(pictures::ProgressStage::Ending, 100);
  return bytes;
}
