/*
 * Supplies the filter entry for every file, as one name and pattern pair.
 */
#include "platform/desktop/filefilter.h"

#include "platform/text/wintext.h"

std::string AllFilesFilter() { return "Все файлы|*.*|"_w; }
