#pragma once
// A file's size in bytes or larger units, as the size texts (platform/shown/filesize.h) take it.
#include <string_view>

// The file's size in bytes (unit 0), kilobytes (1), megabytes (2) or gigabytes (3 and above);
// 0 when the file cannot be read.
double FileSizeInUnits(std::string_view file, int unit);
inline double FileSizeInUnitsEn(std::string_view file, int unit) {
  return FileSizeInUnits(file, unit);
}
