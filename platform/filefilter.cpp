/*
 * Supplies the filter entry for every file, as one name and pattern pair.
 */
#include "platform/filefilter.h"

#include "platform/wintext.h"

std::string AllFilesFilter() { return "Все файлы|*.*|"_w; }
