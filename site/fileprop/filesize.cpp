/*
 * Joins the size as a locale number without decimals, the word for bytes and the scaled size.
 */
#include "site/fileprop/filesize.h"

#include "platform/shown/filesize.h"
#include "platform/shown/plural.h"
#include "project/text/localeformats.h"

#include <cmath>

std::string SizeText(double size) {
  return LocaleNumberText(size, 0) + " " + BytesWord(std::llround(size)) +
         FormatSizeText(false, size);
}
