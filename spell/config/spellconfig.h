#pragma once
// One user's spell settings (dictionaries, active custom dictionary, options, the spell dialog's
// place, added dictionary folders, free user values), read on first use and written back in an
// ini file, in the registry store, through the owner's callbacks, or nowhere.
#include <memory>
#include <string>
#include <vector>

#include "spell/config/configlist.h"
#include "spell/spelltypes.h"

class TIniFile;
class TRegistry;

enum TConfigStorage : int { csFile, csRegistry, csCallback, csNone };

// The settings of a configuration that has none stored yet.
struct TSpellConfigDefaults {
  std::vector<std::string> main, custom, wordCustom;
  TSpellOptions options = 0;
  std::string activeCustom;
};

// What the configuration asks of the spell checker that owns it.
class ISpellConfigOwner {
 public:
  virtual ~ISpellConfigOwner() = default;
  virtual TConfigStorage ConfigStorageKind() const = 0;
  // Expanded names: the section (ini section or registry subkey), the ini file, the registry key.
  virtual std::string ConfigSection() const = 0;
  virtual std::string ConfigFile() const = 0;
  virtual std::string ConfigKey() const = 0;
  virtual TSpellConfigDefaults ConfigDefaults() = 0;
  virtual void ReadConfigString(const std::string& section, const std::string& key,
                                const std::string& def, std::string& value) = 0;
  virtual void WriteConfigString(const std::string& section, const std::string& key,
                                 const std::string& value) = 0;
  virtual void ConfigChanged(bool reloadDictionaries) = 0;
  virtual void ConfigLoadedNotify() = 0;
  virtual void ConfigSavedNotify() = 0;
};

class TSpellConfig {
 public:
  explicit TSpellConfig(ISpellConfigOwner* owner);
  // Saves a modified configuration.
  ~TSpellConfig();
  TSpellConfig(const TSpellConfig&) = delete;
  TSpellConfig& operator=(const TSpellConfig&) = delete;

  bool Loaded() const { return loaded_; }
  // True loads; false saves and then forgets the loaded state.
  void SetLoaded(bool value);
  void EnsureLoaded() { SetLoaded(true); }
  bool Modified() const { return modified_; }

  TConfigList& MainDictionaries();
  TConfigList& CustomDictionaries();
  TConfigList& WordCustomDictionaries();
  TConfigList& AddedFolders();
  // The stored name, macros unexpanded.
  std::string ActiveCustom();
  void SetActiveCustom(const std::string& name);
  TSpellOptions Options();
  void SetOptions(TSpellOptions options);
  void SetOption(TSpellOption option, bool on);
  int DialogX();
  int DialogY();
  void SetDialogX(int value);
  void SetDialogY(int value);
  std::string GetUserValue(const std::string& name) const;
  void SetUserValue(const std::string& name, const std::string& value);

  void Load();
  // Writes a modified, loaded configuration. A failing write ends the save: the configuration
  // stays modified and the reason is in `error`.
  bool Save(std::string* error = nullptr);
  void Reload();
  void ResetToDefaults();

  // The kind of storage and names taken at the last load.
  TConfigStorage StorageKind() const { return storage_; }
  const std::string& Section() const { return section_; }

  static const char* OptionKey(TSpellOption option);

 private:
  void Changed(bool reload);
  void ListChanged() { Changed(true); }
  void OpenStore(bool forWriting);
  void CloseStore();
  void ReadString(const std::string& key, const std::string& def, std::string& value);
  void WriteString(const std::string& key, const std::string& value);
  void ReadList(const std::string& key, TConfigList& list);
  void WriteList(const std::string& key, const TConfigList& list);
  void TakeDefaults();
  void ReadStored();
  void WriteAll();

  ISpellConfigOwner* owner_;
  bool modified_ = false, loaded_ = false, resetAtNextLoad_ = false;
  TConfigList main_, custom_, wordCustom_, added_{true};
  std::string activeCustom_;
  std::vector<std::string> userNames_, userValues_;
  TSpellOptions options_ = 0;
  int dialogX_ = -1, dialogY_ = -1;
  TConfigStorage storage_ = csNone;
  std::string file_, key_, section_;
  std::unique_ptr<TIniFile> ini_;
  std::unique_ptr<TRegistry> registry_;
  bool registryOpen_ = false;
};
