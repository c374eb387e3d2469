#include "site/browse/ftplisting.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

struct TField {
  size_t start, end;
};

std::vector<TField> Fields(const std::string& line, size_t limit) {
  std::vector<TField> fields;
  size_t i = 0;
  while (fields.size() < limit) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    fields.push_back({start, i});
  }
  return fields;
}

int MonthNumber(const std::string& name) {
  static const std::array<const char*, 12> names = {"jan", "feb", "mar", "apr", "may", "jun",
                                                    "jul", "aug", "sep", "oct", "nov", "dec"};
  std::string lower;
  for (char c : name.substr(0, 3)) lower += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  for (size_t i = 0; i < names.size(); ++i)
    if (lower == names[i]) return int(i) + 1;
  return 0;
}

}  // namespace

std::optional<TFtpListEntry> ParseListLine(const std::string& raw, int year, int month, int day) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  // Fields up to the time or year; the name is what follows it.
  const std::vector<TField> all = Fields(line, 9);
  if (all.size() <= 6) return std::nullopt;
  const size_t t = std::min<size_t>(7, all.size() - 2);
  auto text = [&](size_t i) { return line.substr(all[i].start, all[i].end - all[i].start); };
  TFtpListEntry entry;
  entry.Attributes = text(0);
  const bool link = !entry.Attributes.empty() && entry.Attributes[0] == 'l';
  entry.Folder = link || (!entry.Attributes.empty() && entry.Attributes[0] == 'd');
  size_t nameStart = all[t].end + 1;
  entry.Name = nameStart < line.size() ? line.substr(nameStart) : "";
  if (link) {
    const size_t arrow = entry.Name.find(" -> ");
    if (arrow != std::string::npos) entry.Name.erase(arrow);
  }
  // "LIST -a" names the folder itself and its parent too.
  if (entry.Name.empty() || entry.Name == "." || entry.Name == "..") return std::nullopt;
  entry.Size = text(t - 3);
  const std::string monthText = text(t - 2), dayText = text(t - 1), stamp = text(t);
  std::string entryYear = stamp;
  entry.Time = "00:01";
  if (stamp.find(':') != std::string::npos) {
    entry.Time = stamp;
    const int m = MonthNumber(monthText);
    const int d = std::atoi(dayText.c_str());
    entryYear = std::to_string(m > month || (m == month && d > day) ? year - 1 : year);
  }
  entry.Date = monthText + " " + dayText + " " + entryYear;
  return entry;
}

std::vector<TFtpListEntry> ListedEntries(const std::string& listing, int year, int month, int day) {
  std::vector<TFtpListEntry> entries;
  size_t start = 0;
  while (start < listing.size()) {
    size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    if (auto entry = ParseListLine(listing.substr(start, end - start), year, month, day))
      entries.push_back(std::move(*entry));
    start = end + 1;
  }
  return entries;
}

bool IsDamagedName(const std::string& name) {
  return name == "." || name == ".." ||
         name.find_first_of(std::string_view("/\\\r\n\0", 5)) != std::string::npos;
}
