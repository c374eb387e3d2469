#include "platform/settings/regstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <optional>

#include "platform/files/files.h"
#include "platform/files/ownfiles.h"
#include "platform/files/tempcleanup.h"
#include "platform/files/useronly.h"
#include "platform/files/writefailure.h"
#include "platform/memory/hugepages.h"
#include "platform/text/storedform.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"

namespace regstore {
namespace {

constexpr std::string_view kEscaped = "%=[];";
// How long the changes must rest before they are written.
constexpr int kQuietMs = 1000;
// Levels of keys below a root, as in the registry. Each line holds its key's whole path: a
// deeper tree would only make a damaged file slow to read and write, and deep to walk.
constexpr std::ptrdiff_t kMaxKeyDepth = 512;

// Control bytes and kEscaped, by byte value.
constexpr std::array<bool, 256> kNeedsEscape = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table[0x7F] = true;
  for (char ch : kEscaped) table[static_cast<unsigned char>(ch)] = true;
  return table;
}();

bool NeedsEscape(char ch) { return kNeedsEscape[static_cast<unsigned char>(ch)]; }

// Appends s with its escaped bytes as "%HH"; runs of plain bytes are appended whole.
void AppendEscaped(std::string& out, std::string_view s) {
  size_t plain = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!NeedsEscape(s[i])) continue;
    out.append(s, plain, i - plain);
    out += '%';
    AppendHexByte(out, s[i]);
    plain = i + 1;
  }
  out.append(s, plain);
}

// Bytes of hex digit pairs; with escaped, only the pairs after a "%" and other bytes as they are.
// A long value goes to ordinary pages: the start waits for it, and a huge page may first have to
// be made by moving other memory.
std::optional<std::string> Unhex(std::string_view s, bool escaped) {
  bool ok = true;
  std::string out = OrdinaryString(escaped ? s.size() : s.size() / 2, [&](char* block) {
    char* at = block;
    size_t i = 0;
    while (i < s.size()) {
      if (escaped) {
        const size_t mark = std::min(s.find('%', i), s.size());
        at = std::copy(s.begin() + static_cast<std::ptrdiff_t>(i),
                       s.begin() + static_cast<std::ptrdiff_t>(mark), at);
        if (mark == s.size()) break;
        i = mark + 1;
      }
      if (i + 1 >= s.size() || HexDigitValue(s[i]) < 0 || HexDigitValue(s[i + 1]) < 0) {
        ok = false;
        break;
      }
      *at++ = static_cast<char>(HexDigitValue(s[i]) * 16 + HexDigitValue(s[i + 1]));
      i += 2;
    }
    return static_cast<size_t>(at - block);
  });
  if (!ok) return {};
  return out;
}

// Whether Unhex would decode s, without decoding it.
bool Decodable(std::string_view s, bool escaped) {
  if (!escaped)
    return s.size() % 2 == 0 &&
           std::all_of(s.begin(), s.end(), [](char c) { return HexDigitValue(c) >= 0; });
  for (size_t mark = s.find('%'); mark != std::string_view::npos; mark = s.find('%', mark + 3))
    if (mark + 2 >= s.size() || HexDigitValue(s[mark + 1]) < 0 || HexDigitValue(s[mark + 2]) < 0)
      return false;
  return true;
}

void AppendHex(std::string& out, std::string_view bytes) {
  for (char ch : bytes) AppendHexByte(out, ch);
}

// Writes the key's line and values, then its subkeys with their names appended to `path`, which
// is restored after each. A key with subkeys and no values has no line of its own: reading a
// subkey's line makes it, so that a deep tree is written in the size it was read in.
void WriteKey(const Key& key, std::string& path, std::string& out) {
  if (!key.Values().empty() || (!path.empty() && key.subkeys.empty()))
    out.append("[").append(path.empty() ? "\\" : path).append("]\n");
  for (const auto& [name, value] : key.Values()) {
    // Room for the line as it is at least, so that a long value is not copied to grow for its end.
    out.reserve(out.size() + name.size() + 2 * value.bytes.size() + value.stored.size() + 16);
    AppendEscaped(out, storedform::TextBytes(name));
    out += '=';
    if (value.file) {  // still as the file holds it
      out.append(value.type == Value::Type::String ? "sz:" : "hex:").append(value.stored);
      out += '\n';
      continue;
    }
    switch (value.type) {
      case Value::Type::String:
        out += "sz:";
        AppendEscaped(out, storedform::TextBytes(value.bytes));
        break;
      case Value::Type::Integer:
        out += "dword:" + std::to_string(value.number);
        break;
      case Value::Type::Binary:
        out += "hex:";
        AppendHex(out, value.bytes);
        break;
    }
    out += '\n';
  }
  const size_t length = path.size();
  for (const auto& [name, sub] : key.subkeys) {
    path += '\\';
    AppendEscaped(path, storedform::TextBytes(name));
    WriteKey(sub, path, out);
    path.resize(length);
  }
}

