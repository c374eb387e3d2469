/*
 * Reads the reply to an FTP directory listing into entries, in whichever of five layouts the
 * server writes. ListedEntries cuts the reply into lines, and ReadLine picks the reader by how a
 * line begins: EPLF, MLSD, Windows, VMS, or Unix for the rest. A reader answers Entry, Skip or
 * Unread; it may have filled part of the entry before giving up, so callers use the entry only on
 * Entry. Today's date is passed down because Unix lines can lack a year. IsDamagedName tests names
 * separately, after the reading.
 */
#include "site/browse/ftplisting.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/shown/shownformats.h"

namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct TField {
  size_t start, end;
};

// Cuts out at most limit runs of non-blanks and keeps their positions, so a reader can take the
// rest of the line, with its blanks, as the name. Only spaces separate; a tab is part of a field.
std::vector<TField> Fields(std::string_view line, size_t limit) {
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

// Changes A to Z only, so the result does not depend on the locale and bytes of other letters stay
// as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
  return lower;
}

bool Digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int Number(std::string_view digits) { return std::atoi(std::string(digits).c_str()); }

// 1 to 12 for a month's three-letter English name in any letter case; 0 for anything else.
int MonthNumber(std::string_view name) {
  const std::string lower = LowerCase(name);
  for (size_t i = 0; i < kMonths.size(); ++i)
    if (lower == LowerCase(kMonths[i])) return int(i) + 1;
  return 0;
}

bool DayOfMonth(std::string_view text) {
  return Digits(text) && text.size() <= 2 && Number(text) >= 1 && Number(text) <= 31;
}

