#pragma once
// The windowless spell checker: owns the dictionaries, the tokenizer, the suggestion and phonetic
// engines and the ignore rules, and judges single words and assembles their suggestions.
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  int score = 0;
  bool operator==(const TSuggestion&) const = default;
};
using TSuggestionList = std::vector<TSuggestion>;

class TSpellCheckerBase {
 public:
  TSpellCheckerBase();
  virtual ~TSpellCheckerBase();
  TSpellCheckerBase(const TSpellCheckerBase&) = delete;
  TSpellCheckerBase& operator=(const TSpellCheckerBase&) = delete;

  // ---- owned parts (nullptr is ignored) ----
  void SetParsingEngine(std::unique_ptr<TMainParsingEngine> engine);
  void SetSuggestionsGenerator(std::unique_ptr<TSuggestionsGenerator> generator);
  void SetPhoneticsMap(std::unique_ptr<TPhoneticsMap> map);
  TMainParsingEngine& ParsingEngine() { return *engine_; }
  TSuggestionsGenerator& SuggestionsGenerator() { return *generator_; }
  TPhoneticsMap& PhoneticsMap() { return *phonetics_; }
  TCustomDictionary& InternalList() { return internalList_; }

  // ---- dictionary slots; the first main dictionary is the primary one ----
  void AddMainDictionary(std::unique_ptr<TMainDictionary> dictionary);
  const std::vector<std::unique_ptr<TMainDictionary>>& MainDictionaries() const { return mains_; }
  void SetActiveCustomDictionary(std::unique_ptr<TCustomDictionary> dictionary);
  TCustomDictionary* ActiveCustomDictionary() const { return activeCustom_.get(); }
  void AddCustomDictionary(std::unique_ptr<TCustomDictionary> dictionary);
  void AddWordCustomDictionary(std::unique_ptr<TCustomDictionary> dictionary);
  void SetMappingDictionary(std::unique_ptr<TCustomDictionary> dictionary);
  void SetLearningDictionary(std::unique_ptr<TCustomDictionary> dictionary);
  TCustomDictionary* LearningDictionary() const { return learning_.get(); }
  int32_t PrimaryLanguage() const;

  // ---- options and ignore rules ----
  void SetOptions(TSpellOptions options);
  TSpellOptions Options() const { return options_; }
  void SetQuoteChars(const std::string& chars);
  void UpdateIgnoreRules(bool force);
  void AddIgnoreRule(std::unique_ptr<TParserIgnore> rule);
  void ClearIgnoreRules();
  void IgnoreRulesAtChar(char ch, TControlParser* parser, bool& skip);
  void IgnoreRulesAfterWord(const std::string& word, TControlParser* parser, bool& skip);
  bool IgnoreRulesAcceptWord(const std::string& word, TControlParser* parser);
  bool IgnoreRulesAcceptLine(const std::string& line);
  bool LiveSpelling() const { return liveSpelling_; }
  bool LiveCorrect() const { return liveCorrect_; }
  // The text source of the running check; none when idle.
  void SetCurrentParser(TControlParser* parser) { parser_ = parser; }

  void SetPhoneticMaxDistance(int value) { phonetics_->distanceMax = value; }
  void SetPhoneticDivisor(int value) { phonetics_->distanceDivisor = value; }
  void SetPhoneticDepth(int value) { phonetics_->SetStartDepth(value); }

  // ---- word tests and suggestions ----
  bool InMainDictionaries(const std::string& word);
  bool InAnyDictionary(const std::string& word);
  bool IsWordCorrect(const std::string& word);
  bool IsWordExcluded(const std::string& word);
  bool FindAutoCorrection(const std::string& word, std::string& replacement);
  virtual void ApplyAllowedCases(const std::string& word, std::string& result);
  virtual bool IsPossessiveOfKnownWord(const std::string& word);
  virtual bool IsRepeatAfterBlank(const std::string& word, TControlParser* parser);
  virtual void ChoosePrimaryDictionary();
  virtual void BuildSuggestions(const std::string& word, int maximum, TSuggestionList& list);
  void Suggest(const std::string& word, TSuggestionList& list);
  virtual void SuggestionAcceptable(const std::string& word, bool& accept);
  void LearnReplacement(const std::string& word, const std::string& replacement);
  // A number: an optional sign, digits, one decimal separator of the locale, an optional exponent.
  static bool IsNumber(const std::string& word);

  // ---- texts ----
  void GetUIString(TSpellLanguageString id, std::string& text) const;

  // ---- properties ----
  bool useExcludeWords = true;
  TCaseModification allowedCases = cmInitialCapsOrUpcase;
  bool mappingAutoReplace = true;
  bool suggestionsAutoReplace = false;
  bool phoneticSuggestions = true;
  int maxSuggestions = -1;
  TSpellLanguageType uiLanguage = ltEnglish;

  // ---- events ----
  std::function<void(TSpellCheckerBase*, std::string& word)> onCaseModification;
  std::function<void(TSpellCheckerBase*)> onAdjustPhoneticsMap;
  std::function<void(TSpellCheckerBase*)> onAddCustomIgnore;
  std::function<void(TSpellCheckerBase*, TSpellLanguageString, std::string& text)> onGetString;
  TEventList ignoreRuleListeners, configListeners, skippedWordListeners, popupResultListeners;

 private:
  void HookEngine();
  bool EnglishDictionaryOpen() const;
  bool AllCustomDictionaries(const std::function<bool(TCustomDictionary&)>& test) const;
  void PhoneticPass(const std::string& word, std::vector<std::string>& work);

  TCustomDictionary internalList_;
  std::unique_ptr<TSuggestionsGenerator> generator_;
  std::unique_ptr<TPhoneticsMap> phonetics_;
  std::unique_ptr<TMainParsingEngine> engine_;
  std::vector<std::unique_ptr<TMainDictionary>> mains_;
  std::vector<std::unique_ptr<TCustomDictionary>> customs_, wordCustoms_;
  std::unique_ptr<TCustomDictionary> activeCustom_, mapping_, learning_;
  std::vector<std::unique_ptr<TParserIgnore>> rules_;
  std::vector<TParserIgnore*> charRules_, lineRules_;
  TControlParser* parser_ = nullptr;
  TSpellOptions options_ = 0;
  TSpellOptions appliedOptions_ = 0;
  std::string quoteChars_ = ">";
  bool primaryOnly_ = false, repeated_ = true, dualCaps_ = true;
  bool liveSpelling_ = true, liveCorrect_ = true;
};
