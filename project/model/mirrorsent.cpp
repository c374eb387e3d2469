/*
 * Stores a mirror root's map of upload dates as a count and numbered entries, and reads it back.
 * Writer and reader share the key names and the fixed stamp width, so they must change together.
 */
#include "project/model/mirrorsent.h"

#include <algorithm>

#include "platform/text/wintext.h"
#include "project/model/myinifile.h"
#include "project/model/projectmodel.h"

namespace {

constexpr std::string_view kCount = "MirrorSentCount";
constexpr size_t kStampSize = 14;

std::string EntryKey(size_t index) { return "MirrorSent" + std::to_string(index); }

}  // namespace

std::string MirrorSentKey(const TUnit& unit) {
  return wintext::LowerCase(unit.GetDirPath() + unit.Name);
}

void WriteMirrorSent(TMyIniFile& ini, std::string_view section, const TProjectRoot& root) {
  if (!root.IsMirror) return;
  ini.WriteInteger(section, kCount, static_cast<long long>(root.MirrorSent.size()));
  size_t index = 0;
  // The index follows the map's order: a file sent on 5 March 2024 at 14:07:09 may give
  // MirrorSent0 = "20240305140709 docs\a.htm".
  for (const auto& [place, sent] : root.MirrorSent)
    ini.WritePath(section, EntryKey(index++), ProjectDateText(sent, true, true) + " " + place);
}

void ReadMirrorSent(const TMyIniFile& ini, std::string_view section, TProjectRoot& root) {
  root.MirrorSent.clear();
  if (!root.IsMirror) return;
  // A damaged count cannot make the loop run past the unit limit; a negative one reads nothing.
  const long long count =
      std::min<long long>(ini.ReadInteger(section, kCount, 0), kMaxProjectUnits);
  for (long long i = 0; i < count; ++i) {
    const std::string entry =
        ini.ReadPath(section, EntryKey(static_cast<size_t>(i)), "", kMaxListText);
    TDateTime sent = 0;
    // At least 16 bytes are needed: 14 of stamp, the blank and one of place.
    if (entry.size() <= kStampSize + 1 || entry[kStampSize] != ' ' ||
        !ParseProjectDate(std::string_view(entry).substr(0, kStampSize), true, true, sent))
      continue;
    root.MirrorSent[entry.substr(kStampSize + 1)] = sent;
  }
}
