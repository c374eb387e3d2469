#include "platform/files/spelling.h"

#include <QString>
#include <algorithm>

#include <sys/stat.h>

#include "platform/files/casenames.h"
#include "platform/files/fileio.h"

namespace files {
namespace {

bool DifferInCaseAlone(const std::string& a, const std::string& b) {
  return a != b && QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0 &&
         std::count(a.begin(), a.end(), '/') == std::count(b.begin(), b.end(), '/');
}

// Some component of path that differs from other's is not listed in its folder by those bytes:
// the disk found it ignoring letter case. A folder that cannot be listed tells nothing.
bool ReachedIgnoringCase(const std::string& path, const std::string& other) {
  for (size_t start = 0; start < path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    if (!name.empty() && path.compare(0, end, other, 0, end) != 0) {
      const std::string folder = start > 1 ? path.substr(0, start - 1) : start == 1 ? "/" : ".";
      const std::vector<std::string> names = EntryNames(folder);
      if (!names.empty() && !std::binary_search(names.begin(), names.end(), name)) return true;
    }
    start = end + 1;
  }
  return false;
}

}  // namespace

bool OneEntryInTwoSpellings(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  if (!DifferInCaseAlone(a, b) || stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0)
    return false;
  return fileio::SameFile(first, second) || ReachedIgnoringCase(a, b) || ReachedIgnoringCase(b, a);
}

}  // namespace files
