/*
 * Keeps a layout in registry keys. The store builds absolute paths and opens them; each opened key
 * comes back as a section with its own TRegistry, so a parent and its children can be open
 * together. Reads that fail throw ERegistryError, which the loading code catches for a single link
 * or bar, while ReadNumber turns the failure into no value.
 */
#include "bars/persist/registrylayout.h"

#include <set>

#include "bars/persist/numberedname.h"
#include "platform/settings/registry.h"

namespace {

class TRegistrySection : public TbxLayoutSection {
 public:
  bool Open(const std::string& path, bool canCreate) { return registry_.OpenKey(path, canCreate); }

  bool HasValue(std::string_view name) const override { return registry_.ValueExists(name); }
  std::string ReadString(std::string_view name, std::string_view) const override {
    return registry_.ReadString(name);
  }
  int ReadInteger(std::string_view name, int) const override { return registry_.ReadInteger(name); }
  std::optional<int> ReadNumber(std::string_view name) const override {
    // A missing value is sorted out by the test and a mistyped one by the catch, so both give
    // none.
    if (!registry_.ValueExists(name)) return std::nullopt;
    try {
      return registry_.ReadInteger(name);
    } catch (const ERegistryError&) {
      return std::nullopt;
    }
  }
  bool ReadBool(std::string_view name, bool) const override { return registry_.ReadBool(name); }
  std::optional<std::string> ReadBinary(std::string_view name) const override {
    if (!registry_.ValueExists(name)) return std::nullopt;
    return registry_.ReadBinaryData(name);
  }
  int ReadFlags(std::string_view name, int def) const override {
    const std::optional<std::string> bytes = ReadBinary(name);
    // Empty data counts as missing, which also keeps front() off an empty string.
    if (!bytes || bytes->empty()) return def;
    // Going through unsigned char keeps the result between 0 and 255: a byte of 0xFF reads as 255
    // and not as -1 where char is signed.
    return static_cast<unsigned char>(bytes->front());
  }
  void Reject(std::string_view name) const override {
    // The same exception type as a failing read, so callers handle a rejected value and a mistyped
    // one in one place.
    throw ERegistryError("Invalid data type for '" + std::string(name) + "'");
  }

  void WriteString(std::string_view name, std::string_view value) override {
    registry_.WriteString(name, value);
  }
  void WriteInteger(std::string_view name, int value) override {
    registry_.WriteInteger(name, value);
  }
  void WriteBool(std::string_view name, bool value) override { registry_.WriteBool(name, value); }
  void WriteBinary(std::string_view name, std::string_view bytes) override {
    registry_.WriteBinaryData(name, bytes);
  }
  void WriteFlags(std::string_view name, int value) override {
    // Only the low eight bits are stored, so a flag above 0x80 would be lost.
    WriteBinary(name, std::string(1, static_cast<char>(value)));
  }

 private:
  TRegistry registry_;
};

std::unique_ptr<TbxLayoutSection> OpenSection(const std::string& path, bool canCreate) {
  auto section = std::make_unique<TRegistrySection>();
  if (!section->Open(path, canCreate)) return nullptr;
  return section;
}

}  // namespace

TbxRegistryLayoutStore::TbxRegistryLayoutStore(std::string_view path) : key_(path) {
  // "Settings\Bars\" becomes "\Settings\Bars". An empty path becomes a lone "\", which the size
  // test below keeps from being removed again.
  if (key_.empty() || key_.front() != '\\') key_.insert(0, 1, '\\');
  if (key_.size() > 1 && key_.back() == '\\') key_.pop_back();
}

std::string TbxRegistryLayoutStore::Child(const std::string& parent, std::string_view name) const {
  return parent + "\\" + std::string(name);
}

std::unique_ptr<TbxLayoutSection> TbxRegistryLayoutStore::Open(const std::string& path) const {
  return OpenSection(path, false);
}

std::unique_ptr<TbxLayoutSection> TbxRegistryLayoutStore::Create(const std::string& path) {
  return OpenSection(path, true);
}

// Goes through the subkeys that exist instead of counting up to the limit, so a huge stored count
// costs nothing extra. With limit 3, the keys Bar0, Bar2 and Bar7 give 0 and 2. The set orders by
// number, 2 before 10, whatever order the names come in; a parent that cannot be opened gives an
// empty list.
std::vector<int> TbxRegistryLayoutStore::Numbered(const std::string& parent,
                                                  std::string_view prefix, int limit) const {
  std::set<int> numbers;
  TRegistry registry;
  if (registry.OpenKeyReadOnly(parent))
    for (const std::string& name : registry.GetKeyNames()) {
      const std::optional<int> number = NumberAfter(name, prefix);
      if (number && *number < limit) numbers.insert(*number);
    }
  return {numbers.begin(), numbers.end()};
}

void TbxRegistryLayoutStore::Erase() {
  TRegistry registry;
  // Opened without creating: when there is no key, there is nothing to erase.
  if (!registry.OpenKey(key_, false)) return;
  // The names are collected once before the loop, so deleting keys does not disturb the walk.
  for (const std::string& name : registry.GetKeyNames()) registry.DeleteKey(name);
}
