/*
 * Keeps in one object what a spelling check shares: dictionary slots, ignore rules, the state of
 * the current run with its undo list, and the dialog and popup. Word tests, runs and dialog
 * commands are methods on that common state, which has room for one current parser and one current
 * word. Engine, generator and phonetics map exist from construction on, while a dictionary slot
 * may be empty. A host adapts the behaviour through public fields and events, a derived class
 * through the virtual methods; the base itself creates no spell dialog.
 */
#pragma once
// The windowless spell checker: owns the dictionaries, the tokenizer, the suggestion and phonetic
// engines and the ignore rules, and judges single words and assembles their suggestions.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "spell/config/spellconfig.h"
#include "spell/dictionaries/customdictionary.h"
#include "spell/dictionaries/maindictionary.h"
#include "spell/engine/ignorerules.h"
#include "spell/engine/parsingengine.h"
#include "spell/engine/phoneticsmap.h"
#include "spell/engine/suggestionsgenerator.h"
#include "spell/spelltypes.h"
#include "spell/support/spellutils.h"
#include "spell/uistrings.h"

// A suggestion and its score; lower is better.
struct TSuggestion {
  std::string word;
  // Starts as the edit distance from the checked word. With a learning dictionary it is doubled
  // and may drop by one, even to -1, so scores are comparable within one list but not between
  // lists.
  int score = 0;
  // Compares the score as well, so the same word with another score is a different suggestion.
  bool operator==(const TSuggestion&) const = default;
};
using TSuggestionList = std::vector<TSuggestion>;

class TConfigurationDialogCtrl;
// Incomplete here, yet dialogHooks_ is a unique_ptr to it: constructor and destructor must stay
// out of line, in a source file where the type is complete.
class TDialogHooks;

enum TSpellDialogInitialPos : int {
  ipScreenCenter, ipUnderSelection, ipAvoidControl, ipUserDefined, ipLastUserPos, ipIgnore,
  ipDesktopCenter
};
enum TSpellDialogAvoidPos : int { saNone, saAvoid, saAvoidUpDown, saMove, saMoveUpDown };
enum TSpellEndMessage : int { emNever, emAlways, emExceptCancel, emNoDialog };
enum TSpellEndPosition : int { epHome, epOriginal, epNoModify };
// The values serve as bit positions in TSpellDialogCommands, so reordering them changes the
// meaning of a stored set.
enum TSpellDialogCommand : int {
  sdcIgnore, sdcIgnoreAll, sdcChange, sdcChangeAll, sdcAdd, sdcAutoCorrect, sdcUndo, sdcHelp,
  sdcCancel, sdcOptions, sdcCustomDictionary, sdcCustomDictionaries, sdcConfigOK, sdcAddedEdit,
  sdcAutoCorrectEdit, sdcExcludedEdit, sdcInternalEdit, sdcMainDictFolderBrowse, sdcResetDefaults
};
using TSpellDialogCommands = uint32_t;
// The low 19 bits, one for each command from sdcIgnore (0) to sdcResetDefaults (18). A command
// added at the end needs a wider mask, and the 32-bit set has room for 32.
constexpr TSpellDialogCommands kAllDialogCommands = 0x7FFFF;
// sdcUndo has the value 6 and is therefore tested as bit 0x40.
constexpr bool HasCommand(TSpellDialogCommands set, TSpellDialogCommand c) {
  return (set & (1u << c)) != 0;
}
enum TSpellUI : int { suiDialog, suiSilent };
enum TWordCheckType : int { wcAccepted, wcExcluded, wcCorrected, wcDenied, wcRepeated };
// Unscoped like TSpellDialogAvoidPos, whose names also begin with sa, so a new name in either enum
// must not exist in the other.
enum TSpellAction : int { saIgnore, saIgnoreAll, saChange, saChangeAll, saAdd, saAutoCorrect };
enum TSpellPopupOption : int {
  spCancel, spDialog, spAutoCorrect, spChangeAll, spAdd, spIgnoreAll, spIgnore, spReplace
};