// "12:30", or "12:30:05" where seconds may follow.
bool TimeOfDay(std::string_view text, bool seconds = false) {
  // The colon must follow one or two digits, and two minute digits must follow it. What remains
  // has to be empty or, with seconds, start like ":05"; text after those two digits is let
  // through.
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 2) return false;
  const std::string_view minutes = text.substr(colon + 1, 2);
  const std::string_view rest = text.substr(std::min(text.size(), colon + 3));
  return Digits(text.substr(0, colon)) && minutes.size() == 2 && Digits(minutes) &&
         (rest.empty() ||
          (seconds && rest.size() >= 3 && rest[0] == ':' && Digits(rest.substr(1, 2))));
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The date and time of a moment in seconds since 1970 (UTC).
void SetMoment(TFtpListEntry& entry, long long seconds) {
  using namespace std::chrono;
  // floor cuts the moment down to its day and the rest is the time of day: 90061 seconds give 2
  // January 1970 and "01:01".
  const sys_seconds moment{std::chrono::seconds(seconds)};
  const sys_days days = floor<std::chrono::days>(moment);
  const year_month_day date{days};
  const hh_mm_ss time{moment - days};
  entry.Date = ShownDate(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
  entry.Time = TwoDigits(int(time.hours().count())) + ":" + TwoDigits(int(time.minutes().count()));
}

// "ls -l" mode letters: a type, then nine permission letters (an ACL mark may follow).
bool UnixMode(std::string_view text) {
  return text.size() >= 10 &&
         std::string_view("-dlbcpsD").find(text[0]) != std::string_view::npos &&
         text.substr(1, 9).find_first_not_of("rwxsStTl-") == std::string_view::npos;
}

// What a line gives: an entry, nothing to show (a folder's own entry, a total), or nothing read.
enum class TLine { Entry, Skip, Unread };

// "ls -l": the mode, links, owner, group (some servers leave it out), size, month, day, and the
// time of day or the year; the name is what follows, blanks and all.
TLine UnixLine(std::string_view line, int year, int month, int day, TFtpListEntry& entry) {
  const std::vector<TField> all = Fields(line, 9);
  auto text = [&](size_t i) { return line.substr(all[i].start, all[i].end - all[i].start); };
  if (all.empty()) return TLine::Skip;
  if (!UnixMode(text(0)))
    return all.size() == 2 && LowerCase(text(0)) == "total" ? TLine::Skip : TLine::Unread;
  // The month comes after the size, among the first seven fields, its day and stamp after it.
  auto dateAt = [&](size_t m) {
    return Digits(text(m - 1)) && MonthNumber(text(m)) && DayOfMonth(text(m + 1)) &&
           (TimeOfDay(text(m + 2)) || (Digits(text(m + 2)) && text(m + 2).size() == 4));
  };
  // Tries each place the month can have, from the third field to the sixth. With a group,
  // "-rw-r--r-- 1 ftp web 1234 Jan 5 12:30 a b.txt" matches at m = 5; without it, at m = 4.
  // Testing size, month, day and stamp together keeps an owner named like a month from being taken
  // for the date.
  size_t m = 2;
  while (m <= 5 && m + 2 < all.size() && !dateAt(m)) ++m;
  if (m > 5 || m + 2 >= all.size()) return TLine::Unread;
  const size_t t = m + 2;
  entry.Attributes = std::string(text(0));
  // A link counts as a folder, since the line does not tell what kind of entry it points to.
  const bool link = entry.Attributes[0] == 'l';
  entry.Folder = link || entry.Attributes[0] == 'd';
  // Skips exactly one blank after the stamp, so further blanks belong to the name. A line ending
  // at the stamp gives an empty name, which ReadLine rejects.
  entry.Name = std::string(line.substr(std::min(line.size(), all[t].end + 1)));
  if (link) {
    const size_t arrow = entry.Name.find(" -> ");
    if (arrow != std::string::npos) entry.Name.erase(arrow);
  }
  entry.Size = std::string(text(m - 1));
  const std::string monthText(text(m)), dayText(text(m + 1)), stamp(text(t));
  const int mm = MonthNumber(monthText), d = Number(dayText);
  int entryYear = Number(stamp);
  entry.Time = "00:01";
  if (stamp.find(':') != std::string::npos) {
    entry.Time = stamp;
    // A stamp with a time has no year. A date later than today is put into last year: read on 10
    // March 2024, "Mar 11" becomes 2023 and "Mar 10" stays 2024.
    entryYear = mm > month || (mm == month && d > day) ? year - 1 : year;
  }
  entry.Date = ShownDate(entryYear, mm, d);
  return TLine::Entry;
}

// A Windows server's default: "01-05-24  12:30PM  <DIR>  name" or "... 1234 name".
TLine DosLine(std::string_view line, TFtpListEntry& entry) {
  const std::vector<TField> all = Fields(line, 3);
  if (all.size() < 3) return TLine::Unread;
  auto text = [&](size_t i) { return line.substr(all[i].start, all[i].end - all[i].start); };
  const std::string_view date = text(0);
  std::string time(text(1));
  const std::string_view size = text(2);
  if (!(date.size() == 8 || date.size() == 10) || date[2] != '-' || date[5] != '-' ||
      !Digits(date.substr(0, 2)) || !Digits(date.substr(3, 2)) || !Digits(date.substr(6)))
    return TLine::Unread;
  const int month = Number(date.substr(0, 2)), day = Number(date.substr(3, 2));
  int year = Number(date.substr(6));
  // Two-digit years from 70 on belong to the 1900s: 69 becomes 2069 and 70 becomes 1970.
  if (date.size() == 8) year += year < 70 ? 2000 : 1900;
  bool pm = false, twelveHour = false;
  if (const size_t colon = time.find(':');
      colon != std::string::npos && time.size() == colon + 5) {  // "12:30PM"
    const std::string suffix = LowerCase(time.substr(colon + 3));
    pm = suffix == "pm";
    twelveHour = pm || suffix == "am";
    if (twelveHour) time.resize(colon + 3);
  }
  if (!TimeOfDay(time) || month < 1 || month > 12 || day < 1 || day > 31) return TLine::Unread;
  int hour = Number(time.substr(0, time.find(':')));
  // Twelve counts as zero before the afternoon's twelve hours are added: 12:30PM stays 12, 12:05AM
  // becomes 0 and 01:15PM becomes 13.
  if (twelveHour) hour = hour % 12 + (pm ? 12 : 0);
  const std::string folderMark = LowerCase(size);
  entry.Folder = folderMark == "<dir>" || folderMark == "<junction>" || folderMark == "<symlinkd>";
  if (!entry.Folder && !Digits(size)) return TLine::Unread;
  entry.Size = entry.Folder ? "" : std::string(size);
  const size_t nameStart = line.find_first_not_of(' ', all[2].end);
  if (nameStart == std::string_view::npos) return TLine::Unread;
  entry.Name = std::string(line.substr(nameStart));
  entry.Date = ShownDate(year, month, day);
  entry.Time = TwoDigits(hour) + time.substr(time.find(':'));
  return TLine::Entry;
}

// EPLF: "+" facts separated by commas, a tab, the name: "/" a folder, "r" a file, "s" the size,
// "m" the time in seconds since 1970.
TLine EplfLine(std::string_view line, TFtpListEntry& entry) {
  // The name starts after the first tab; each fact is bounded by it, so commas in the name are not
  // read as facts.
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return TLine::Unread;
  bool folder = false, file = false;
  for (size_t start = 1; start < tab;) {
    const size_t end = std::min(line.find(',', start), tab);
    const std::string_view fact = line.substr(start, end - start);
    if (fact == "/") folder = true;
    if (fact == "r") file = true;
    if (fact.starts_with("s") && Digits(fact.substr(1))) entry.Size = std::string(fact.substr(1));
    // Fewer than sixteen characters leaves at most fourteen digits after the "m", which atoll can
    // hold.
    if (fact.starts_with("m") && Digits(fact.substr(1)) && fact.size() < 16)
      SetMoment(entry, std::atoll(std::string(fact.substr(1)).c_str()));
    start = end + 1;
  }
  if (!folder && !file) return TLine::Unread;
  entry.Folder = folder;
  if (folder) entry.Size.clear();
  entry.Name = std::string(line.substr(tab + 1));
  return TLine::Entry;
}

// MLSD: "fact=value;" facts, one blank, the name. The folder itself and its parent are not shown.
TLine MlsdLine(std::string_view line, TFtpListEntry& entry) {
  // ReadLine calls this only for a line that passed MlsdForm, so the blank exists and each fact
  // holds an equals sign.
  const size_t blank = line.find(' ');
  std::string type;
  for (size_t start = 0; start < blank;) {
    const size_t end = std::min(line.find(';', start), blank);
    const std::string_view fact = line.substr(start, end - start);
    const size_t equals = fact.find('=');
    const std::string name = LowerCase(fact.substr(0, equals));
    const std::string_view value = fact.substr(equals + 1);
    if (name == "type") type = LowerCase(value);
    if (name == "size" && Digits(value)) entry.Size = std::string(value);
    if (name == "unix.mode") entry.Attributes = std::string(value);
    // "20240105123000" gives the date 5 January 2024 and the time "12:30"; seconds and fractions
    // are dropped, and no time zone is applied.
    if (name == "modify" && value.size() >= 14 && Digits(value.substr(0, 14))) {
      const int year = Number(value.substr(0, 4)), month = Number(value.substr(4, 2)),
                day = Number(value.substr(6, 2));
      if (month >= 1 && month <= 12) {
        entry.Date = ShownDate(year, month, day);
        entry.Time = std::string(value.substr(8, 2)) + ":" + std::string(value.substr(10, 2));
      }
    }
    start = end + 1;
  }
  if (type == "cdir" || type == "pdir") return TLine::Skip;
  const bool link = type.starts_with("os.unix=slink") || type.starts_with("os.unix=symlink");
  if (type != "file" && type != "dir" && !link) return TLine::Unread;
  entry.Folder = type != "file";
  if (entry.Folder) entry.Size.clear();
  entry.Name = std::string(line.substr(blank + 1));
  return TLine::Entry;
}

// Facts before the first blank, each "name=value" ended by ";".
bool MlsdForm(std::string_view line) {
  // The semicolon right before the first blank ends the last fact, so each search for one inside
  // the loop finds it before the blank. "type=file;size=3; a" passes, "a;b; c" does not.
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos || blank == 0 || line[blank - 1] != ';') return false;
  for (size_t start = 0; start < blank;) {
    const size_t end = line.find(';', start);
    const size_t equals = line.find('=', start);
    if (equals == std::string_view::npos || equals == start || equals > end) return false;
    start = end + 1;
  }
  return true;
}