// The key of a "[...]" line, created with its parents; none when a name is malformed or the
// path is deeper than a registry may be. A key name never holds "\" (it separates the names of
// a path), not even escaped.
Key* ParseKeyLine(std::string_view path, Key& root) {
  if (std::count(path.begin(), path.end(), '\\') > kMaxKeyDepth) return nullptr;
  Key* key = &root;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) {
      auto name = Unhex(path.substr(start, end - start), true);
      if (!name || name->find('\\') != std::string::npos) return nullptr;
      key = &key->AddSubkey(storedform::Text(*name));
    }
    start = end + 1;
  }
  return key;
}

// Values at least this long stay in the file's bytes until asked for; shorter ones are decoded
// at once, so that the file's bytes are not kept for them alone.
constexpr size_t kStoredValue = 64 * 1024;

// A value line; file, when given, holds line, and a long value keeps it instead of a copy.
bool ParseValueLine(std::string_view line, Key& key,
                    const std::shared_ptr<const std::string>& file) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  auto name = Unhex(line.substr(0, eq), true);
  std::string_view rest = line.substr(eq + 1);
  size_t colon = rest.find(':');
  if (!name || colon == std::string_view::npos) return false;
  std::string_view type = rest.substr(0, colon), data = rest.substr(colon + 1);
  Value value;
  if ((type == "sz" || type == "hex") && file && data.size() >= kStoredValue) {
    if (!Decodable(data, type == "sz")) return false;
    value.type = type == "sz" ? Value::Type::String : Value::Type::Binary;
    value.stored = data;
    value.file = file;
  } else if (type == "sz" || type == "hex") {
    auto bytes = Unhex(data, type == "sz");
    if (!bytes) return false;
    value.type = type == "sz" ? Value::Type::String : Value::Type::Binary;
    value.bytes = type == "sz" ? storedform::Text(*bytes) : std::move(*bytes);
  } else if (type == "dword") {
    value.type = Value::Type::Integer;
    auto [end, ec] = std::from_chars(data.data(), data.data() + data.size(), value.number);
    if (data.empty() || ec != std::errc() || end != data.data() + data.size()) return false;
  } else {
    return false;
  }
  key.SetValue(storedform::Text(*name), std::move(value));
  return true;
}

struct Store {
  bool loaded = false;
  bool damaged = false;  // the file could not be read: a copy is kept before it is written
  bool copied = false;   // that copy was made
  bool told = false;     // KeepDamagedCopy gave its name
  Key tree;
  std::string file;                       // Windows form
  std::optional<files::FileStamp> stamp;  // as last read or written; none: read again
  int batches = 0;                        // open batches
  std::vector<Change> unsaved;            // made since last written, in order
};

// Set once the stores are destroyed at the program's end, which may come before the
// application object's own end (one made static): its last save then has nothing to write to.
bool storesGone = false;

struct StoreSet {
  std::array<Store, 3> stores;
  ~StoreSet() { storesGone = true; }
};

std::array<Store, 3>& Stores() {
  static StoreSet set;
  return set.stores;
}

Store& StoreOf(RegRoot root) { return Stores()[static_cast<size_t>(root)]; }

std::string UserFolder() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty()) base = QDir::homePath() + "/.config";
  return files::FromNative((base + "/brindlepress/registry/").toStdString());
}

std::string MachineFallback() { return UserFolder() + "machine.reg"; }

// The machine-wide file in the first folder of XDG_CONFIG_DIRS that holds one, else in the first
// folder ("/etc/xdg" when none is set).
std::string SystemMachineFile() {
  const QString tail = QStringLiteral("/brindlepress/registry/machine.reg");
  QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(':', Qt::SkipEmptyParts);
  if (dirs.isEmpty()) dirs << QStringLiteral("/etc/xdg");
  QString file = dirs.front() + tail;
  for (const QString& dir : dirs)
    if (QFileInfo(dir + tail).isFile()) {
      file = dir + tail;
      break;
    }
  return files::FromNative(file.toStdString());
}

