/*
 * Holds an ini file as a list of lines, each with its own line end, so that joining them gives
 * back the text as read and an edit touches only the lines it concerns. Look-ups scan this list by
 * index. TMemIniFile works on the list in memory until UpdateFile writes it whole. TIniFile sets
 * the live flag, by which Sync reloads a file changed on disk before a look-up or edit, and writes
 * the file after an edit that changed something.
 */
#include "platform/inifile.h"

#include <charconv>
#include <optional>

#include "platform/files.h"
#include "platform/wintext.h"

namespace {

enum class Kind { Other, Section, Key };

// One line of the file with its own line end, and what it means to the profile rules.
struct Line {
  std::string body;  // without the line end
  std::string eol;   // "\r\n", "\n", "\r", or "" for a last line without one
  Kind kind = Kind::Other;
  std::string name;     // section or key name, blanks trimmed
  size_t valuePos = 0;  // keys: index just after the "="
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// "[name]" is a section header; "key=value" a key; anything else (blank lines, ";" comments,
// lines without "=") is kept but plays no part in look-ups.
Line MakeLine(std::string body, std::string eol) {
  Line line;
  line.body = std::move(body);
  line.eol = std::move(eol);
  std::string_view text = Trim(line.body);
  if (text.empty() || text.front() == ';') return line;
  if (text.front() == '[') {
    // The last bracket closes the name, so "[a]b]" is section "a]b". With no closing bracket the
    // line can still be a key: "[a=1" has the key "[a".
    size_t close = text.rfind(']');
    if (close != std::string_view::npos) {
      line.kind = Kind::Section;
      line.name = Trim(text.substr(1, close - 1));
      return line;
    }
  }
  size_t eq = line.body.find('=');
  if (eq == std::string::npos) return line;
  std::string_view key = Trim(std::string_view(line.body).substr(0, eq));
  if (key.empty()) return line;
  line.kind = Kind::Key;
  line.name = key;
  // Counted in the untrimmed body: " a = 1" has its "=" at 3 and valuePos 4.
  line.valuePos = eq + 1;
  return line;
}

// Strips one pair of equal quotes and keeps the blanks inside them; a lone quote stays, as it
// fails the size test.
std::string Unquote(std::string_view v) {
  v = Trim(v);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// Takes decimal, "$1F" or "0x1F" with an optional sign, so "-$1F" is -31. Nothing is returned for
// empty text, trailing characters or a number too big for long long.
std::optional<long long> ParseInteger(std::string_view s) {
  s = Trim(s);
  bool negative = !s.empty() && s.front() == '-';
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  long long value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  // The sign is already off, but from_chars takes a minus of its own: "--5" parses as -5 here and
  // is refused.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < 0) return {};
  return negative ? -value : value;
}

// Refuses names that would not read back as written: a line break splits the line, "=" ends a key
// early, and a key starting with "[" or ";" can be taken for a header or comment. An empty name
// sets bad first, so front() is not reached.
void CheckName(std::string_view name, bool isKey) {
  bool bad = name.empty() || name.find_first_of("\r\n") != std::string_view::npos;
  if (isKey)
    bad = bad || name.find('=') != std::string_view::npos || name.front() == '[' ||
          name.front() == ';';
  if (bad) throw EIniFileError("Invalid ini name \"" + std::string(name) + "\"");
}

}  // namespace

struct TMemIniFile::Data {
  std::vector<Line> lines;
  std::string newline = "\r\n";  // line end of new lines: the file's own style
  bool changed = false;          // since the last load or write
  // TIniFile: the file is the truth; memory is reloaded when the file changed on disk.
  bool live = false;
  std::optional<files::FileStamp> stamp;  // as last loaded or written; none: reload

  void Parse(std::string_view bytes) {
    lines.clear();
    newline = "\r\n";
    bool styleSeen = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
      size_t end = bytes.find_first_of("\r\n", pos);
      if (end == std::string_view::npos) {
        lines.push_back(MakeLine(std::string(bytes.substr(pos)), ""));
        break;
      }
      // "\r\n" counts as one line end of two bytes, a lone "\r" or "\n" as one of a single byte.
      size_t eolLen = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
      std::string eol(bytes.substr(end, eolLen));
      if (!styleSeen) newline = eol, styleSeen = true;
      lines.push_back(MakeLine(std::string(bytes.substr(pos, end - pos)), eol));
      pos = end + eolLen;
    }
    changed = false;
  }

