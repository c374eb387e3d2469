#include "platform/regstore.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <optional>

#include "platform/files.h"
#include "platform/textutil.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"

namespace regstore {
namespace {

constexpr std::string_view kEscaped = "%=[];";
// Levels of keys below a root, as in the registry. Each line holds its key's whole path: a
// deeper tree would only make a damaged file slow to read and write, and deep to walk.
constexpr std::ptrdiff_t kMaxKeyDepth = 512;

std::string Escape(std::string_view s) {
  std::string out;
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || kEscaped.find(ch) != std::string_view::npos) {
      out += '%';
      AppendHexByte(out, ch);
    } else {
      out += ch;
    }
  }
  return out;
}

// Bytes of hex digit pairs; with escaped, only the pairs after a "%" and other bytes as they are.
std::optional<std::string> Unhex(std::string_view s, bool escaped) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    if (escaped && s[i++] != '%') {
      out += s[i - 1];
      continue;
    }
    if (i + 1 >= s.size() || HexDigitValue(s[i]) < 0 || HexDigitValue(s[i + 1]) < 0) return {};
    out += static_cast<char>(HexDigitValue(s[i]) * 16 + HexDigitValue(s[i + 1]));
    i += 2;
  }
  return out;
}

std::string Hex(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) AppendHexByte(out, ch);
  return out;
}

void WriteKey(const Key& key, const std::string& path, std::string& out) {
  if (!path.empty() || !key.values.empty()) out += "[" + (path.empty() ? "\\" : path) + "]\n";
  for (const auto& [name, value] : key.values) {
    out += Escape(name) + "=";
    switch (value.type) {
      case Value::Type::String:
        out += "sz:" + Escape(value.bytes);
        break;
      case Value::Type::Integer:
        out += "dword:" + std::to_string(value.number);
        break;
      case Value::Type::Binary:
        out += "hex:" + Hex(value.bytes);
        break;
    }
    out += "\n";
  }
  for (const Key& sub : key.subkeys) WriteKey(sub, path + "\\" + Escape(sub.name), out);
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
      key = &key->AddSubkey(*name);
    }
    start = end + 1;
  }
  return key;
}

bool ParseValueLine(std::string_view line, Key& key) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  auto name = Unhex(line.substr(0, eq), true);
  std::string_view rest = line.substr(eq + 1);
  size_t colon = rest.find(':');
  if (!name || colon == std::string_view::npos) return false;
  std::string_view type = rest.substr(0, colon), data = rest.substr(colon + 1);
  Value value;
  if (type == "sz" || type == "hex") {
    auto bytes = Unhex(data, type == "sz");
    if (!bytes) return false;
    value.type = type == "sz" ? Value::Type::String : Value::Type::Binary;
    value.bytes = std::move(*bytes);
  } else if (type == "dword") {
    value.type = Value::Type::Integer;
    auto [end, ec] = std::from_chars(data.data(), data.data() + data.size(), value.number);
    if (data.empty() || ec != std::errc() || end != data.data() + data.size()) return false;
  } else {
    return false;
  }
  key.SetValue(*name, std::move(value));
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
  bool unsaved = false;                   // changed within the batches
};

std::array<Store, 3>& Stores() {
  static std::array<Store, 3> stores;
  return stores;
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
  std::string bytes;
  if (!store.stamp->exists) return;
  if (!ReadFileBytes(store.file, bytes) || !Parse(bytes, store.tree)) {
    store.damaged = true;
    qWarning("Settings store %s cannot be read whole; only what was read is used",
             files::ToNative(store.file).c_str());
  }
}

// The copy of a damaged store file, made once; "" when it cannot be made.
std::string CopyDamaged(Store& store) {
  const std::string copy = store.file + ".bad";
  if (store.copied) return copy;
  if (!CopyFile(store.file, copy, false)) return {};
  store.copied = true;
  qWarning("A copy of the damaged settings store was kept as %s", files::ToNative(copy).c_str());
  return copy;
}

// Reading never writes by itself: a damaged file is copied aside at the latest when it is about
// to be replaced, since what could not be read is lost then.
bool WriteText(Store& store, const std::string& text) {
  if (!ForceDirectories(ExtractFilePath(store.file))) {
    files::NoteWriteError(errno);
    return false;
  }
  if (store.damaged && FileExists(store.file)) CopyDamaged(store);
  if (!WriteFileBytes(store.file, text)) return false;
  store.damaged = false;
  return true;
}

}  // namespace

Key* Key::Subkey(std::string_view keyName) {
  for (Key& sub : subkeys)
    if (wintext::SameText(sub.name, keyName)) return &sub;
  return nullptr;
}

Key& Key::AddSubkey(std::string_view keyName) {
  if (Key* sub = Subkey(keyName)) return *sub;
  auto at = std::find_if(subkeys.begin(), subkeys.end(),
                         [&](const Key& k) { return wintext::CompareText(k.name, keyName) > 0; });
  Key fresh;
  fresh.name = keyName;
  return *subkeys.insert(at, std::move(fresh));
}

bool Key::RemoveSubkey(std::string_view keyName) {
  Key* sub = Subkey(keyName);
  if (!sub) return false;
  subkeys.erase(subkeys.begin() + (sub - subkeys.data()));
  return true;
}

Value* Key::FindValue(std::string_view valueName) {
  for (auto& [n, v] : values)
    if (wintext::SameText(n, valueName)) return &v;
  return nullptr;
}

void Key::SetValue(std::string_view valueName, Value value) {
  if (Value* v = FindValue(valueName))
    *v = std::move(value);
  else
    values.emplace_back(std::string(valueName), std::move(value));
}

bool Key::RemoveValue(std::string_view valueName) {
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const auto& v) { return wintext::SameText(v.first, valueName); });
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

std::string Serialize(const Key& root) {
  std::string out = "; Brindlepress settings\n";
  WriteKey(root, "", out);
  return out;
}

bool Parse(std::string_view text, Key& root) {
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
      ok = key && ParseValueLine(line, *key) && ok;
    }
  }
  return ok;
}

Key& Tree(RegRoot root) {
  Store& store = StoreOf(root);
  if (!store.loaded || !store.stamp || store.file != FileOf(root) ||
      *store.stamp != files::StampOf(store.file))
    Load(store, root);
  return store.tree;
}

bool Save(RegRoot root) {
  Store& store = StoreOf(root);
  if (store.batches > 0) {
    store.unsaved = true;
    return true;
  }
  std::string text = Serialize(store.tree);
  bool ok = WriteText(store, text);
  if (!ok && root == RegRoot::LocalMachine && store.file != MachineFallback()) {
    store.file = MachineFallback();
    ok = WriteText(store, text);
  }
  if (ok)
    store.stamp = files::StampOf(store.file);
  else
    store.stamp.reset();
  return ok;
}

void BeginBatch(RegRoot root) { ++StoreOf(root).batches; }

bool EndBatch(RegRoot root) {
  Store& store = StoreOf(root);
  if (--store.batches > 0 || !store.unsaved) return true;
  store.unsaved = false;
  return Save(root);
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