// Once the machine's settings had to go to the user's fallback file, that file is the one read.
std::string FileOf(RegRoot root) {
  switch (root) {
    case RegRoot::CurrentUser:
      return UserFolder() + "user.reg";
    case RegRoot::ClassesRoot:
      return UserFolder() + "classes.reg";
    case RegRoot::LocalMachine:
      break;
  }
  return FileExists(MachineFallback()) ? MachineFallback() : SystemMachineFile();
}

void Load(Store& store, RegRoot root) {
  store.file = FileOf(root);
  store.stamp = files::StampOf(store.file);
  store.tree = Key{};
  store.loaded = true;
  store.damaged = false;
  store.copied = false;
  store.told = false;
  store.unsaved.clear();
  if (!store.stamp->exists) return;
  auto bytes = std::make_shared<std::string>();
  if (!ReadFileBytes(store.file, *bytes) || !Parse(bytes, store.tree)) {
    store.damaged = true;
    qWarning("Settings store %s cannot be read whole; only what was read is used",
             files::ToNative(store.file).c_str());
  }
}

// The copy of a damaged store file, made once; "" when it cannot be made.
std::string CopyDamaged(Store& store) {
  const std::string copy = store.file + ".bad";
  if (store.copied) return copy;
  if (!CopyToOwnFile(store.file, copy)) return {};
  store.copied = true;
  qWarning("A copy of the damaged settings store was kept as %s", files::ToNative(copy).c_str());
  return copy;
}

// Reading never writes by itself: a damaged file is copied aside at the latest when it is about
// to be replaced, since what could not be read is lost then.
bool WriteText(Store& store, const std::string& text) {
  // The store holds a user's paths and texts: its folder and file are the user's alone.
  if (!ForceUserOnlyDirectories(ExtractFilePath(store.file), true)) {
    files::NoteWriteError(errno);
    return false;
  }
  if (store.damaged && FileExists(store.file)) CopyDamaged(store);
  files::RemoveStaleTemporaries(store.file);  // left by a run killed while it wrote
  if (!WriteFileBytes(store.file, text, FileReaders::UserOnly)) return false;
  store.damaged = false;
  return true;
}

// Makes the change on the tree; false when it finds nothing to change.
bool Make(Key& tree, const Change& change) {
  switch (change.kind) {
    case Change::Kind::AddKey: {
      Key* key = &tree;
      for (const auto& part : SplitPath(change.path)) key = &key->AddSubkey(part);
      return true;
    }
    case Change::Kind::RemoveKey: {
      std::vector<std::string> parts = SplitPath(change.path);
      if (parts.empty()) return false;
      const std::string name = std::move(parts.back());
      parts.pop_back();
      Key* parent = &tree;
      for (const auto& part : parts)
        if (!(parent = parent->Subkey(part))) return false;
      return parent->RemoveSubkey(name);
    }
    case Change::Kind::SetValue:
      if (Key* key = Walk(tree, change.path)) {
        key->SetValue(change.name, change.value);
        return true;
      }
      return false;
    case Change::Kind::RemoveValue: {
      Key* key = Walk(tree, change.path);
      return key && key->RemoveValue(change.name);
    }
  }
  return false;
}

// Writes the root's unsaved changes, once; true when there were none. A failed write keeps
// them unsaved for the next attempt.
bool SaveNow(RegRoot root) {
  Store& store = StoreOf(root);
  if (store.unsaved.empty() || store.batches > 0) return true;
  std::string text = Serialize(store.tree);
  bool ok = WriteText(store, text);
  if (!ok && root == RegRoot::LocalMachine && store.file != MachineFallback()) {
    store.file = MachineFallback();
    ok = WriteText(store, text);
  }
  if (!ok) {
    qWarning("Settings store %s cannot be written", files::ToNative(store.file).c_str());
    return false;
  }
  store.stamp = files::StampOf(store.file);
  store.unsaved.clear();
  return true;
}

// Restarts the quiet timer of the GUI thread, made with the application object, which writes
// what is left when it ends; false when there is no such thread to run it.
bool ArmQuietTimer() {
  static QPointer<QTimer> timer;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return false;
  if (!timer) {
    timer = new QTimer(app);
    timer->setSingleShot(true);
    timer->setInterval(kQuietMs);
    QObject::connect(timer, &QTimer::timeout, [] { SavePending(); });
    qAddPostRoutine([] {
      if (!storesGone) SavePending();
    });
  }
  timer->start();
  return true;
}

}  // namespace

bool NameLess::operator()(std::string_view a, std::string_view b) const {
  return wintext::CompareText(a, b) < 0;
}

Key* Key::Subkey(std::string_view keyName) {
  auto it = subkeys.find(keyName);
  return it == subkeys.end() ? nullptr : &it->second;
}