// One undoable step of a check run.
struct TSpellUndo {
  int x = 0, y = 0;
  std::string word, replacement;
  TSpellAction action = saIgnore;
  bool automatic = false;
  int data = 0;
};

class TSpellCheckerBase : public ISpellConfigOwner {
 public:
  TSpellCheckerBase();
  virtual ~TSpellCheckerBase();
  // The handlers in the engine and the folder list capture this, and config_ was built with it, so
  // the object has to stay at one address. Deleting the copies also leaves it without moves.
  TSpellCheckerBase(const TSpellCheckerBase&) = delete;
  TSpellCheckerBase& operator=(const TSpellCheckerBase&) = delete;

  // ---- owned parts (nullptr is ignored) ----
  void SetParsingEngine(std::unique_ptr<TMainParsingEngine> engine);
  void SetSuggestionsGenerator(std::unique_ptr<TSuggestionsGenerator> generator);
  void SetPhoneticsMap(std::unique_ptr<TPhoneticsMap> map);
  // Refers to the object held now, which a later SetParsingEngine destroys, so do not keep the
  // reference across that call. The same holds for the generator and the map with their setters.
  TMainParsingEngine& ParsingEngine() { return *engine_; }
  TSuggestionsGenerator& SuggestionsGenerator() { return *generator_; }
  TPhoneticsMap& PhoneticsMap() { return *phonetics_; }
  // Held by value, so it is there even with no dictionary open. Its ignored words make a word
  // correct, and its replacements are asked right after the active custom dictionary's.
  TCustomDictionary& InternalList() { return internalList_; }

  // ---- dictionary slots; the first main dictionary is the primary one ----
  void AddMainDictionary(std::unique_ptr<TMainDictionary> dictionary);
  // ChoosePrimaryDictionary may move an entry to the front, so an index does not identify a
  // dictionary for long.
  const std::vector<std::unique_ptr<TMainDictionary>>& MainDictionaries() const { return mains_; }
  void SetActiveCustomDictionary(std::unique_ptr<TCustomDictionary> dictionary);
  // Null while the slot is empty. The object stays owned here and is destroyed when another takes
  // the slot.
  TCustomDictionary* ActiveCustomDictionary() const { return activeCustom_.get(); }
  void AddCustomDictionary(std::unique_ptr<TCustomDictionary> dictionary);
  void AddWordCustomDictionary(std::unique_ptr<TCustomDictionary> dictionary);
  void SetMappingDictionary(std::unique_ptr<TCustomDictionary> dictionary);
  void SetLearningDictionary(std::unique_ptr<TCustomDictionary> dictionary);
  TCustomDictionary* LearningDictionary() const { return learning_.get(); }
  int32_t PrimaryLanguage() const;

  // ---- options and ignore rules ----
  void SetOptions(TSpellOptions options);
  // The set last passed to SetOptions; the separate flags such as LiveSpelling() are derived from
  // it when the rules are rebuilt.
  TSpellOptions Options() const { return options_; }
  void SetQuoteChars(const std::string& chars);
  void UpdateIgnoreRules(bool force);
  // Takes ownership and ignores nullptr. The rule lasts until the next rebuild; adding it from
  // onAddCustomIgnore keeps it present across rebuilds.
  void AddIgnoreRule(std::unique_ptr<TParserIgnore> rule);
  void ClearIgnoreRules();
  // Connected to the engine's character event, as IgnoreRulesAfterWord is to its word event. Both
  // set skip to true on a match and leave it alone otherwise.
  void IgnoreRulesAtChar(char ch, TControlParser* parser, bool& skip);
  void IgnoreRulesAfterWord(const std::string& word, TControlParser* parser, bool& skip);
  // Asks the whole rule list, whereas the two methods for the engine ask the rules that want
  // characters and IgnoreRulesAcceptLine those that want lines.
  bool IgnoreRulesAcceptWord(const std::string& word, TControlParser* parser);
  bool IgnoreRulesAcceptLine(const std::string& line);
  // Reports the flag as of the last rebuild; before the first one it is true although Options() is
  // still 0.
  bool LiveSpelling() const { return liveSpelling_; }
  bool LiveCorrect() const { return liveCorrect_; }
  // The text source of the running check; none when idle.
  void SetCurrentParser(TControlParser* parser) { parser_ = parser; }

