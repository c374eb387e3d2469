#pragma once
// One line of a server's folder listing, as the remote browser shows it: in the forms servers
// write ("ls -l" with or without a group column, DOS as Windows servers write by default, EPLF,
// VMS, and MLSD's "fact=value; name"). A line in none of them gives no entry: no name is guessed.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct TFtpListEntry {
  std::string Name;     // blanks kept; a link without " -> target"
  bool Folder = false;  // a folder or a link
  std::string Size;
  std::string Date;  // as shown: "5 янв 2024"
  std::string Time;  // "12:30", "00:01" when the line gives a year
  std::string Attributes;
};

// Nothing for a line in none of the forms, for "total 12" and a VMS heading, and for the entries
// "." and "..". An "ls -l" entry with a time of day but no year lies in the year of today, or in
// the year before when that date would be later than today (year, month and day of today); a
// time an MLSD or EPLF line gives is UTC. A VMS name is given without its version, a VMS folder
// without ".DIR".
std::optional<TFtpListEntry> ParseListLine(const std::string& line, int year, int month, int day);

// The entries of a whole listing, line by line as ParseListLine reads them (a VMS name alone on
// its line with its details on the next); *unread, when given, counts the lines in none of the
// forms.
std::vector<TFtpListEntry> ListedEntries(const std::string& listing, int year, int month, int day,
                                         size_t* unread = nullptr);

// A listed name no command may carry: it holds "/", "\", CR, LF or NUL, or is "." or "..", so
// that acting on it could reach past the folder listed.
bool IsDamagedName(const std::string& name);
