#include "site/fileprop/filesize.h"

#include "platform/filesize.h"
#include "project/text/localeformats.h"

std::string SizeText(double size) {
  return LocaleNumberText(size, 0) + " bytes" + FormatSizeText(false, size);
}