  // The phonetic settings are kept in the map itself, so SetPhoneticsMap replaces them along with
  // it.
  void SetPhoneticMaxDistance(int value) { phonetics_->distanceMax = value; }
  void SetPhoneticDivisor(int value) { phonetics_->distanceDivisor = value; }
  void SetPhoneticDepth(int value) { phonetics_->SetStartDepth(value); }
  int PhoneticMaxDistance() const { return phonetics_->distanceMax; }
  int PhoneticDivisor() const { return phonetics_->distanceDivisor; }
  int PhoneticDepth() const { return phonetics_->StartDepth(); }

  // ---- word tests and suggestions ----
  bool InMainDictionaries(const std::string& word);
  bool InAnyDictionary(const std::string& word);
  bool IsWordCorrect(const std::string& word);
  bool IsWordExcluded(const std::string& word);
  // Returns false without a usable entry. Sources are tried in order: active custom dictionary,
  // internal list, other custom dictionaries, mapping, learning, and last the repair of two
  // leading capitals.
  bool FindAutoCorrection(const std::string& word, std::string& replacement);
  // Yields the one alternative spelling that the word, possessive and suggestion tests try beside
  // the original, so an override affects all three.
  virtual void ApplyAllowedCases(const std::string& word, std::string& result);
  // Accepts a known English stem followed by an apostrophe and s, in either case of the s. The
  // base asks the English main dictionaries alone, so a name from a custom list gets no possessive
  // this way.
  virtual bool IsPossessiveOfKnownWord(const std::string& word);
  // Wants the parser directly behind word and restores its position. It accepts exactly one blank
  // between the two and compares case, so "The the" is no repeat; a null parser or empty word
  // gives false.
  virtual bool IsRepeatAfterBlank(const std::string& word, TControlParser* parser);
  // Besides reordering, passes the primary language on to the generator and the French apostrophe
  // setting to the engine, even when there is a single dictionary.
  virtual void ChoosePrimaryDictionary();
  // A negative maximum means no limit. Without a mapped word, the previous content of list is
  // replaced.
  virtual void BuildSuggestions(const std::string& word, int maximum, TSuggestionList& list);
  void Suggest(const std::string& word, TSuggestionList& list);
  // The filter for each generated candidate. The base assigns accept in every case, so its value
  // on entry does not matter.
  virtual void SuggestionAcceptable(const std::string& word, bool& accept);
  // Stores two entries, the pair for word and replacement as an ignored word; scoring later reads
  // the second to favour it. Does nothing without a learning dictionary.
  void LearnReplacement(const std::string& word, const std::string& replacement);
  // A number: an optional sign, digits, one decimal separator of the locale, an optional exponent.
  static bool IsNumber(const std::string& word);

  // ---- texts ----
  void GetUIString(TSpellLanguageString id, std::string& text) const;
  // Goes through GetUIString, so a text changed by onGetString arrives here too.
  std::string UIString(TSpellLanguageString id) const {
    std::string text;
    GetUIString(id, text);
    return text;
  }