// "NAME.EXT;3" of a VMS listing.
bool VmsName(std::string_view field) {
  const size_t semicolon = field.rfind(';');
  return semicolon != std::string_view::npos && semicolon > 0 &&
         Digits(field.substr(semicolon + 1));
}

// VMS: "NAME.EXT;3  2/4  5-JAN-2024 12:30:00  [OWNER]  (RWED,RWED,RE,)"; a folder is
// "NAME.DIR;1". The name is given without its version.
TLine VmsLine(std::string_view line, TFtpListEntry& entry) {
  const std::vector<TField> all = Fields(line, 4);
  auto text = [&](size_t i) { return line.substr(all[i].start, all[i].end - all[i].start); };
  if (all.size() < 3) return TLine::Unread;
  // The size column is optional. "2/4" has digits before the slash, so the date is field 2;
  // "5-JAN-2024" in its place does not, so the date is field 1. The field count keeps text(d + 1)
  // within the line.
  const size_t d = Digits(text(1).substr(0, text(1).find('/'))) && all.size() > 3 ? 2 : 1;
  const std::string_view date = text(d);
  // "5-JAN-2024" has its dashes at 1 and 5, and the month lies between; equal positions mean a
  // single dash.
  const size_t dash1 = date.find('-'), dash2 = date.rfind('-');
  if (dash1 == std::string_view::npos || dash1 == dash2 || !TimeOfDay(text(d + 1), true))
    return TLine::Unread;
  const std::string_view dayText = date.substr(0, dash1);
  const int month = MonthNumber(date.substr(dash1 + 1, dash2 - dash1 - 1));
  const std::string_view yearText = date.substr(dash2 + 1);
  if (!DayOfMonth(dayText) || month == 0 || !Digits(yearText) || yearText.size() != 4)
    return TLine::Unread;
  std::string name(text(0).substr(0, text(0).rfind(';')));
  entry.Folder = LowerCase(name).ends_with(".dir");
  if (entry.Folder) name.resize(name.size() - 4);
  entry.Name = name;
  entry.Date = ShownDate(Number(yearText), month, Number(dayText));
  // "12:30:00" is cut to "12:30"; "9:05:00" first gives "9:05:" and then "09:05".
  entry.Time = std::string(text(d + 1).substr(0, 5));
  if (entry.Time[1] == ':') entry.Time = "0" + entry.Time.substr(0, 4);
  return TLine::Entry;
}

