/*
 * Stores a root's unsent places as a count followed by numbered entries, and rebuilds the set from
 * them. Both directions take their key names from kCount and EntryKey, so the two cannot drift
 * apart.
 */
#include "project/model/unsentfiles.h"

#include <algorithm>
#include <string>

#include "project/model/myinifile.h"
#include "project/model/projectmodel.h"

namespace {

constexpr std::string_view kCount = "UnsentCount";

std::string EntryKey(size_t index) { return "Unsent" + std::to_string(index); }

}  // namespace

void WriteUnsent(TMyIniFile& ini, std::string_view section, const TProjectRoot& root) {
  // The file this one replaces may list files sent since.
  if (root.Unsent.empty()) return ini.DeleteKey(section, kCount);
  // Entries left from a longer list may remain; ReadUnsent stops at this count.
  ini.WriteInteger(section, kCount, static_cast<long long>(root.Unsent.size()));
  size_t index = 0;
  for (const std::string& place : root.Unsent) ini.WritePath(section, EntryKey(index++), place);
}

void ReadUnsent(const TMyIniFile& ini, std::string_view section, TProjectRoot& root) {
  root.Unsent.clear();
  // The cap bounds the loop when the stored count is huge; a negative count reads nothing.
  const long long count =
      std::min<long long>(ini.ReadInteger(section, kCount, 0), kMaxProjectUnits);
  for (long long i = 0; i < count; ++i) {
    const std::string place =
        ini.ReadPath(section, EntryKey(static_cast<size_t>(i)), "", kMaxListText);
    // A missing entry reads as empty and is skipped.
    if (!place.empty()) root.Unsent.insert(place);
  }
}