  // ---- configuration ----
  TSpellConfig& Config() { return *config_; }
  TConfigStorage ConfigStorage() const { return configStorage_; }
  void SetConfigStorage(TConfigStorage value);
  const std::string& ConfigID() const { return configID_; }
  void SetConfigID(const std::string& value);
  const std::string& ConfigFilename() const { return configFilename_; }
  void SetConfigFilename(const std::string& value);
  const std::string& ConfigRegistryKey() const { return configRegistryKey_; }
  void SetConfigRegistryKey(const std::string& value);
  // Assigning rebuilds the search folders; ConfigDictionaryDir() edits report through
  // DictionaryDirChanged.
  TConfigList& ConfigDictionaryDir() { return dictionaryDir_; }
  void SetConfigDictionaryDir(const std::vector<std::string>& folders);
  // The constructor gives neither this list nor the custom one a change handler, unlike the folder
  // list.
  TConfigList& ConfigDefaultMain() { return defaultMain_; }
  TConfigList& ConfigDefaultCustom() { return defaultCustom_; }
  void SetKeepDictionariesActive(bool value);
  bool KeepDictionariesActive() const { return keepDictionariesActive_; }
  void SetMappingDictionaryName(const std::string& name);
  void SetSuggestionsLearning(bool value);
  void SetSuggestionsLearningDict(const std::string& name);
  const std::vector<std::string>& SearchFolders() const { return searchFolders_; }

  // ISpellConfigOwner
  TConfigStorage ConfigStorageKind() const override { return configStorage_; }
  std::string ConfigSection() const override;
  std::string ConfigFile() const override;
  std::string ConfigKey() const override;
  TSpellConfigDefaults ConfigDefaults() override;
  void ReadConfigString(const std::string& section, const std::string& key,
                        const std::string& def, std::string& value) override;
  void WriteConfigString(const std::string& section, const std::string& key,
                         const std::string& value) override;
  void ConfigChanged(bool reloadDictionaries) override;
  void ConfigLoadedNotify() override;
  void ConfigSavedNotify() override;

  // ---- dictionary set ----
  std::string ExpandPath(const std::string& text) const;
  std::string ExpandConfigID(const std::string& text) const;
  std::vector<std::string> FindDictionaryFiles(const std::string& extension);
  const std::vector<std::string>& MainDictionaryFiles();
  const std::vector<std::string>& CustomDictionaryFiles();
  const std::vector<std::string>& WordCustomDictionaryFiles();
  // The caller owns the result until it is handed over, for example to AddMainDictionary.
  std::unique_ptr<TMainDictionary> OpenMainDictionary(const std::string& name);
  // The dictionary of the name; a dictionary whose save failed earlier comes back with its words
  // until it is written.
  std::unique_ptr<TCustomDictionary> OpenCustomDictionary(const std::string& name);
  // Frees an opened dictionary after saving its changes. False when the save failed: the
  // dictionary is then kept with its words for the next open of its file and the next release.
  bool CloseCustomDictionary(std::unique_ptr<TCustomDictionary> dictionary);
  std::unique_ptr<TCustomDictionary> OpenWordCustomDictionary(const std::string& file);
  void OpenDictionaries();
  void SetCustomDictionaryUsed(const std::string& name, bool used);
  void SetWordCustomDictionaryUsed(const std::string& file, bool used);
  void DeleteCustomDictionary(const std::string& name);
  void NewCustomDictionary(const std::string& name);
  bool RenameCustomDictionary(const std::string& oldName, const std::string& newName);
  // Saves the configuration and unloads the dictionaries (not while a run goes on or with
  // KeepDictionariesActive).
  void ReleaseDictionaries();

  // ---- check runs ----
  void CheckParser(TControlParser* parser, TSpellCheckScope scope);
  void CheckString(std::string& text);
  void CheckWinControl(QWidget* control, TSpellCheckScope scope);
  void CheckRichEdit(QWidget* control, TSpellCheckScope scope);
  void BeginCheckGroup();
  void EndCheckGroup();
  // The destructor calls this with true, so it must also cope with an object that is idle.
  void StopCheck(bool cancelled);
  void CountWords(TControlParser* parser, TSpellCheckScope scope, bool checkWords,
                  bool stopAtFirstError, bool& hasErrors, int& errors, int& words);
  int CountParserWords(TControlParser* parser, TSpellCheckScope scope);
  int CountStringWords(const std::string& text);
  int CountControlWords(QWidget* control, TSpellCheckScope scope);
  bool Checking() const { return checking_; }
  bool Cancelled() const { return cancelled_; }
  bool RepeatedPrompt() const { return repeatedPrompt_; }
  const std::string& CurrentWord() const { return currentWord_; }
  int WordsChecked() const { return wordsChecked_; }
  TControlParser* CurrentParser() const { return parser_; }
  // Whether the run frees its parser at the end.
  void SetOwnsParser(bool value) { ownsParser_ = value; }

