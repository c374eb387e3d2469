/*
 * Reads and changes one root's shared in-memory tree through an object that holds just a root, a
 * path and two flags. Lookups pass through Current, which fetches the tree and walks the path anew
 * each time, because the tree may be reloaded or the key deleted between calls. Changes go to
 * regstore::Apply, which also queues them for saving, so closing or destroying the object neither
 * saves nor loses anything. A key must be open before values can be written.
 */
#include "platform/settings/registry.h"

#include <algorithm>

#include "platform/settings/regstore.h"

using regstore::Key;
using regstore::Value;

namespace {

using regstore::SplitPath;
using regstore::Walk;

std::string JoinPath(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : "\\") + part;
  return out;
}

ERegistryError SetFailed(std::string_view name) {
  return ERegistryError("Failed to set data for '" + std::string(name) + "'");
}

}  // namespace

TRegistry::TRegistry(RegRoot root) : root_(root) {}

TRegistry::~TRegistry() = default;

void TRegistry::SetRoot(RegRoot root) {
  // The open path belongs to the old root, so it is dropped first.
  CloseKey();
  root_ = root;
}

std::string TRegistry::Absolute(std::string_view path) const {
  // Splitting and joining drops empty names: "\A\\B\" becomes "A\B". With "X" open, "B" gives
  // "X\B", "\B" gives "B" and "" gives "X" itself.
  std::string relative = JoinPath(SplitPath(path));
  if ((!path.empty() && path.front() == '\\') || current_.empty()) return relative;
  return relative.empty() ? current_ : current_ + "\\" + relative;
}

Key* TRegistry::Current() const {
  Key& tree = regstore::Tree(root_);
  // An open root has an empty path, which Walk resolves to the tree itself.
  return open_ ? Walk(tree, current_) : &tree;
}

bool TRegistry::OpenKey(std::string_view path, bool canCreate) {
  std::string full = Absolute(path);
  if (!Walk(regstore::Tree(root_), full)) {
    // Failure leaves the previously open key and its read-only flag as they were.
    if (!canCreate) return false;
    // AddKey makes missing parents too.
    regstore::Apply(root_, {regstore::Change::Kind::AddKey, full, {}, {}});
  }
  current_ = full;
  open_ = true;
  readOnly_ = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view path) {
  if (!OpenKey(path, false)) return false;
  // Set after OpenKey, which clears the flag.
  readOnly_ = true;
  return true;
}

void TRegistry::CloseKey() {
  current_.clear();
  open_ = false;
  readOnly_ = false;
}

bool TRegistry::KeyExists(std::string_view path) const {
  return Walk(regstore::Tree(root_), Absolute(path)) != nullptr;
}

bool TRegistry::DeleteKey(std::string_view path) {
  return regstore::Apply(root_, {regstore::Change::Kind::RemoveKey, Absolute(path), {}, {}});
}

bool TRegistry::ValueExists(std::string_view name) const { return Find(name) != nullptr; }

bool TRegistry::DeleteValue(std::string_view name) {
  return open_ && !readOnly_ &&
         regstore::Apply(root_,
                         {regstore::Change::Kind::RemoveValue, current_, std::string(name), {}});
}

std::vector<std::string> TRegistry::GetKeyNames() const {
  std::vector<std::string> names;
  if (Key* key = Current())
    for (const auto& sub : key->subkeys) names.push_back(sub.first);
  // Map order, sorted ignoring case; GetValueNames gives creation order instead.
  return names;
}

std::vector<std::string> TRegistry::GetValueNames() const {
  std::vector<std::string> names;
  if (Key* key = Current())
    for (const auto& value : key->Values()) names.push_back(value.first);
  return names;
}

const Value* TRegistry::Find(std::string_view name) const {
  Key* key = Current();
  return key ? key->FindValue(name) : nullptr;
}

namespace {

// The reference points into the tree, so callers copy from it before another store access.
const Value& Typed(const Value* value, Value::Type type, std::string_view name) {
  if (!value || value->type != type)
    throw ERegistryError("Invalid data type for '" + std::string(name) + "'");
  return *value;
}

}  // namespace

std::string TRegistry::ReadString(std::string_view name) const {
  const Value* value = Find(name);
  // A missing value is handled before Typed, which would throw on null.
  return value ? Typed(value, Value::Type::String, name).Bytes() : std::string();
}

int TRegistry::ReadInteger(std::string_view name) const {
  return Typed(Find(name), Value::Type::Integer, name).number;
}

bool TRegistry::ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }

std::string TRegistry::ReadBinaryData(std::string_view name) const {
  return Typed(Find(name), Value::Type::Binary, name).Bytes();
}

void TRegistry::Write(std::string_view name, Value value) {
  // Current is null when the key was deleted after opening.
  Key* key = open_ && !readOnly_ ? Current() : nullptr;
  if (!key) throw SetFailed(name);
  // An equal value of the same type queues no change, so rewriting unchanged settings causes no
  // save.
  if (const Value* old = key->FindValue(name); old && *old == value) return;
  regstore::Apply(
      root_, {regstore::Change::Kind::SetValue, current_, std::string(name), std::move(value)});
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
  Write(name, Value{Value::Type::String, std::string(value), 0});
}

void TRegistry::WriteInteger(std::string_view name, int value) {
  // The unused field keeps its default, since equality compares type, number and bytes.
  Write(name, Value{Value::Type::Integer, {}, value});
}

void TRegistry::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteBinaryData(std::string_view name, std::string_view data) {
  Write(name, Value{Value::Type::Binary, std::string(data), 0});
}

void ResetRegistryForTesting() { regstore::Reset(); }
