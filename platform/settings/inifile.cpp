#include "platform/settings/inifile.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "platform/files/files.h"
#include "platform/files/sharedfile.h"
#include "platform/files/writefailure.h"
#include "platform/memory/hugepages.h"
#include "platform/text/storedform.h"
#include "platform/text/textutil.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace {

enum class Kind { Other, Section, Key };

// One line of the file with its own line end, and what it means to the profile rules.
struct Line {
  std::string own;        // the text, held here (without the line end)
  std::string_view lent;  // or the text in bytes the caller keeps (LendText); no data: none
  std::string eol;        // "\r\n", "\n", "\r", or "" for a last line without one
  Kind kind = Kind::Other;
  std::string name;     // section or key name, blanks trimmed, as a text
  size_t valuePos = 0;  // keys: index just after the "="

  std::string_view Body() const { return lent.data() ? lent : std::string_view(own); }
};

// The file's bytes as a text, and back.
std::string FromFile(std::string_view bytes, TIniCode code) {
  return code == TIniCode::Utf8 ? TextCopy(bytes) : storedform::Text(bytes);
}

std::string ToFile(std::string_view text, TIniCode code) {
  return code == TIniCode::Utf8 ? std::string(text) : storedform::TextBytes(text);
}

// "[name]" is a section header; "key=value" a key; anything else (blank lines, ";" comments,
// lines without "=") is kept but plays no part in look-ups.
Line Analyzed(Line line, TIniCode code) {
  const std::string_view body = line.Body();
  std::string_view text = TrimBlanks(body);
  if (text.empty() || text.front() == ';') return line;
  if (text.front() == '[') {
    size_t close = text.rfind(']');
    if (close != std::string_view::npos) {
      line.kind = Kind::Section;
      line.name = FromFile(TrimBlanks(text.substr(1, close - 1)), code);
      return line;
    }
  }
  size_t eq = body.find('=');
  if (eq == std::string_view::npos) return line;
  std::string_view key = TrimBlanks(body.substr(0, eq));
  if (key.empty()) return line;
  line.kind = Kind::Key;
  line.name = FromFile(key, code);
  line.valuePos = eq + 1;
  return line;
}

Line MakeLine(std::string body, std::string eol, TIniCode code) {
  Line line;
  line.own = std::move(body);
  line.eol = std::move(eol);
  return Analyzed(std::move(line), code);
}

Line LentLine(std::string_view body, std::string eol, TIniCode code) {
  Line line;
  line.lent = body;
  line.eol = std::move(eol);
  return Analyzed(std::move(line), code);
}

// The value without the blanks around it and one pair of matching quotes.
std::string_view Unquoted(std::string_view v) {
  v = TrimBlanks(v);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v;
}

std::optional<long long> ParseInteger(std::string_view s) {
  s = TrimBlanks(s);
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
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < 0) return {};
  return negative ? -value : value;
}

void CheckName(std::string_view name, bool isKey) {
  bool bad = name.empty() || name.find_first_of("\r\n") != std::string_view::npos;
  if (isKey)
    bad = bad || name.find('=') != std::string_view::npos || name.front() == '[' ||
          name.front() == ';';
  if (bad) throw EIniFileError("Invalid ini name \"" + std::string(name) + "\"");
}

}  // namespace

namespace {

// Names compared as the profile rules compare them: by every letter's lower case.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const {
    size_t hash = 14695981039346656037u;
    for (size_t i = 0; i < name.size();) {
      const auto c = static_cast<unsigned char>(name[i]);
      char32_t folded = static_cast<unsigned char>(wintext::AsciiLower(static_cast<char>(c)));
      if (c >= 0x80) folded = wintext::LowerChar(utf8::CharAt(name, i));
      i = c < 0x80 ? i + 1 : utf8::NextChar(name, i);
      hash = (hash ^ folded) * 1099511628211u;
    }
    return hash;
  }
};

struct SameName {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return a == b || wintext::SameText(a, b);
  }
};

template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, SameName>;

// One section: its header line and the lines up to the next header. A section of many lines
// gets an index of its keys (name to the first line of that name) on its first look-up; a small
// one is searched line by line.
struct Section {
  static constexpr size_t kIndexedLines = 16;

  Line header;
  std::vector<Line> body;
  mutable std::unique_ptr<NameMap<size_t>> keys;  // none: not built

  void DropIndex() { keys.reset(); }