  // ---- dialog commands ----
  void IgnoreCommand();
  void IgnoreAllCommand();
  void ChangeCommand(const std::string& text);
  void ChangeAllCommand(const std::string& text);
  void AddCommand();
  void AutoCorrectCommand(const std::string& text);
  void UndoCommand();
  void IgnoreRepeatedCommand();
  void DeleteRepeatedCommand();
  void CancelCommand();
  void ResumeCheck();
  bool CanUndo() const { return !undo_.empty(); }
  const std::vector<TSpellUndo>& UndoList() const { return undo_; }
  void ClearUndo() { undo_.clear(); }

  // ---- spell dialog ----
  QWidget* DialogForm() const { return dialogForm_.data(); }
  TConfigurationDialogCtrl* DialogControl() const { return dialogCtrl_; }
  TConfigurationDialogCtrl* ConnectDialogControl(QWidget* form, TCustomDictionary* dictionary);
  void ShowSpellDialog();
  void CloseSpellDialog();
  void CloseDialog() { CloseSpellDialog(); }
  void PositionDialog();
  void KeepDialogOffSelection();
  void PlaceDialogBySelection(bool horizontal, bool vertical);
  void PlaceDialogByControl();
  void PromptCurrentWord();
  void ShowEndMessage();
  void DialogShowHook();
  void DialogDeactivateHook();
  void DialogActivateHook();

  // ---- dialog launchers; the base only fires the events ----
  virtual void ShowConfigDialog(QWidget* owner);
  virtual void ShowCustomDictionariesDialog(QWidget* owner);
  virtual void ShowEditCustomDictionaryDialog(QWidget* owner, TCustomDictionary* dictionary);
  virtual void ShowAddDictionaryDir(QWidget* owner);
  // Passes no owner, so an override of the launcher has to accept nullptr. The three shortcuts
  // below do the same.
  void Setup() { ShowConfigDialog(nullptr); }
  void EditCustomDictionaries() { ShowCustomDictionariesDialog(nullptr); }
  void EditCustomDictionary(TCustomDictionary* d) { ShowEditCustomDictionaryDialog(nullptr, d); }
  void AddDictionaryFolder() { ShowAddDictionaryDir(nullptr); }

  // ---- word popup ----
  TSpellPopupOption PopupForWord(QWidget* control, int options, int x, int y, std::string& word);
  bool PopupBusy() const { return popupBusy_; }
  // The menu of the popup: the host's (OnPopupCreateMenu, the host keeps it) or a QMenu of the
  // component's own owned by owner, freed when the popup ends.
  void* CreatePopupMenu(QWidget* owner);
  // An item below parent (an item that has children) or at the top; OnPopupAddMenuItem when
  // assigned, else nothing on a host's menu. Own items are QActions; a parent has a submenu.
  void* AddPopupItem(void* menu, void* parent, const std::string& caption, bool enabled,
                     bool hasChildren, int tag);
  // Shows the menu (OnPopupDoMenu when assigned; a host's menu is not shown otherwise) and
  // reports the clicked item's tag and caption, 0 and empty when none.
  void RunPopupMenu(void* menu, int x, int y, int& tag, std::string& caption);
  // The clicked item's tag and caption become the popup's result.
  void PopupItemClick(int tag, const std::string& caption);

