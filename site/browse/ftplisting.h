#pragma once
// One line of a server's detailed folder listing ("LIST"), as the remote browser shows it.
#include <optional>
#include <string>
#include <vector>

struct TFtpListEntry {
  std::string Name;     // blanks kept; a link without " -> target"
  bool Folder = false;  // a folder or a link
  std::string Size;
  std::string Date;  // "Jan 5 2024"
  std::string Time;  // "12:30", "00:01" when the line gives a year
  std::string Attributes;
};

// Nothing for lines with six or fewer fields (such as "total 12") and for the entries "." and
// "..". An entry with a time of day but no year lies in the year of today, or in the year before
// when that date would be later than today (year, month and day of today).
std::optional<TFtpListEntry> ParseListLine(const std::string& line, int year, int month, int day);

// The entries of a whole listing, line by line as ParseListLine reads them.
std::vector<TFtpListEntry> ListedEntries(const std::string& listing, int year, int month, int day);

// A listed name no command may carry: it holds "/", "\", CR, LF or NUL, or is "." or "..", so
// that acting on it could reach past the folder listed.
bool IsDamagedName(const std::string& name);