  // Index of the first key of that name, or npos.
  size_t FindKey(std::string_view key) const {
    key = TrimBlanks(key);
    if (body.size() < kIndexedLines) {
      for (size_t i = 0; i < body.size(); ++i)
        if (body[i].kind == Kind::Key && SameName()(body[i].name, key)) return i;
      return std::string::npos;
    }
    if (!keys) {
      keys = std::make_unique<NameMap<size_t>>();
      for (size_t i = 0; i < body.size(); ++i)
        if (body[i].kind == Kind::Key) keys->emplace(body[i].name, i);
    }
    auto it = keys->find(key);
    return it == keys->end() ? std::string::npos : it->second;
  }

  // A key line was inserted at `at`, with only lines without keys after it.
  void KeyAdded(size_t at) {
    if (keys) keys->emplace(body[at].name, at);
  }

  // Indexes of the keys, the first line of each name only.
  std::vector<size_t> KeyLines() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < body.size(); ++i)
      if (body[i].kind == Kind::Key && FindKey(body[i].name) == i) out.push_back(i);
    return out;
  }
};

}  // namespace

struct TMemIniFile::Data {
  std::vector<Line> preamble;                      // lines before the first section
  std::vector<std::unique_ptr<Section>> sections;  // in file order
  // Name to the first section of that name; built on the first look-up.
  mutable NameMap<Section*> index;
  mutable bool indexed = false;
  TIniCode code = TIniCode::Stored;
  std::string loaded;            // the bytes of the file as last read: its lines are lent from them
  std::string newline = "\r\n";  // line end of new lines: the file's own style
  bool changed = false;          // since the last load or write
  // TIniFile: the file is the truth; memory is reloaded when the file changed on disk.
  bool live = false;
  std::optional<files::FileStamp> stamp;  // as last loaded or written; none: reload

  void Append(Line line) {
    if (line.kind == Kind::Section) {
      auto section = std::make_unique<Section>();
      section->header = std::move(line);
      sections.push_back(std::move(section));
    } else {
      (sections.empty() ? preamble : sections.back()->body).push_back(std::move(line));
    }
  }

  void Clear() {
    preamble.clear();
    sections.clear();
    indexed = false;
  }

  // Lent: the lines stay in bytes, which the caller keeps; else each is copied.
  void Parse(std::string_view bytes, bool lent = false) {
    Clear();
    newline = "\r\n";
    bool styleSeen = false;
    for (TLineCursor cursor(bytes); !cursor.AtEnd();) {
      const size_t start = cursor.Offset();
      const std::string_view body = cursor.Next();
      const size_t end = start + body.size();
      std::string eol(bytes.substr(end, cursor.Offset() - end));
      if (!styleSeen && !eol.empty()) newline = eol, styleSeen = true;
      Append(lent ? LentLine(body, std::move(eol), code)
                  : MakeLine(TextCopy(body), std::move(eol), code));
    }
    changed = false;
  }

  void Load(const std::string& fileName) {
    files::FileStamp before = files::StampOf(fileName);
    std::string bytes;
    if (before.exists && !ReadFileBytes(fileName, bytes))
      throw EIniFileError("Не удалось прочитать файл "_w + files::ShownPathText(fileName));
    Clear();  // no line refers to the bytes read before
    loaded = std::move(bytes);
    Parse(loaded, true);
    stamp = before;
  }

  // Lines that the caller gives: the bytes of the file are no longer needed.
  void Take(std::string_view bytes, bool lent) {
    Parse(bytes, lent);
    std::string().swap(loaded);
    changed = true;
  }

  std::string Join() const {
    std::string out;
    auto add = [&out](const Line& line) { out.append(line.Body()).append(line.eol); };
    for (const Line& line : preamble) add(line);
    for (const auto& section : sections) {
      add(section->header);
      for (const Line& line : section->body) add(line);
    }
    return out;
  }

  void Sync(const std::string& fileName) {
    if (live && (!stamp || *stamp != files::StampOf(fileName))) Load(fileName);
  }

  // The first section of that name, or none.
  Section* FindSection(std::string_view section) const {
    if (!indexed) {
      index.clear();
      index.reserve(sections.size());
      for (const auto& s : sections) index.emplace(s->header.name, s.get());
      indexed = true;
    }
    auto it = index.find(TrimBlanks(section));
    return it == index.end() ? nullptr : it->second;
  }

  // The last line of the whole text, none when it is empty.
  Line* LastLine() {
    if (sections.empty()) return preamble.empty() ? nullptr : &preamble.back();
    Section& last = *sections.back();
    return last.body.empty() ? &last.header : &last.body.back();
  }