  // ---- properties ----
  std::vector<std::string> configUserOptions{4};
  TSpellOptions configAvailableOptions = OptionBit(soUpcase) | OptionBit(soNumbers) |
                                         OptionBit(soPrimaryOnly) | OptionBit(soRepeated) |
                                         OptionBit(soDUalCaps);
  bool configUseMSWordCustom = true;
  std::string configDefaultActiveCustom = "%ConfigID%.adu";
  // Shares only soRepeated and soDUalCaps with configAvailableOptions. options_ itself starts at 0
  // and does not take this value by construction.
  TSpellOptions configDefaultOptions = OptionBit(soLiveSpelling) | OptionBit(soLiveCorrect) |
                                       OptionBit(soInternet) | OptionBit(soAbbreviations) |
                                       OptionBit(soRepeated) | OptionBit(soDUalCaps);
  bool configDefaultUseMSWordCustom = false;
  bool useAutoCorrectFirst = false;
  bool recheckReplacedWords = true;
  bool resumeFromLastPosition = true;
  bool synchronousCheck = true;
  bool useHourglassCursor = true;
  int maxUndo = -1;
  std::string mappingDictionaryName;
  bool suggestionsLearning = true;
  std::string suggestionsLearningDict = "%AppDir%\\%UserName%_sp.adl";
  TSpellDialogInitialPos dialogInitialPos = ipLastUserPos;
  TSpellDialogAvoidPos dialogSelectionAvoid = saAvoid;
  bool dialogShowImmediate = false;
  bool dialogShowModal = false;
  TSpellEndMessage endMessage = emExceptCancel;
  TSpellEndPosition endCursorPosition = epOriginal;
  bool endMessageWordCount = false;
  // A bit for each TSpellDialogCommand, to be tested with HasCommand; visibility and enabling are
  // kept as separate sets.
  TSpellDialogCommands commandsVisible = kAllDialogCommands;
  TSpellDialogCommands commandsEnabled = kAllDialogCommands;
  std::string helpFile;
  int helpCtxSpellDialog = 0, helpCtxConfigDialog = 0, helpCtxDictionariesDialog = 0,
      helpCtxDictionaryEditDialog = 0;
  TSpellUI uiType = suiSilent;
  // When false, IsWordCorrect accepts a dictionary word without asking IsWordExcluded.
  bool useExcludeWords = true;
  // With the default, a dictionary entry "paris" also admits "Paris" and "PARIS" but not "pARIS",
  // which becomes neither by lowering the first letter alone.
  TCaseModification allowedCases = cmInitialCapsOrUpcase;
  // Affects FindAutoCorrection alone: exclusion and suggestions use the mapping dictionary even
  // when this is false.
  bool mappingAutoReplace = true;
  // While false, a learned replacement still appears among the suggestions but FindAutoCorrection
  // does not apply it.
  bool suggestionsAutoReplace = false;
  // Has an effect only with a main dictionary open, since the phonetic search runs in the primary
  // one.
  bool phoneticSuggestions = true;
  // Passed on by Suggest as the maximum; a negative value leaves the sorted list uncut.
  int maxSuggestions = -1;
  TSpellLanguageType uiLanguage = ltEnglish;

