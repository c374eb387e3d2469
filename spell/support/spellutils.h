#pragma once
// Small services of the spell checker: its version text, listener lists, path macros of
// configured file names, folder creation and the file-creatability test.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

std::string GetVersionText();

// Listeners notified together; each entry is a subscriber key and its handler.
class TEventList {
 public:
  using Event = std::function<void(void* sender)>;
  void Add(const void* listener, Event event);
  void Remove(const void* listener);
  void Notify(void* sender) const;
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    const void* listener;
    Event event;
  };
  std::vector<Entry> entries_;
};

// Shell special folders the spell checker asks for.
inline constexpr int kFolderAppData = 26;
inline constexpr int kFolderMyDocuments = 5;
// The folder without a trailing backslash; "" when there is none.
std::string GetSpecialFolder(int folderId);

std::string ReplaceFirstMacro(std::string_view macro, std::string_view value, std::string_view text);
std::string ExpandAppMacros(std::string_view text);
std::string ExpandFolderMacros(std::string_view text);
std::string ExpandPathMacros(std::string_view text);
std::string RemoveTrailingBackslash(std::string_view path);

void ForceFolders(std::string_view path);
// Whether a file of that name can be opened for writing. With probe a missing file is created
// and removed again and an existing one is left as it is; without probe a missing file is left
// behind empty.
bool CanCreateFile(std::string_view name, bool probe);