  // A new line ends the text before it, which may have had no line end.
  void EndLastLine() {
    if (Line* last = LastLine(); last && last->eol.empty()) last->eol = newline;
  }

  Section& AddSection(std::string_view name) {
    EndLastLine();
    Append(MakeLine("[" + ToFile(name, code) + "]", newline, code));
    Section* added = sections.back().get();
    if (indexed) index.emplace(added->header.name, added);
    changed = true;
    return *added;
  }

  // After the section's last key, so trailing comments and plain text stay where they are.
  void AddKey(Section& section, std::string body) {
    size_t at = 0;
    for (size_t i = 0; i < section.body.size(); ++i)
      if (section.body[i].kind == Kind::Key) at = i + 1;
    Line* before = at > 0 ? &section.body[at - 1] : &section.header;
    if (before->eol.empty()) before->eol = newline;
    section.body.insert(section.body.begin() + static_cast<std::ptrdiff_t>(at),
                        MakeLine(std::move(body), newline, code));
    // Only lines without keys follow the new one, so the indexes of the keys stay.
    section.KeyAdded(at);
    changed = true;
  }

  void EraseKeyLine(Section& section, size_t line) {
    section.body.erase(section.body.begin() + static_cast<std::ptrdiff_t>(line));
    section.DropIndex();
    changed = true;
  }

  void EraseSections(std::string_view name) {
    name = TrimBlanks(name);
    auto gone = std::remove_if(sections.begin(), sections.end(),
                               [&](const auto& s) { return SameName()(s->header.name, name); });
    if (gone == sections.end()) return;
    sections.erase(gone, sections.end());
    indexed = false;
    changed = true;
  }
};

TMemIniFile::TMemIniFile(TIniCode code) : d_(std::make_unique<Data>()) { d_->code = code; }

TMemIniFile::TMemIniFile(std::string fileName, TIniCode code)
    : d_(std::make_unique<Data>()), fileName_(std::move(fileName)) {
  d_->code = code;
  d_->Load(fileName_);
}

TMemIniFile::~TMemIniFile() = default;

std::string TMemIniFile::Text() const {
  d_->Sync(fileName_);
  return d_->Join();
}

void TMemIniFile::SetText(std::string_view bytes) { d_->Take(bytes, false); }

void TMemIniFile::LendText(std::string_view bytes) { d_->Take(bytes, true); }

std::optional<std::string_view> TMemIniFile::StoredValue(std::string_view section,
                                                         std::string_view key) const {
  d_->Sync(fileName_);
  const Section* s = d_->FindSection(section);
  size_t k = s ? s->FindKey(key) : std::string::npos;
  if (k == std::string::npos) return std::nullopt;
  const Line& line = s->body[k];
  return line.Body().substr(line.valuePos);
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view def) const {
  const std::optional<std::string_view> value = StoredValue(section, key);
  return value ? FromFile(Unquoted(*value), d_->code) : std::string(def);
}

std::string TMemIniFile::ReadRawString(std::string_view section, std::string_view key,
                                       std::string_view def) const {
  const std::optional<std::string_view> value = StoredValue(section, key);
  return value ? FromFile(TrimBlanks(*value), d_->code) : std::string(def);
}

long long TMemIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   long long def) const {
  return ParseInteger(ReadString(section, key, "")).value_or(def);
}

bool TMemIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::string TMemIniFile::ReadBytes(std::string_view section, std::string_view key,
                                   std::string_view def) const {
  const std::optional<std::string_view> value = StoredValue(section, key);
  return TextCopy(value ? Unquoted(*value) : def);
}

TMemIniFile::TValueStart TMemIniFile::ReadStringStart(std::string_view section,
                                                      std::string_view key, std::string_view def,
                                                      std::size_t keep) const {
  const std::optional<std::string_view> value = StoredValue(section, key);
  const std::string_view bytes = value ? Unquoted(*value) : def;
  if (!value || d_->code == TIniCode::Utf8)
    return {std::string(bytes.substr(0, keep)), bytes.size()};
  TValueStart start;
  start.bytes = wintext::FromStoredTextStart(bytes, keep, start.size);
  return start;
}

TMemIniFile::TValueStart TMemIniFile::ReadBytesStart(std::string_view section, std::string_view key,
                                                     std::string_view def, std::size_t keep) const {
  const std::optional<std::string_view> value = StoredValue(section, key);
  const std::string_view bytes = value ? Unquoted(*value) : def;
  return {std::string(bytes.substr(0, keep)), bytes.size()};
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  WriteStored(section, key, ToFile(value, d_->code));
}