// The tests run from the most distinct start to the least, and the Unix reader takes whatever is
// left. An entry with an empty name becomes Unread, so it is counted rather than shown.
TLine ReadLine(std::string_view line, int year, int month, int day, TFtpListEntry& entry) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.find_first_not_of(' ') == std::string_view::npos) return TLine::Skip;
  TLine read = TLine::Unread;
  if (line[0] == '+')
    read = EplfLine(line, entry);
  else if (MlsdForm(line))
    read = MlsdLine(line, entry);
  else if (line.size() > 2 && line[0] >= '0' && line[0] <= '9' && line[2] == '-')
    read = DosLine(line, entry);
  else if (const std::vector<TField> first = Fields(line, 1);
           VmsName(line.substr(first[0].start, first[0].end - first[0].start)))
    read = VmsLine(line, entry);
  else
    read = UnixLine(line, year, month, day, entry);
  if (read == TLine::Entry && entry.Name.empty()) return TLine::Unread;
  if (read == TLine::Entry && (entry.Name == "." || entry.Name == ".."))
    return TLine::Skip;  // "LIST -a" names the folder itself and its parent too
  if (read == TLine::Unread) {
    // A VMS listing's heading and total.
    const std::string lower = LowerCase(line.substr(0, 9));
    if (lower.starts_with("directory") || lower.starts_with("total of")) return TLine::Skip;
  }
  return read;
}

}  // namespace

std::optional<TFtpListEntry> ParseListLine(const std::string& line, int year, int month, int day) {
  TFtpListEntry entry;
  if (ReadLine(line, year, month, day, entry) != TLine::Entry) return std::nullopt;
  return entry;
}

// Cuts at line feeds; a last line without one is read too. Unread lines are dropped, but counted
// if the caller passed unread, which is reset first.
std::vector<TFtpListEntry> ListedEntries(const std::string& listing, int year, int month, int day,
                                         size_t* unread) {
  std::vector<TFtpListEntry> entries;
  if (unread) *unread = 0;
  const std::string_view all = listing;
  size_t start = 0;
  while (start < all.size()) {
    size_t end = std::min(all.find('\n', start), all.size());
    std::string line(all.substr(start, end - start));
    // Without this the version of a VMS name standing alone would end in a carriage return and
    // VmsName would refuse it.
    if (line.ends_with('\r')) line.pop_back();
    // A VMS name too long for its column stands alone, its details on the next line.
    if (const std::vector<TField> fields = Fields(line, 2);
        fields.size() == 1 &&
        VmsName(std::string_view(line).substr(fields[0].start, fields[0].end - fields[0].start)) &&
        end + 1 < all.size() && all[end + 1] == ' ') {
      // The next line is joined on with a blank and end moves past it, so the loop does not read
      // it a second time.
      const size_t next = std::min(all.find('\n', end + 1), all.size());
      line += " " + std::string(all.substr(end + 1, next - end - 1));
      end = next;
    }
    TFtpListEntry entry;
    const TLine read = ReadLine(line, year, month, day, entry);
    if (read == TLine::Entry) entries.push_back(std::move(entry));
    if (read == TLine::Unread && unread) ++*unread;
    start = end + 1;
  }
  return entries;
}

// A slash or backslash could lead out of the folder, and a line break or null could cut a command
// short. The length 5 is given because a literal taken without it would end at the null.
bool IsDamagedName(const std::string& name) {
  return name == "." || name == ".." ||
         name.find_first_of(std::string_view("/\\\r\n\0", 5)) != std::string::npos;
}
