/*
 * Divides the size by 1024 once per unit, three times at most: 3145728 bytes in unit 2 give 3.
 */
#include "platform/files/sizeinunits.h"

#include <QFile>
#include <algorithm>

#include "platform/files/files.h"

double FileSizeInUnits(std::string_view file, int unit) {
  QFile f;
  if (!files::OpenForReading(file, f)) return 0;
  double size = static_cast<double>(f.size());
  for (int i = 0; i < std::min(unit, 3); ++i) size /= 1024;
  return size;
}
