// The spell checker's configuration properties and its dictionary set: the search folders, the
// dictionary files found in them, opening and managing the dictionaries the settings name.
#include <QString>
#include <algorithm>

#include "platform/desktop/desktop.h"
#include "platform/files/barename.h"
#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"
#include "spell/checker/spellcheckerbase.h"

namespace {

// Turns the configured folders and dictionary names into open dictionaries and keeps them in step
// when a setting changes. The setters store a value, then reload the configuration, rebuild
// searchFolders_ or reopen dictionaries; ConfigChanged runs the whole chain. searchFolders_ feeds
// both the cached file lists and the lookup of bare names, so it has to be current before either
// is used. EnsureDictionariesReady and ReleaseDictionaries bracket the work: one maps the main
// dictionaries, the other unmaps them and saves changed words. Custom dictionaries whose save
// failed wait in unsaved_ until the same path is opened again or the next release retries them.
const char* const kWordDictionariesKey =
    "\\Software\\Microsoft\\Shared Tools\\Proofing Tools\\Custom Dictionaries";

// Just a backslash marks a path. A name without one is bare and gets looked up in the search
// folders.
bool HasFolder(const std::string& name) { return name.find('\\') != std::string::npos; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  return ExcludeTrailingBackslash(folder) + "\\" + name;
}

// The text of a word processor's word list: UTF-16 after its byte-order mark, UTF-8, or the
// system's Windows-1251.
std::string WordListText(const std::string& bytes) {
  if (bytes.starts_with("\xFF\xFE")) {
    std::u16string units;
    // Starts behind the two mark bytes and reads low byte first. An odd last byte is dropped: FF
    // FE 41 00 42 gives just "A". The unsigned casts keep a byte of 0x80 or more from spreading
    // its sign into the other half of the unit.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    return wintext::FromQt(QString::fromStdU16String(units));
  }
  // The mark is cut off, or it would become part of the first word in the list.
  if (bytes.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  return wintext::IsUtf8(bytes) ? bytes : wintext::FromCp1251(bytes);
}

}  // namespace

// ---- configuration properties ----

void TSpellCheckerBase::SetConfigStorage(TConfigStorage value) {
  configStorage_ = value;
  config_->Reload();
}

void TSpellCheckerBase::SetConfigID(const std::string& value) {
  configID_ = value;
  config_->Reload();
}

void TSpellCheckerBase::SetConfigFilename(const std::string& value) {
  configFilename_ = value;
  // With another storage in use the name is just kept; SetConfigStorage reloads when the storage
  // is switched.
  if (configStorage_ == csFile) config_->Reload();
}

void TSpellCheckerBase::SetConfigRegistryKey(const std::string& value) {
  configRegistryKey_ = value;
  if (configStorage_ == csRegistry) config_->Reload();
}

void TSpellCheckerBase::SetConfigDictionaryDir(const std::vector<std::string>& folders) {
  // The callback is taken off the list while it is assigned, so this setter does not fire it. The
  // folders are rebuilt directly below, without reopening dictionaries.
  auto notify = std::move(dictionaryDir_.onChange);
  dictionaryDir_.Assign(folders);
  dictionaryDir_.onChange = std::move(notify);
  RebuildSearchFolders();
}

void TSpellCheckerBase::DictionaryDirChanged() { ConfigChanged(true); }

// The order is a priority: the opening methods take the first folder that has the dictionary, so
// the program's own folders win over those added in the configuration. Those are left out until
// the configuration is loaded.
void TSpellCheckerBase::RebuildSearchFolders() {
  searchFolders_ = dictionaryDir_.Items();
  if (config_->Loaded())
    for (const std::string& folder : config_->AddedFolders().Items())
      searchFolders_.push_back(folder);
  // The cached lists came from the old folders; clearing the flags makes the next request scan
  // again.
  mainFilesValid_ = customFilesValid_ = wordFilesValid_ = false;
}

void TSpellCheckerBase::SetKeepDictionariesActive(bool value) {
  keepDictionariesActive_ = value;
  // Has no effect in the middle of a check, where ReleaseDictionaries returns at once;
  // CompleteCheck then does the release.
  if (!value) ReleaseDictionaries();
}

void TSpellCheckerBase::SetMappingDictionaryName(const std::string& name) {
  if (name == mappingDictionaryName) return;
  mappingDictionaryName = name;
  // OpenDictionaries opens the mapping dictionary only when there is none, so the old one must go
  // first for the new name to count.
  mapping_.reset();
  if (!mains_.empty()) OpenDictionaries();
}

void TSpellCheckerBase::SetSuggestionsLearning(bool value) {
  if (value == suggestionsLearning) return;
  learning_.reset();
  suggestionsLearning = value;
  // Before the configuration is loaded nothing is opened here; the next OpenDictionaries sees the
  // flag and opens the learning dictionary.
  if (value && config_->Loaded()) OpenDictionaries();
}

void TSpellCheckerBase::SetSuggestionsLearningDict(const std::string& name) {
  if (name == suggestionsLearningDict) return;
  suggestionsLearningDict = name;
  if (learning_ && suggestionsLearning) {
    learning_.reset();
    OpenDictionaries();
  }
}

// ---- what the configuration asks ----

std::string TSpellCheckerBase::ConfigSection() const { return ExpandPathMacros(configID_); }
std::string TSpellCheckerBase::ConfigFile() const { return ExpandPath(configFilename_); }
std::string TSpellCheckerBase::ConfigKey() const { return ExpandPath(configRegistryKey_); }

TSpellConfigDefaults TSpellCheckerBase::ConfigDefaults() {
  TSpellConfigDefaults d;
  d.main = defaultMain_.Items();
  d.custom = defaultCustom_.Items();
  // Word's lists become a default only when both switches are on, so the registry is not read for
  // them otherwise.
  if (configUseMSWordCustom && configDefaultUseMSWordCustom)
    d.wordCustom = WordCustomDictionaryFiles();
  d.options = configDefaultOptions;
  d.activeCustom = ExpandAppMacros(ExpandConfigID(configDefaultActiveCustom));
  return d;
}

void TSpellCheckerBase::ReadConfigString(const std::string& section, const std::string& key,
                                         const std::string& def, std::string& value) {
  // Without a handler the value stays as the caller passed it.
  if (onConfigReadString) onConfigReadString(this, section, key, def, value);
}

void TSpellCheckerBase::WriteConfigString(const std::string& section, const std::string& key,
                                          const std::string& value) {
  if (onConfigWriteString) onConfigWriteString(this, section, key, value);
}

// The order matters: folders first, because opening searches them, and the owner's handler and the
// listeners last, when dictionaries, options and ignore rules are up to date.
void TSpellCheckerBase::ConfigChanged(bool reloadDictionaries) {
  RebuildSearchFolders();
  if (reloadDictionaries) {
    std::string before = activeCustom_ ? activeCustom_->Filename() : "";
    OpenDictionaries();
    // Undo takes added words back out of activeCustom_. Once another file is active the old
    // records would act on the wrong dictionary, so they are dropped.
    if (!activeCustom_ || activeCustom_->Filename() != before) ClearUndo();
  }
  options_ = config_->Options();
  UpdateIgnoreRules(false);
  if (onConfigChanged) onConfigChanged(this);
  configListeners.Notify(this);
}

void TSpellCheckerBase::ConfigLoadedNotify() {
  if (onConfigLoaded) onConfigLoaded(this);
}

void TSpellCheckerBase::ConfigSavedNotify() {
  if (onConfigSaved) onConfigSaved(this);
}

void TSpellCheckerBase::ReportError(const std::string& text) {
  if (onError)
    onError(this, text);
  else
    desktop::MessageDlg(text, desktop::Icon::Error, desktop::mbOK);
}

// ---- paths and files ----

std::string TSpellCheckerBase::ExpandConfigID(const std::string& text) const {
  return ReplaceFirstMacro("%ConfigID%", ExpandPathMacros(configID_), text);
}

// Path macros in the text go first, then %ConfigID%, whose own text ExpandConfigID expands before
// putting it in.
std::string TSpellCheckerBase::ExpandPath(const std::string& text) const {
  return ExpandConfigID(ExpandPathMacros(text));
}

// Returns file names without folders. A name found in two folders is listed once, which fits the
// opening methods, where the earlier folder wins. The comparison is exact, so names that differ in
// case are both listed.
std::vector<std::string> TSpellCheckerBase::FindDictionaryFiles(const std::string& extension) {
  config_->EnsureLoaded();
  std::vector<std::string> found;
  for (const std::string& folder : searchFolders_)
    for (const TSearchRec& entry : ListDirectory(ExpandPath(folder), "*." + extension))
      if (std::find(found.begin(), found.end(), entry.Name) == found.end())
        found.push_back(entry.Name);
  return found;
}

// The reference points to the cache, whose contents are replaced by the first call after the
// folders change. Copy what has to outlive that.
const std::vector<std::string>& TSpellCheckerBase::MainDictionaryFiles() {
  if (!mainFilesValid_) {
    mainFiles_ = FindDictionaryFiles("adm");
    mainFilesValid_ = true;
  }
  return mainFiles_;
}

const std::vector<std::string>& TSpellCheckerBase::CustomDictionaryFiles() {
  if (!customFilesValid_) {
    customFiles_ = FindDictionaryFiles("adu");
    // The active dictionary may have no file yet, or lie outside the search folders. It is then
    // put at the front so that it still shows up in the list.
    std::string active = ConfiguredActiveCustom();
    auto same = [&](const std::string& f) { return wintext::SameText(f, active); };
    if (!active.empty() && std::none_of(customFiles_.begin(), customFiles_.end(), same))
      customFiles_.insert(customFiles_.begin(), active);
    customFilesValid_ = true;
  }
  return customFiles_;
}

// Word numbers its lists "1", "2", "3" and so on. Reading a root stops at the first missing or
// empty value, so with 1, 2 and 4 present the fourth is not reached. A listed file that does not
// exist is skipped without ending the loop.
const std::vector<std::string>& TSpellCheckerBase::WordCustomDictionaryFiles() {
  if (wordFilesValid_) return wordFiles_;
  wordFiles_.clear();
  for (RegRoot root : {RegRoot::CurrentUser, RegRoot::LocalMachine}) {
    TRegistry registry(root);
    if (!registry.OpenKeyReadOnly(kWordDictionariesKey)) continue;
    for (int i = 1;; ++i) {
      std::string value;
      try {
        value = registry.ReadString(std::to_string(i));
      } catch (const ERegistryError&) {
        break;
      }
      if (value.empty()) break;
      // A value without a folder is taken to lie in the user's Microsoft\Proof folder.
      if (!HasFolder(value))
        value = GetSpecialFolder(kFolderAppData) + "\\Microsoft\\Proof\\" + value;
      if (FileExists(value)) wordFiles_.push_back(value);
    }
  }
  wordFilesValid_ = true;
  return wordFiles_;
}

std::string TSpellCheckerBase::ConfiguredActiveCustom() {
  return ExpandPath(config_->ActiveCustom());
}

// ---- opening ----

std::unique_ptr<TMainDictionary> TSpellCheckerBase::OpenMainDictionary(const std::string& name) {
  auto dictionary = std::make_unique<TMainDictionary>();
  bool opened = false;
  // A name with a folder is tried in that one place. A bare name goes through the search folders
  // until one opens, so a copy that fails to open does not hide a good one further on.
  if (HasFolder(name)) {
    opened = dictionary->Open(ExpandPath(name));
  } else {
    for (const std::string& folder : searchFolders_)
      if ((opened = dictionary->Open(ExpandPath(JoinPath(folder, name))))) break;
  }
  // Callers leave a null result out of the set, so a missing main dictionary does not stop the
  // others.
  if (!opened) return nullptr;
  dictionary->SetMapped(true);
  return dictionary;
}

std::unique_ptr<TCustomDictionary> TSpellCheckerBase::OpenCustomDictionary(
    const std::string& name) {
  std::unique_ptr<TCustomDictionary> dictionary;
  // A handler may supply its own object; the standard one is made when it leaves the pointer
  // empty.
  if (onCreateCustomDictionary) onCreateCustomDictionary(this, dictionary);
  if (!dictionary) dictionary = std::make_unique<TCustomDictionary>();
  std::string path;
  if (HasFolder(name)) {
    path = ExpandPath(name);
    // The folder is created now, so that a dictionary without a file can be written there later.
    ForceFolders(ExtractFilePath(path));
  } else {
    for (const std::string& folder : searchFolders_) {
      std::string expanded = ExpandPath(folder);
      ForceFolders(expanded);
      std::string candidate = ExpandPath(JoinPath(folder, name));
      if (FileExists(candidate)) {
        path = candidate;
        break;
      }
    }
    if (path.empty() && !searchFolders_.empty())
      path = ExpandPath(JoinPath(searchFolders_.front(), name));
  }
  if (path.empty()) return nullptr;
  // Words left over from a failed save are newer than the file. They are written first, and if
  // that fails again the kept object itself is returned, so the words are not lost to the older
  // file.
  auto kept = std::find_if(unsaved_.begin(), unsaved_.end(),
                           [&](const auto& d) { return d->Filename() == path; });
  if (kept != unsaved_.end()) {
    std::unique_ptr<TCustomDictionary> words = std::move(*kept);
    unsaved_.erase(kept);
    if (!words->Save()) return words;
  }
  // Other open dictionaries on the same path write their changes first, so the new object starts
  // from a file that has them.
  for (auto& other : customs_)
    if (other->Filename() == path) other->Save();
  if (activeCustom_ && activeCustom_->Filename() == path) activeCustom_->Save();
  // Lookups elsewhere compare Filename() with the path, so an object that ends up with another
  // name is of no use and is dropped.
  if (!dictionary->SetFilename(path) || dictionary->Filename() != path) return nullptr;
  return dictionary;
}

// True means that nothing is left to save, and the dictionary is freed on return. False means that
// the save failed and the object moved to unsaved_ with its words.
bool TSpellCheckerBase::CloseCustomDictionary(std::unique_ptr<TCustomDictionary> dictionary) {
  if (!dictionary || !dictionary->Modified() || dictionary->Save()) return true;
  unsaved_.push_back(std::move(dictionary));
  return false;
}

// Builds a dictionary in memory with each non-empty line as an accepted word. It is given no file
// name, and ReleaseDictionaries does not save wordCustoms_, so Word's own file is left as it is.
std::unique_ptr<TCustomDictionary> TSpellCheckerBase::OpenWordCustomDictionary(
    const std::string& file) {
  std::string bytes;
  if (!FileExists(file)) return nullptr;
  ReadFileBytes(file, bytes);
  auto dictionary = std::make_unique<TCustomDictionary>();
  const std::string text = WordListText(bytes);  // the lines below are views into it
  for (const std::string_view line : SplitTextLines(text))
    if (!line.empty()) dictionary->AddIgnore(line);
  return dictionary;
}

void TSpellCheckerBase::OpenDictionaries() {
  // ContinueCheck counts this down by word and chooses the primary dictionary again when it
  // reaches zero.
  primaryCountdown_ = 100;
  mains_.clear();
  for (const std::string& name : config_->MainDictionaries().Items())
    if (auto d = OpenMainDictionary(name)) mains_.push_back(std::move(d));
  // Closing comes before opening, so that changed words are in their files, or in unsaved_, when
  // the same names are opened again.
  for (auto& d : customs_) CloseCustomDictionary(std::move(d));
  customs_.clear();
  std::string active = ConfiguredActiveCustom();
  for (const std::string& name : config_->CustomDictionaries().Items())
    if (name != active)
      if (auto d = OpenCustomDictionary(name)) customs_.push_back(std::move(d));
  wordCustoms_.clear();
  for (const std::string& file : config_->WordCustomDictionaries().Items())
    if (auto d = OpenWordCustomDictionary(file)) wordCustoms_.push_back(std::move(d));
  CloseCustomDictionary(std::move(activeCustom_));
  if (!active.empty()) activeCustom_ = OpenCustomDictionary(active);
  // The mapping and learning dictionaries survive a reopening. Their setters reset the pointer
  // when the name changes, which is what makes these two lines open the new one.
  if (!mapping_ && !mappingDictionaryName.empty())
    mapping_ = OpenCustomDictionary(mappingDictionaryName);
  if (!learning_ && suggestionsLearning) learning_ = OpenCustomDictionary(suggestionsLearningDict);
  if (onDictionariesChanged) onDictionariesChanged(this);
}

void TSpellCheckerBase::EnsureDictionariesReady() {
  for (auto& d : mains_) d->SetMapped(true);
}

void TSpellCheckerBase::ReleaseDictionaries() {
  // CompleteCheck has to clear checking_ before it calls this, or nothing would be saved or
  // released.
  if (keepDictionariesActive_ || checking_) return;
  std::string error;
  // A failed save of the settings is reported, but the dictionaries are still saved and released.
  if (!config_->Save(&error)) ReportError("The spelling settings could not be saved: " + error);
  for (auto& d : mains_) d->SetMapped(false);
  std::vector<TCustomDictionary*> customs;
  if (activeCustom_) customs.push_back(activeCustom_.get());
  for (auto& d : customs_) customs.push_back(d.get());
  if (learning_) customs.push_back(learning_.get());
  for (auto& d : unsaved_) customs.push_back(d.get());
  for (TCustomDictionary* d : customs) {
    if (d->Modified() && !d->Save()) {
      ReportError("The dictionary \"" + d->Filename() + "\" could not be saved.");
      continue;  // its words stay in memory for the next save
    }
    d->SetLoaded(false);
  }
  // Runs after the loop, because customs holds plain pointers into unsaved_. Entries still
  // modified stay for another try.
  std::erase_if(unsaved_, [](const auto& d) { return !d->Modified(); });
}

// ---- managing custom dictionaries ----

void TSpellCheckerBase::SetCustomDictionaryUsed(const std::string& name, bool used) {
  TConfigList& list = config_->CustomDictionaries();
  if (list.Contains(name)) {
    if (used) return;
    // Asked before the entry is removed. If it was the active dictionary, the first one left takes
    // its place, or an empty name when the list is empty.
    bool wasActive = ExpandPath(name) == ConfiguredActiveCustom();
    list.Remove(name);
    if (wasActive) config_->SetActiveCustom(list.Count() > 0 ? list[0] : "");
  } else if (used) {
    // A trial opening: a name that cannot be opened does not get into the list. The object itself
    // is dropped at once.
    if (OpenCustomDictionary(name)) list.Add(name);
  }
}

void TSpellCheckerBase::SetWordCustomDictionaryUsed(const std::string& file, bool used) {
  TConfigList& list = config_->WordCustomDictionaries();
  if (list.Contains(file)) {
    // Removal does not ask for the file, so an entry whose file has gone can still be taken out.
    if (!used) list.Remove(file);
  } else if (used && FileExists(file)) {
    list.Add(file);
  }
}

// The entry leaves the list first, which also moves the active role on if needed. The path is then
// found by the same search as for opening, and the object is freed before its file is deleted.
void TSpellCheckerBase::DeleteCustomDictionary(const std::string& name) {
  SetCustomDictionaryUsed(name, false);
  customFilesValid_ = false;
  if (auto d = OpenCustomDictionary(name)) {
    std::string file = d->Filename();
    d.reset();
    if (FileExists(file)) DeleteFile(file);
  }
}

void TSpellCheckerBase::NewCustomDictionary(const std::string& name) {
  // Folder and extension are replaced: "D:\Lists\Tech.dic" becomes "Tech.adu", which is then
  // placed through the search folders.
  std::string fileName = ChangeFileExt(ExtractFileName(name), ".adu");
  auto d = OpenCustomDictionary(fileName);
  if (!d) return;
  // Written at once, even without words, so that the next folder scan finds the file.
  if (!d->SaveToFile(d->Filename()))
    ReportError("The dictionary \"" + d->Filename() + "\" could not be saved.");
  d.reset();
  if (!config_->CustomDictionaries().Contains(fileName))
    config_->CustomDictionaries().Add(fileName);
  customFilesValid_ = false;
}

bool TSpellCheckerBase::RenameCustomDictionary(const std::string& oldName,
                                               const std::string& newName) {
  const auto& listed = CustomDictionaryFiles();
  auto it = std::find_if(listed.begin(), listed.end(),
                         [&](const std::string& f) { return wintext::SameText(f, oldName); });
  // The new name names a file of the dictionary's own folder, never a way out of it.
  if (oldName == newName || it == listed.end() || !IsBareName(newName)) return false;
  // Copied, because the iterator points into the cached list, which a later call may fill again.
  std::string entry = *it;
  auto d = OpenCustomDictionary(entry);
  if (!d || d->Filename().empty()) return false;
  std::string newFile = ChangeFileExt(newName, ".adu");
  std::string target = ExtractFilePath(d->Filename()) + newFile;
  // A listed name counts as taken even before its file is written.
  if (FileExists(target) || config_->CustomDictionaries().Contains(newFile, true) ||
      !CanCreateFile(target, true))
    return false;
  // The words are saved under the old name before the copy is written, and the old file is deleted
  // only after both succeed. On failure CloseCustomDictionary keeps unsaved words in memory.
  if (!d->Save() || !d->SaveToFile(target)) {
    CloseCustomDictionary(std::move(d));
    return false;
  }
  std::string source = d->Filename();
  d->SetLoaded(false);
  d.reset();
  DeleteFile(source);
  // The active entry may be stored under the listed name or as a path with macros, so both forms
  // are compared, and that before the list changes.
  bool wasActive = wintext::SameText(config_->ActiveCustom(), entry) ||
                   ExpandPath(entry) == ConfiguredActiveCustom();
  TConfigList& list = config_->CustomDictionaries();
  list.Remove(entry);
  list.Add(newFile);
  if (wasActive) config_->SetActiveCustom(newFile);
  customFilesValid_ = false;
  return true;
}