  void Load(const std::string& fileName) {
    // Stamped before the read: a write that lands during it leaves an older stamp here, so a live
    // file loads again at the next Sync. A missing file gives an empty list, not an error.
    files::FileStamp before = files::StampOf(fileName);
    std::string bytes;
    if (before.exists && !ReadFileBytes(fileName, bytes))
      throw EIniFileError("Unable to read " + fileName);
    Parse(bytes);
    stamp = before;
  }

  std::string Join() const {
    std::string out;
    for (const Line& line : lines) out += line.body + line.eol;
    return out;
  }

  // Can replace every line, unsaved edits included, so indexes and Line references taken before
  // the call must not be used after it. Const methods can call it because d_ is a pointer.
  void Sync(const std::string& fileName) {
    if (live && (!stamp || *stamp != files::StampOf(fileName))) Load(fileName);
  }

  // Index of the first section of that name, or npos.
  size_t FindSection(std::string_view section) const {
    section = Trim(section);
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].kind == Kind::Section && wintext::SameText(lines[i].name, section)) return i;
    return std::string::npos;
  }

  size_t SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != Kind::Section) ++i;
    return i;
  }

  // Index of the first key of that name in the section, or npos.
  size_t FindKey(size_t header, std::string_view key) const {
    key = Trim(key);
    for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
      if (lines[i].kind == Kind::Key && wintext::SameText(lines[i].name, key)) return i;
    return std::string::npos;
  }

  // Indexes of the section's keys, the first line of each name only.
  std::vector<size_t> KeyLines(std::string_view section) const {
    std::vector<size_t> out;
    size_t header = FindSection(section);
    if (header == std::string::npos) return out;
    // A repeated name finds the earlier index and is skipped: of a, b, A only the first two are
    // kept. Each key costs a scan of the section.
    for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
      if (lines[i].kind == Kind::Key && FindKey(header, lines[i].name) == i) out.push_back(i);
    return out;
  }

  size_t FindKey(std::string_view section, std::string_view key) const {
    size_t header = FindSection(section);
    return header == std::string::npos ? header : FindKey(header, key);
  }

  void InsertLine(size_t at, std::string body) {
    // A last line without an end gets one first, or "a=1" and "b=2" would join as "a=1b=2".
    if (at > 0 && lines[at - 1].eol.empty()) lines[at - 1].eol = newline;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), MakeLine(std::move(body), newline));
    changed = true;
  }

  void Erase(size_t from, size_t to) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from),
                lines.begin() + static_cast<std::ptrdiff_t>(to));
    changed = true;
  }
};

TMemIniFile::TMemIniFile() : d_(std::make_unique<Data>()) {}

TMemIniFile::TMemIniFile(std::string fileName)
    : d_(std::make_unique<Data>()), fileName_(std::move(fileName)) {
  d_->Load(fileName_);
}

TMemIniFile::~TMemIniFile() = default;

std::string TMemIniFile::Text() const {
  d_->Sync(fileName_);
  return d_->Join();
}

void TMemIniFile::SetText(std::string_view bytes) {
  d_->Parse(bytes);
  // Parse clears the flag, so it is set afterwards.
  d_->changed = true;
}

std::optional<std::string> TMemIniFile::StoredValue(std::string_view section,
                                                    std::string_view key) const {
  d_->Sync(fileName_);
  size_t k = d_->FindKey(section, key);
  if (k == std::string::npos) return std::nullopt;
  const Line& line = d_->lines[k];
  return line.body.substr(line.valuePos);
}

// The default serves only a missing key; "key=" gives an empty string.
std::string TMemIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view def) const {
  std::optional<std::string> value = StoredValue(section, key);
  return value ? Unquote(*value) : std::string(def);
}

std::string TMemIniFile::ReadRawString(std::string_view section, std::string_view key,
                                       std::string_view def) const {
  std::optional<std::string> value = StoredValue(section, key);
  return std::string(value ? Trim(*value) : def);
}

long long TMemIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   long long def) const {
  // Empty text does not parse, so a missing key and a malformed number both end in def.
  return ParseInteger(ReadString(section, key, "")).value_or(def);
}