void TMemIniFile::WriteStored(std::string_view section, std::string_view key,
                              std::string_view stored) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  CheckName(section, false);
  CheckName(key, true);
  if (stored.find_first_of("\r\n") != std::string_view::npos)
    throw EIniFileError("Line break in the ini value of \"" + std::string(key) + "\"");
  d_->Sync(fileName_);
  std::string entry = ToFile(key, d_->code) + "=" + std::string(stored);
  Section* s = d_->FindSection(section);
  if (!s) s = &d_->AddSection(section);
  size_t k = s->FindKey(key);
  if (k == std::string::npos) {
    d_->AddKey(*s, std::move(entry));
    return;
  }
  Line& line = s->body[k];
  const std::string_view old = line.Body();
  size_t start = line.valuePos;  // the key as written and the blanks after "=" stay
  while (start < old.size() && IsBlank(old[start])) ++start;
  std::string body = std::string(old.substr(0, start)) + std::string(stored);
  if (body == old) return;
  line = MakeLine(std::move(body), line.eol, d_->code);
  d_->changed = true;
}

void TMemIniFile::WriteText(std::string_view section, std::string_view key,
                            std::string_view value) {
  WriteBytes(section, key, ToFile(value, d_->code));
}

void TMemIniFile::WriteBytes(std::string_view section, std::string_view key,
                             std::string_view bytes) {
  if (Unquoted(bytes) == bytes)
    WriteStored(section, key, bytes);
  else
    WriteStored(section, key, "\"" + std::string(bytes) + "\"");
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
  out.reserve(d_->sections.size());
  for (const auto& s : d_->sections)
    if (d_->FindSection(s->header.name) == s.get()) out.push_back(s->header.name);
  return out;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
  d_->Sync(fileName_);
  std::vector<std::string> out;
  if (const Section* s = d_->FindSection(section))
    for (size_t i : s->KeyLines()) out.push_back(s->body[i].name);
  return out;
}

std::vector<std::string> TMemIniFile::ReadSectionValues(std::string_view section) const {
  d_->Sync(fileName_);
  std::vector<std::string> out;
  if (const Section* s = d_->FindSection(section))
    for (size_t i : s->KeyLines()) {
      const Line& line = s->body[i];
      out.push_back(line.name + "=" +
                    FromFile(Unquoted(line.Body().substr(line.valuePos)), d_->code));
    }
  return out;
}

bool TMemIniFile::SectionExists(std::string_view section) const {
  d_->Sync(fileName_);
  return d_->FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return StoredValue(section, key).has_value();
}

void TMemIniFile::EraseSection(std::string_view section) {
  d_->Sync(fileName_);
  d_->EraseSections(section);
}

void TMemIniFile::DeleteKey(std::string_view section, std::string_view key) {
  d_->Sync(fileName_);
  Section* s = d_->FindSection(section);
  if (!s) return;
  for (size_t k; (k = s->FindKey(key)) != std::string::npos;) d_->EraseKeyLine(*s, k);
}

void TMemIniFile::UpdateFile() {
  const FileReaders readers = userOnly_ ? FileReaders::UserOnly : FileReaders::OwnAsBefore;
  const auto write = [&](const std::string& text) {
    return shared_ && !userOnly_ ? WriteSharedFileBytes(fileName_, text)
                                 : WriteFileBytes(fileName_, text, readers);
  };
  if (fileName_.empty() || !write(d_->Join())) {
    d_->stamp.reset();  // memory may now differ from the file: read it again next time
    // The file written, which for an installed one is the user's copy, and why.
    const std::string written =
        fileName_.empty() ? fileName_
                          : files::FromNative(files::ToNative(fileName_, files::Access::Write));
    throw EIniFileError("Не удалось записать файл "_w + files::ShownPathText(written) + ": " +
                        files::LastWriteFailure());
  }
  d_->stamp = files::StampOf(fileName_);
  d_->changed = false;
}

TIniFile::TIniFile(std::string fileName, TIniCode code) : TMemIniFile(std::move(fileName), code) {
  d_->live = true;
}

void TIniFile::Flush() {
  if (d_->changed) UpdateFile();
}

void TIniFile::WriteStored(std::string_view section, std::string_view key, std::string_view bytes) {
  TMemIniFile::WriteStored(section, key, bytes);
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
