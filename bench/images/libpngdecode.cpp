/*
 * Decodes a PNG from memory with libpng's row interface: the source struct feeds the reader, the
 * transformations are registered, and only then is the pixel buffer sized and filled. An error
 * inside libpng jumps back to the setjmp, which frees both structs and reports false.
 */
#include "bench/images/libpngdecode.h"

#include <png.h>

#include <cstring>

namespace bench {
namespace {

struct Source {
  const QByteArray* file;
  qsizetype at;
};

void ReadFrom(png_structp png, png_bytep data, png_size_t size) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  // png_error doesn't return: it jumps to the setjmp in LibpngDecode, so the copy below never
  // reads beyond the file.
  if (size > std::size_t(src->file->size() - src->at)) png_error(png, "read past the end");
  std::memcpy(data, src->file->constData() + src->at, size);
  src->at += qsizetype(size);
}

void Quiet(png_structp, png_const_charp) {}

void ExpandToRgba(png_structp png, png_infop info) {
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // png_set_expand already turns tRNS into alpha, so opaque alpha is added just where neither
  // exists, giving 4 bytes per pixel either way.
  if (!(png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) &&
      !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

}  // namespace

bool LibpngDecode(const QByteArray& file, TLibpngImage& image, bool rgba) {
  Source src{&file, 0};
  std::vector<png_bytep> rows;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Quiet);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &src, ReadFrom);
  png_read_info(png, info);
  if (rgba) ExpandToRgba(png, info);
  png_set_interlace_handling(png);
  // Makes png_get_rowbytes count the transformations: an 8-bit palette row of 100 pixels grows
  // from 100 to 400 bytes with `rgba`.
  png_read_update_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  image.width = int(png_get_image_width(png, info));
  image.height = int(png_get_image_height(png, info));
  image.pixels.resize(rowBytes * std::size_t(image.height));
  for (int y = 0; y < image.height; ++y) rows.push_back(&image.pixels[std::size_t(y) * rowBytes]);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace bench