  // ---- events ----
  std::function<void(TSpellCheckerBase*, std::string& word)> onCaseModification;
  // Fires each time PhoneticPass sets the map's language, so one search may raise it twice: for
  // the dictionary's language and again for language 0.
  std::function<void(TSpellCheckerBase*)> onAdjustPhoneticsMap;
  // Fires during every rebuild, after the old rules were destroyed, so a handler must create a new
  // rule object rather than reuse an earlier pointer.
  std::function<void(TSpellCheckerBase*)> onAddCustomIgnore;
  // text comes filled with the built-in string for the UI language; leaving it alone keeps that.
  std::function<void(TSpellCheckerBase*, TSpellLanguageString, std::string& text)> onGetString;
  std::function<void(TSpellCheckerBase*)> onConfigChanged, onConfigLoaded, onConfigSaved;
  std::function<void(TSpellCheckerBase*, const std::string& id, const std::string& key,
                     const std::string& def, std::string& value)>
      onConfigReadString;
  std::function<void(TSpellCheckerBase*, const std::string& id, const std::string& key,
                     const std::string& value)>
      onConfigWriteString;
  std::function<void(TSpellCheckerBase*)> onDictionariesChanged;
  std::function<void(TSpellCheckerBase*, const std::string& word, TWordCheckType& type,
                     std::string& replacement)>
      onWordCheck;
  std::function<void(TSpellCheckerBase*, const std::string& word, bool repeated)> onPromptWord;
  std::function<void(TSpellCheckerBase*, QWidget*& form, bool create)> onCreateSpellDialog;
  std::function<void(TSpellCheckerBase*, QWidget* owner)> onShowConfigDialog,
      onShowCustomDictionariesDialog, onShowAddDictionaryDir;
  std::function<void(TSpellCheckerBase*, QWidget* owner, TCustomDictionary*)>
      onShowEditCustomDictionaryDialog;
  std::function<void(TSpellCheckerBase*)> onSpellDialogShow, onSpellDialogHide, onPositionDialog,
      onShowEndMessage, onCompleteCheck, onDialogDeactivate, onDialogActivate, onBeforeChange;
  std::function<void(TSpellCheckerBase*, bool before, const std::string& replacement, int state)>
      onParserReplaceWord;
  std::function<void(TSpellCheckerBase*, bool before, int state)> onParserIgnoreWord;
  std::function<void(TSpellCheckerBase*, int undoState, TSpellAction action, int data)>
      onParserUndoLast;
  std::function<void(TSpellCheckerBase*, std::unique_ptr<TCustomDictionary>& dictionary)>
      onCreateCustomDictionary;
  // Shows the popup menu and reports the chosen item's tag and caption.
  std::function<void(TSpellCheckerBase*, void* menu, int x, int y, int& tag, std::string& caption)>
      onPopupDoMenu;
  std::function<void(TSpellCheckerBase*, const std::string& word, std::string& result,
                     TSpellPopupOption& option)>
      onPopupResult;
  std::function<void(TSpellCheckerBase*, QWidget* owner, void*& menu)> onPopupCreateMenu;
  std::function<void(TSpellCheckerBase*, void* menu, void* parent, const std::string& caption,
                     bool enabled, bool hasChildren, int tag, void*& item)>
      onPopupAddMenuItem;
  // A failed save of the settings or of a dictionary; the default shows a message.
  std::function<void(TSpellCheckerBase*, const std::string& text)> onError;
  // ignoreRuleListeners hear of a rebuild after onAddCustomIgnore, when custom rules are already
  // in place.
  TEventList ignoreRuleListeners, configListeners, skippedWordListeners, popupResultListeners;

 protected:
  // The spell dialog of the run; the base has none.
  virtual QWidget* CreateSpellDialog() { return nullptr; }
  void ReportError(const std::string& text);
  // The search folder list and the file-list caches are built anew.
  void RebuildSearchFolders();
  // Maps the main dictionaries again after a release.
  void EnsureDictionariesReady();
  void ContinueCheck();
  void CompleteCheck();
  void ReplaceCurrentWord(const std::string& replacement, int state);
  void SkipCurrentWord(int state);
  void ReportUndo(int undoState, TSpellAction action, int& data);
  void RecordUndo(TSpellAction action, const std::string& replacement = "", bool automatic = false);
  void UndoLastAction();
  void CheckSelectionThenRest(TControlParser* parser);
  void DictionaryDirChanged();
  void FreeParser();
  void TakeBackChange(const TSpellUndo& record, int state);

