#pragma once
// The settings store that stands in for the registry. Three roots: the user's (current user),
// the machine's (local machine) and the file classes'. Key paths are kept as written, "\"
// separated ("\Software\Quorvane\Brindlepress\BPX4\Apps"); a path that starts with "\" is taken
// from the root, any other from the open key. Key and value names match ignoring case. Values
// are strings, 32-bit integers or binary data. Each root is persisted as one file under the XDG
// config folder ("brindlepress/registry/*.reg"); the machine root is read from the first folder of
// XDG_CONFIG_DIRS that holds its file ("/etc/xdg" when none is set), and a write that cannot go
// there goes to the user's config folder, whose copy is read from then on. Changes are saved
// atomically, once they rest for a short quiet time, when a batch ends (TRegistryBatch) or when
// the application ends, not one write per value. A store file that changed on disk (another
// process) is read again before the next access while nothing here waits to be saved. Reading never
// writes: a file that cannot be read whole reads as what could be read, and a copy of it ("*.bad")
// is kept when it is first written over.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class RegRoot { CurrentUser, LocalMachine, ClassesRoot };

namespace regstore {
struct Key;
struct Value;
}  // namespace regstore

class ERegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TRegistry {
 public:
  explicit TRegistry(RegRoot root = RegRoot::CurrentUser);
  ~TRegistry();

  RegRoot Root() const { return root_; }
  void SetRoot(RegRoot root);
  bool OpenKey(std::string_view path, bool canCreate);
  bool OpenKeyReadOnly(std::string_view path);
  void CloseKey();
  // The open key's path from the root as the callers wrote it, without the leading "\"
  // ("" when no key or the root is open). With no key open, reads look at the root.
  const std::string& CurrentPath() const { return current_; }

  bool KeyExists(std::string_view path) const;
  bool DeleteKey(std::string_view path);  // with its subkeys
  bool ValueExists(std::string_view name) const;
  bool DeleteValue(std::string_view name);
  std::vector<std::string> GetKeyNames() const;
  std::vector<std::string> GetValueNames() const;

  // A missing string reads as ""; a missing or mistyped integer, boolean or binary value, and a
  // string read from a value of another type, throw ERegistryError ("Invalid data type for
  // '<name>'"), as callers guard with ValueExists.
  std::string ReadString(std::string_view name) const;
  int ReadInteger(std::string_view name) const;
  bool ReadBool(std::string_view name) const;
  std::string ReadBinaryData(std::string_view name) const;
  // Throw ERegistryError ("Failed to set data for '<name>'") when no key is open, or the key was
  // opened read-only or deleted. A store that cannot be saved is reported by the batch's Commit.
  void WriteString(std::string_view name, std::string_view value);
  void WriteInteger(std::string_view name, int value);
  void WriteBool(std::string_view name, bool value);
  void WriteBinaryData(std::string_view name, std::string_view data);

 private:
  std::string Absolute(std::string_view path) const;  // path from the root
  regstore::Key* Current() const;                     // the open key (or root); none when gone
  const regstore::Value* Find(std::string_view name) const;
  void Write(std::string_view name, regstore::Value value);

  RegRoot root_;
  std::string current_;
  bool open_ = false;
  bool readOnly_ = false;
};

// Tests: drop the in-memory stores, unsaved changes too, so they are read again from the
// (redirected) config folder.
void ResetRegistryForTesting();