Key& Key::AddSubkey(std::string_view keyName) {
  auto it = subkeys.find(keyName);
  if (it == subkeys.end()) it = subkeys.emplace(std::string(keyName), Key{}).first;
  return it->second;
}

bool Key::RemoveSubkey(std::string_view keyName) {
  auto it = subkeys.find(keyName);
  if (it == subkeys.end()) return false;
  subkeys.erase(it);
  return true;
}

Value* Key::FindValue(std::string_view valueName) {
  auto it = valueIndex_.find(valueName);
  return it == valueIndex_.end() ? nullptr : &values_[it->second].second;
}

void Key::SetValue(std::string_view valueName, Value value) {
  auto [it, added] = valueIndex_.emplace(std::string(valueName), values_.size());
  if (added)
    values_.emplace_back(std::string(valueName), std::move(value));
  else
    values_[it->second].second = std::move(value);
}

bool Key::RemoveValue(std::string_view valueName) {
  auto it = valueIndex_.find(valueName);
  if (it == valueIndex_.end()) return false;
  const std::size_t at = it->second;
  valueIndex_.erase(it);
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(at));
  for (auto& [name, place] : valueIndex_)
    if (place > at) --place;
  return true;
}

std::string Serialize(const Key& root) {
  std::string out = "; Brindlepress settings\n";
  std::string path;
  WriteKey(root, path, out);
  return out;
}

namespace {

bool ParseText(std::string_view text, const std::shared_ptr<const std::string>& file, Key& root) {
  root = Key{};
  Key* key = nullptr;
  bool ok = true;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (end == text.size()) {  // cut: "ItemName=sz:Sa" may have been "ItemName=sz:Sample"
      ok = false;
      break;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      key = ParseKeyLine(line.substr(1, line.size() - 2), root);
      ok = ok && key;
    } else {
      ok = key && ParseValueLine(line, *key, file) && ok;
    }
  }
  return ok;
}

}  // namespace

bool Parse(std::string_view text, Key& root) { return ParseText(text, nullptr, root); }

bool Parse(const std::shared_ptr<const std::string>& file, Key& root) {
  return ParseText(*file, file, root);
}

const std::string& Value::Bytes() const {
  if (file) {
    bytes = Unhex(stored, type == Type::String).value_or(std::string());
    if (type == Type::String) bytes = storedform::Text(bytes);
    stored = {};
    file.reset();
  }
  return bytes;
}

bool Value::operator==(const Value& other) const {
  return type == other.type && number == other.number && Bytes() == other.Bytes();
}

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

Key* Walk(Key& from, std::string_view path) {
  Key* key = &from;
  for (const auto& part : SplitPath(path))
    if (!(key = key->Subkey(part))) return nullptr;
  return key;
}

Key& Tree(RegRoot root) {
  Store& store = StoreOf(root);
  if (store.loaded && store.stamp && store.file == FileOf(root) &&
      *store.stamp == files::StampOf(store.file))
    return store.tree;
  std::vector<Change> unsaved = std::move(store.unsaved);
  Load(store, root);
  for (Change& change : unsaved)
    if (Make(store.tree, change)) store.unsaved.push_back(std::move(change));
  return store.tree;
}

bool Apply(RegRoot root, Change change) {
  Store& store = StoreOf(root);
  if (!Make(Tree(root), change)) return false;
  store.unsaved.push_back(std::move(change));
  if (store.batches == 0 && !ArmQuietTimer()) SaveNow(root);
  return true;
}

void BeginBatch(RegRoot root) { ++StoreOf(root).batches; }

bool EndBatch(RegRoot root) {
  Store& store = StoreOf(root);
  if (--store.batches > 0 || store.unsaved.empty()) return true;
  if (SaveNow(root)) return true;
  store.unsaved.clear();  // what could not be written is read again from the file
  store.loaded = false;
  return false;
}

bool SavePending() {
  bool ok = true;
  for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine, RegRoot::ClassesRoot})
    ok = SaveNow(root) && ok;
  return ok;
}

void Reset() { Stores() = {}; }

std::string FileName(RegRoot root) { return FileOf(root); }

int WriteBlocker(RegRoot root) { return files::WriteBlocker(FileOf(root), true); }

std::string KeepDamagedCopy(RegRoot root) {
  Tree(root);
  Store& store = StoreOf(root);
  if (store.damaged && FileExists(store.file)) CopyDamaged(store);
  if (!store.copied || store.told) return {};
  store.told = true;
  return store.file + ".bad";
}

}  // namespace regstore