 private:
  // Must be called for each new engine_, as the handlers belong to the engine object.
  void HookEngine();
  bool EnglishDictionaryOpen() const;
  bool AllCustomDictionaries(const std::function<bool(TCustomDictionary&)>& test) const;
  // Requires a main dictionary. Appends to work, which already holds the generated words, and may
  // leave the map at language 0; the next call then sets it again.
  void PhoneticPass(const std::string& word, std::vector<std::string>& work);

  std::string ConfiguredActiveCustom();
  void DropDialogForm();

  // Declared before the dictionaries and lists, so it would outlive them; the destructor resets it
  // first for that reason.
  std::unique_ptr<TSpellConfig> config_;
  TConfigStorage configStorage_ = csRegistry;
  std::string configID_ = "%UserName%";
  std::string configFilename_ = "%AppDir%\\Spell.cfg";
  std::string configRegistryKey_ = "Software\\Quelmarsh\\%AppName%";
  TConfigList dictionaryDir_, defaultMain_, defaultCustom_;
  std::vector<std::string> searchFolders_;
  std::vector<std::string> mainFiles_, customFiles_, wordFiles_;
  bool mainFilesValid_ = false, customFilesValid_ = false, wordFilesValid_ = false;
  bool keepDictionariesActive_ = false;
  // Needed because options_ and appliedOptions_ both start at 0, where comparing them would take a
  // first SetOptions(0) for no change.
  bool optionsEverApplied_ = false;

  // run state
  bool ownsParser_ = true, checking_ = false, cancelled_ = false, changeMade_ = false;
  bool repeatedPrompt_ = false, groupOpen_ = false;
  std::string currentWord_, previousWord_;
  int startX_ = 0, startY_ = 0;
  int wordsChecked_ = 0, primaryCountdown_ = 100;
  std::vector<TSpellUndo> undo_;
  bool groupSavedClose_ = true, groupSavedKeep_ = false;

  // dialog state
  QPointer<QWidget> dialogForm_;
  TConfigurationDialogCtrl* dialogCtrl_ = nullptr;
  std::unique_ptr<TDialogHooks> dialogHooks_;
  bool dialogShown_ = false, dialogDeactivated_ = false, closeDialogAtEnd_ = true;
  bool popupBusy_ = false;
  int popupTag_ = 0;
  std::string popupCaption_;

  TCustomDictionary internalList_;
  // Never null once constructed, as the setters refuse nullptr; the same holds for the map and the
  // engine, so they are used without a test.
  std::unique_ptr<TSuggestionsGenerator> generator_;
  std::unique_ptr<TPhoneticsMap> phonetics_;
  std::unique_ptr<TMainParsingEngine> engine_;
  // Order matters: lookups go from front to back, and the front one supplies the language and the
  // phonetic words.
  std::vector<std::unique_ptr<TMainDictionary>> mains_;
  // customs_ also supply exclusions and automatic replacements; the word tests ask wordCustoms_
  // just whether a word is ignored.
  std::vector<std::unique_ptr<TCustomDictionary>> customs_, wordCustoms_;
  // Each may be null and has to be tested before use.
  std::unique_ptr<TCustomDictionary> activeCustom_, mapping_, learning_;
  std::vector<std::unique_ptr<TCustomDictionary>> unsaved_;  // closed while their save failed
  std::vector<std::unique_ptr<TParserIgnore>> rules_;
  // Borrowed from rules_, each holding the rules that asked for characters or lines; clear them
  // before the owners go.
  std::vector<TParserIgnore*> charRules_, lineRules_;
  TControlParser* parser_ = nullptr;
  TSpellOptions options_ = 0;
  // The set from which the current rules were built, compared with options_ to skip a needless
  // rebuild.
  TSpellOptions appliedOptions_ = 0;
  // Copied into the quoted-line rule at a rebuild, so a change takes effect through a forced one.
  std::string quoteChars_ = ">";
  // Copies of option bits, renewed at each rebuild; these starting values hold until the first.
  bool primaryOnly_ = false, repeated_ = true, dualCaps_ = true;
  bool liveSpelling_ = true, liveCorrect_ = true;
};