// Any nonzero number is true; words such as "yes" are no number and give def.
bool TMemIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  // Trimmed before the checks, so a blank name counts as empty; the checks run before any line
  // changes.
  section = Trim(section);
  key = Trim(key);
  CheckName(section, false);
  CheckName(key, true);
  if (value.find_first_of("\r\n") != std::string_view::npos)
    throw EIniFileError("Line break in the ini value of \"" + std::string(key) + "\"");
  d_->Sync(fileName_);
  std::string entry = std::string(key) + "=" + std::string(value);
  size_t header = d_->FindSection(section);
  if (header == std::string::npos) {
    d_->InsertLine(d_->lines.size(), "[" + std::string(section) + "]");
    d_->InsertLine(d_->lines.size(), entry);
    return;
  }
  size_t k = d_->FindKey(header, key);
  if (k == std::string::npos) {
    // After the section's last key, so trailing comments and plain text stay where they are.
    size_t at = header;
    // With no key in the section, at stays on the header and the entry goes right below it.
    for (size_t i = header + 1, end = d_->SectionEnd(header); i < end; ++i)
      if (d_->lines[i].kind == Kind::Key) at = i;
    d_->InsertLine(at + 1, entry);
    return;
  }
  Line& line = d_->lines[k];
  // For "Color = red" valuePos is 7 and start 8, so writing blue gives "Color = blue".
  size_t start = line.valuePos;  // the key as written and the blanks after "=" stay
  while (start < line.body.size() && IsBlank(line.body[start])) ++start;
  std::string body = line.body.substr(0, start) + std::string(value);
  // An equal value leaves the changed flag as it was, which spares TIniFile a write.
  if (body == line.body) return;
  line = MakeLine(std::move(body), line.eol);
  d_->changed = true;
}

void TMemIniFile::WriteInteger(std::string_view section, std::string_view key, long long value) {
  WriteString(section, key, std::to_string(value));
}

void TMemIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> TMemIniFile::ReadSections() const {
  d_->Sync(fileName_);
  std::vector<std::string> out;
  for (size_t i = 0; i < d_->lines.size(); ++i)
    if (d_->lines[i].kind == Kind::Section && d_->FindSection(d_->lines[i].name) == i)
      out.push_back(d_->lines[i].name);
  return out;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
  d_->Sync(fileName_);
  std::vector<std::string> out;
  for (size_t i : d_->KeyLines(section)) out.push_back(d_->lines[i].name);
  return out;
}

std::vector<std::string> TMemIniFile::ReadSectionValues(std::string_view section) const {
  d_->Sync(fileName_);
  std::vector<std::string> out;
  for (size_t i : d_->KeyLines(section)) {
    const Line& line = d_->lines[i];
    out.push_back(line.name + "=" + Unquote(std::string_view(line.body).substr(line.valuePos)));
  }
  return out;
}

bool TMemIniFile::SectionExists(std::string_view section) const {
  d_->Sync(fileName_);
  return d_->FindSection(section) != std::string::npos;
}

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
  d_->Sync(fileName_);
  return d_->FindKey(section, key) != std::string::npos;
}

// Removes each section of that name, with the comments up to the next header. The search starts
// over because erasing shifts the indexes.
void TMemIniFile::EraseSection(std::string_view section) {
  d_->Sync(fileName_);
  for (size_t h; (h = d_->FindSection(section)) != std::string::npos;)
    d_->Erase(h, d_->SectionEnd(h));
}

// Works in the first section of that name. Repeated lines of the key go too, or the next one would
// take its place; header stays valid, as the erased lines lie after it.
void TMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
  d_->Sync(fileName_);
  size_t header = d_->FindSection(section);
  if (header == std::string::npos) return;
  for (size_t k; (k = d_->FindKey(header, key)) != std::string::npos;) d_->Erase(k, k + 1);
}

void TMemIniFile::UpdateFile() {
  if (fileName_.empty() || !WriteFileBytes(fileName_, d_->Join())) {
    d_->stamp.reset();  // memory may now differ from the file: read it again next time
    throw EIniFileError("Unable to write to " + fileName_);
  }
  // Taken after the write, so a live file does not reload its own output.
  d_->stamp = files::StampOf(fileName_);
  d_->changed = false;
}

TIniFile::TIniFile(std::string fileName) : TMemIniFile(std::move(fileName)) { d_->live = true; }

void TIniFile::Flush() {
  if (d_->changed) UpdateFile();
}

void TIniFile::WriteString(std::string_view section, std::string_view key,
                           std::string_view value) {
  TMemIniFile::WriteString(section, key, value);
  Flush();
}

void TIniFile::EraseSection(std::string_view section) {
  TMemIniFile::EraseSection(section);
  Flush();
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  TMemIniFile::DeleteKey(section, key);
  Flush();
}
