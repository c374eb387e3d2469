#include "site/fileprop/filesize.h"

#include "project/text/localeformats.h"
#include "project/text/sysroutines.h"

std::string SizeText(double size) {
  return LocaleNumberText(size, 0) + " bytes" + FormatSizeText(false, size);
}
