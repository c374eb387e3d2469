/*
 * Decides whether a word counts as correct, finds automatic corrections and ranks suggestions, by
 * asking the dictionary slots and the ignore rules in a fixed order. IsWordCorrect tries the word
 * as written, then the form from ApplyAllowedCases, then the cheaper exceptions such as numbers
 * and possessives. BuildSuggestions merges generated and phonetic candidates, scores them by edit
 * distance and lets the learning dictionary shift the order. Successful main dictionary lookups
 * raise a found count, from which ChoosePrimaryDictionary picks the dictionary that sets the
 * language of the generator and the parsing engine. Options take effect through UpdateIgnoreRules,
 * which rebuilds the rules.
 */
#include "spell/checker/spellcheckerbase.h"

#include <algorithm>

#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "project/text/localeformats.h"
#include "spell/checker/dialoghooks.h"
#include "spell/engine/editdistance.h"
#include "spell/parsers/controlparser.h"
#include "spell/support/wordchars.h"

namespace {

// Compared with the low byte of a dictionary's language, so 0x0409 and 0x0809 both count as
// English.
constexpr int kEnglish = 0x09;
constexpr int kFrench = 0x0C;
// With fewer words than this, an English PhoneticPass makes a second try with the map set to
// language 0.
constexpr size_t kFewPhoneticSuggestions = 20;

// False for digits and punctuation, whose upper and lower forms are the same character.
bool HasCase(char32_t c) { return wintext::UpperChar(c) != wintext::LowerChar(c); }

}  // namespace

TSpellCheckerBase::TSpellCheckerBase()
    : generator_(std::make_unique<TSuggestionsGenerator>()),
      phonetics_(std::make_unique<TPhoneticsMap>()),
      engine_(std::make_unique<TMainParsingEngine>()) {
  HookEngine();
  // Created in the body because it receives this: the generator, map and engine already exist by
  // then.
  config_ = std::make_unique<TSpellConfig>(this);
  dictionaryDir_.Assign({"%AppDir%"});
  defaultMain_.Assign({"American.adm"});
  // Attached after the Assign calls, so the first folder build is the explicit call below and
  // DictionaryDirChanged does not run during construction.
  dictionaryDir_.onChange = [this] {
    RebuildSearchFolders();
    DictionaryDirChanged();
  };
  RebuildSearchFolders();
}

TSpellCheckerBase::~TSpellCheckerBase() {
  // The handler captures this, so it is detached before the teardown starts.
  dictionaryDir_.onChange = nullptr;
  StopCheck(true);
  DropDialogForm();
  // Reset by hand while the dictionaries and lists still exist; as the first private member it
  // would otherwise be destroyed after them, although it was built with a pointer to this object.
  config_.reset();
}

// ---- owned parts ----

void TSpellCheckerBase::HookEngine() {
  // The handlers live in the engine object, so they have to be set again whenever engine_ is
  // replaced.
  engine_->onCharacter = [this](char ch, TControlParser* p, bool& skip) {
    IgnoreRulesAtChar(ch, p, skip);
  };
  engine_->onWord = [this](const std::string& w, TControlParser* p, bool& skip) {
    IgnoreRulesAfterWord(w, p, skip);
  };
}

void TSpellCheckerBase::SetParsingEngine(std::unique_ptr<TMainParsingEngine> engine) {
  if (!engine) return;
  engine_ = std::move(engine);
  HookEngine();
  // Forced, because the options are usually unchanged here and the rebuild, with its
  // notifications, would be skipped.
  UpdateIgnoreRules(true);
}

// The new generator gets its language at the next ChoosePrimaryDictionary, not here.
void TSpellCheckerBase::SetSuggestionsGenerator(std::unique_ptr<TSuggestionsGenerator> generator) {
  if (generator) generator_ = std::move(generator);
}

// No language is set here: PhoneticPass compares the map's language with the primary dictionary's
// before each use.
void TSpellCheckerBase::SetPhoneticsMap(std::unique_ptr<TPhoneticsMap> map) {
  if (map) phonetics_ = std::move(map);
}

void TSpellCheckerBase::AddMainDictionary(std::unique_ptr<TMainDictionary> dictionary) {
  if (dictionary) mains_.push_back(std::move(dictionary));
}

// Unlike the Add methods, this takes nullptr, which empties the slot; the dictionary held before
// is destroyed. The mapping and learning slots work the same way.
void TSpellCheckerBase::SetActiveCustomDictionary(std::unique_ptr<TCustomDictionary> dictionary) {
  activeCustom_ = std::move(dictionary);
}

void TSpellCheckerBase::AddCustomDictionary(std::unique_ptr<TCustomDictionary> dictionary) {
  if (dictionary) customs_.push_back(std::move(dictionary));
}

void TSpellCheckerBase::AddWordCustomDictionary(std::unique_ptr<TCustomDictionary> dictionary) {
  if (dictionary) wordCustoms_.push_back(std::move(dictionary));
}

void TSpellCheckerBase::SetMappingDictionary(std::unique_ptr<TCustomDictionary> dictionary) {
  mapping_ = std::move(dictionary);
}

void TSpellCheckerBase::SetLearningDictionary(std::unique_ptr<TCustomDictionary> dictionary) {
  learning_ = std::move(dictionary);
}

// 0 stands for no main dictionary.
int32_t TSpellCheckerBase::PrimaryLanguage() const {
  return mains_.empty() ? 0 : mains_.front()->Language();
}

bool TSpellCheckerBase::EnglishDictionaryOpen() const {
  return std::any_of(mains_.begin(), mains_.end(),
                     [](const auto& d) { return (d->Language() & 0xFF) == kEnglish; });
}

// ---- options and ignore rules ----

void TSpellCheckerBase::SetOptions(TSpellOptions options) {
  options_ = options;
  UpdateIgnoreRules(false);
}

void TSpellCheckerBase::SetQuoteChars(const std::string& chars) {
  quoteChars_ = chars;
  // Forced, since the characters are not part of the option set and the quoted-line rule receives
  // them when it is constructed.
  UpdateIgnoreRules(true);
}

// Builds the rules from nothing, so a rule added from outside through AddIgnoreRule is lost here
// unless onAddCustomIgnore adds it again.
void TSpellCheckerBase::UpdateIgnoreRules(bool force) {
  // The first application always runs, so that an empty stored set turns the checks off.
  if (optionsEverApplied_ && options_ == appliedOptions_ && !force) return;
  optionsEverApplied_ = true;
  // Recorded before the callbacks below, so a handler that calls UpdateIgnoreRules(false) with the
  // same options returns at once instead of recursing.
  appliedOptions_ = options_;
  ClearIgnoreRules();
  if (HasOption(options_, soInternet)) AddIgnoreRule(std::make_unique<TURLIgnore>());
  if (HasOption(options_, soUpcase)) AddIgnoreRule(std::make_unique<TUppercaseWordIgnore>());
  if (HasOption(options_, soNumbers)) AddIgnoreRule(std::make_unique<TNumbersIgnore>());
  if (HasOption(options_, soHTML)) AddIgnoreRule(std::make_unique<THTMLIgnore>());
  if (HasOption(options_, soQuoted))
    AddIgnoreRule(std::make_unique<TQuotedLineIgnore>(quoteChars_));
  if (HasOption(options_, soAbbreviations)) AddIgnoreRule(std::make_unique<TAbbreviationsIgnore>());
  primaryOnly_ = HasOption(options_, soPrimaryOnly);
  repeated_ = HasOption(options_, soRepeated);
  dualCaps_ = HasOption(options_, soDUalCaps);
  liveSpelling_ = HasOption(options_, soLiveSpelling);
  liveCorrect_ = HasOption(options_, soLiveCorrect);
  // Runs after the built-in rules are in, so custom rules are asked last; listeners are told once
  // the whole set is complete.
  if (onAddCustomIgnore) onAddCustomIgnore(this);
  ignoreRuleListeners.Notify(this);
}

void TSpellCheckerBase::AddIgnoreRule(std::unique_ptr<TParserIgnore> rule) {
  if (!rule) return;
  // The raw pointers must be taken before the move below empties rule. A rule may enter both
  // lists, one or neither.
  if (rule->WantsCharacters()) charRules_.push_back(rule.get());
  if (rule->WantsLines()) lineRules_.push_back(rule.get());
  rules_.push_back(std::move(rule));
}

void TSpellCheckerBase::ClearIgnoreRules() {
  // The two pointer lists go first, because they refer to objects that rules_ owns.
  charRules_.clear();
  lineRules_.clear();
  rules_.clear();
}

void TSpellCheckerBase::IgnoreRulesAtChar(char ch, TControlParser* parser, bool& skip) {
  // The first rule that matches ends the search. skip is only ever raised here, so the caller has
  // to start it as false.
  for (TParserIgnore* rule : charRules_)
    if (rule->SkipAtChar(ch, parser)) {
      skip = true;
      return;
    }
}

void TSpellCheckerBase::IgnoreRulesAfterWord(const std::string& word, TControlParser* parser,
                                             bool& skip) {
  // Asks the character rules as well, not a list of its own.
  for (TParserIgnore* rule : charRules_)
    if (rule->SkipAfterWord(word, parser)) {
      skip = true;
      return;
    }
}

bool TSpellCheckerBase::IgnoreRulesAcceptWord(const std::string& word, TControlParser* parser) {
  return std::any_of(rules_.begin(), rules_.end(),
                     [&](const auto& rule) { return rule->IgnoreWord(word, parser); });
}

bool TSpellCheckerBase::IgnoreRulesAcceptLine(const std::string& line) {
  return std::any_of(lineRules_.begin(), lineRules_.end(),
                     [&](TParserIgnore* rule) { return rule->IgnoreLine(line); });
}

// ---- word tests ----

bool TSpellCheckerBase::InMainDictionaries(const std::string& word) {
  // The first dictionary with the word takes the count, so a word held by two is credited to the
  // earlier one.
  for (auto& d : mains_)
    if (d->ContainsWord(word)) {
      // Read by ChoosePrimaryDictionary. Lookups for suggestion candidates come through here and
      // count too.
      d->IncrementFoundCount();
      return true;
    }
  return false;
}

// True as soon as one dictionary passes the test, the active one being asked first; false when
// there are none.
bool TSpellCheckerBase::AllCustomDictionaries(
    const std::function<bool(TCustomDictionary&)>& test) const {
  if (activeCustom_ && test(*activeCustom_)) return true;
  return std::any_of(customs_.begin(), customs_.end(), [&](const auto& d) { return test(*d); });
}

bool TSpellCheckerBase::InAnyDictionary(const std::string& word) {
  // Main dictionaries come first, so a word that a custom list also holds still raises the found
  // count.
  if (InMainDictionaries(word)) return true;
  if (AllCustomDictionaries([&](TCustomDictionary& d) { return d.IsIgnored(word); })) return true;
  for (auto& d : wordCustoms_)
    if (d->IsIgnored(word)) return true;
  return internalList_.IsIgnored(word);
}

// An entry in the mapping dictionary also excludes its word: what has a prescribed replacement is
// not accepted, even if a main dictionary lists it. The replacement itself is dropped.
bool TSpellCheckerBase::IsWordExcluded(const std::string& word) {
  if (AllCustomDictionaries([&](TCustomDictionary& d) { return d.IsExcluded(word); })) return true;
  std::string mapped;
  return mapping_ && mapping_->GetAutoCorrect(word, mapped);
}

bool TSpellCheckerBase::IsNumber(const std::string& word) {
  size_t i = 0, n = word.size();
  // Moves i past a run of digits and returns its length, which may be 0.
  auto digits = [&] {
    size_t start = i;
    while (i < n && word[i] >= '0' && word[i] <= '9') ++i;
    return i - start;
  };
  if (i < n && (word[i] == '+' || word[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < n && word[i] == LocaleDecimalSeparator()) {
    ++i;
    // Digits on both sides are summed, so with a point as separator ".5" and "5." pass while "."
    // fails.
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < n && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < n && (word[i] == '+' || word[i] == '-')) ++i;
    // An exponent needs digits of its own: "1e" and "1e+" are no numbers, "-3.5e+2" is one.
    if (digits() == 0) return false;
  }
  // Text left over after the number fails it, as in "3rd".
  return i == n;
}

bool TSpellCheckerBase::IsWordCorrect(const std::string& word) {
  // A dictionary hit is final: if the word is excluded, the later tests cannot rescue it.
  if (InAnyDictionary(word)) return !(useExcludeWords && IsWordExcluded(word));
  std::string variant;
  ApplyAllowedCases(word, variant);
  if (InAnyDictionary(variant)) return !(useExcludeWords && IsWordExcluded(variant));
  // CharCount counts characters, so a single accented letter of two bytes passes as well. parser_
  // may be null here when no check is running.
  return (EnglishDictionaryOpen() && IsPossessiveOfKnownWord(word)) || IsNumber(word) ||
         utf8::CharCount(word) == 1 || IgnoreRulesAcceptWord(word, parser_);
}

// The first source with an entry wins, and the double capital repair comes last.
bool TSpellCheckerBase::FindAutoCorrection(const std::string& word, std::string& replacement) {
  if (activeCustom_ && activeCustom_->GetAutoCorrect(word, replacement)) return true;
  if (internalList_.GetAutoCorrect(word, replacement)) return true;
  for (auto& d : customs_)
    if (d->GetAutoCorrect(word, replacement)) return true;
  if (mappingAutoReplace && mapping_ && mapping_->GetAutoCorrect(word, replacement)) return true;
  if (suggestionsAutoReplace && learning_ && learning_->GetAutoCorrect(word, replacement)) {
    // Learned pairs must lead to a correct word, while the sources above are taken as they stand.
    // A rejected one is cleared so it does not reach the caller.
    if (IsWordCorrect(replacement)) return true;
    replacement.clear();
  }
  // "THe" for "The": two capitals, then small letters.
  const std::u32string chars = spellword::Characters(word);
  if (!dualCaps_ || chars.size() <= 2) return false;
  const std::string rest = spellword::Text(chars.substr(2));
  // A digit equals its own upper form, so HasCase is needed as well: "A1b" would otherwise pass
  // the capital test.
  if (wintext::UpperChar(chars[0]) != chars[0] || wintext::UpperChar(chars[1]) != chars[1] ||
      wintext::LowerCase(rest) != rest || !HasCase(chars[0]) || !HasCase(chars[1]))
    return false;
  std::u32string lowered = chars;
  // "THe" becomes "The", which is offered only if IsWordCorrect accepts it.
  lowered[1] = wintext::LowerChar(lowered[1]);
  const std::string r = spellword::Text(lowered);
  if (r == word || !IsWordCorrect(r)) return false;
  replacement = r;
  return true;
}

void TSpellCheckerBase::ApplyAllowedCases(const std::string& word, std::string& result) {
  result = word;
  if (word.empty()) return;
  switch (allowedCases) {
    case cmNone:
      break;
    case cmInitialCaps:
      result = spellword::WithFirstChar(word, wintext::LowerChar);
      break;
    case cmInitialCapsOrUpcase:
      // "PARIS" becomes "paris" and "Paris" becomes "paris", but "McDonald" only loses its first
      // capital and becomes "mcDonald".
      if (wintext::UpperCase(word) == word)
        result = wintext::LowerCase(word);
      else
        result = spellword::WithFirstChar(word, wintext::LowerChar);
      break;
    case cmAnyCase:
      result = wintext::LowerCase(word);
      break;
    case cmCustom:
      // The handler receives the word itself in result and edits it in place; without a handler it
      // stays unchanged.
      if (onCaseModification) onCaseModification(this, result);
      break;
  }
}

bool TSpellCheckerBase::IsPossessiveOfKnownWord(const std::string& word) {
  if (word.size() < 3 || (word.back() != 's' && word.back() != 'S')) return false;
  // For "John's" this is index 4, leaving the stem "John". Stepping by character also handles a
  // typographic apostrophe of several bytes. Index 0 is refused below, as the stem would be empty.
  const size_t apostrophe = utf8::PrevChar(word, word.size() - 1);
  if (apostrophe == 0 || !spellword::IsApostrophe(utf8::CharAt(word, apostrophe))) return false;
  std::string stem = word.substr(0, apostrophe), variant;
  ApplyAllowedCases(stem, variant);
  // ContainsWord is called directly, so these hits do not raise the found count.
  return std::any_of(mains_.begin(), mains_.end(), [&](const auto& d) {
    return (d->Language() & 0xFF) == kEnglish &&
           (d->ContainsWord(variant) || d->ContainsWord(stem));
  });
}

bool TSpellCheckerBase::IsRepeatAfterBlank(const std::string& word, TControlParser* parser) {
  if (!parser || word.empty()) return false;
  int x = 0, y = 0;
  parser->GetPosition(x, y);
  auto back = [&] { return parser->MovePrevious(); };
  bool repeated = true;
  // Expects the parser just behind the word. For "the the" at position 7, four steps back lead to
  // the blank at 3, then the bytes are compared from the end, case included.
  for (size_t i = 0; i <= word.size() && repeated; ++i) repeated = back();
  repeated = repeated && parser->GetChar() == ' ';
  for (size_t i = word.size(); i-- > 0 && repeated;)
    repeated = back() && parser->GetChar() == word[i];
  // The word before must end there: "bathe the" repeats nothing.
  if (repeated && back()) {
    // UTF-8 continuation bytes have the form 10xxxxxx, and a character has at most three of them.
    for (int i = 0; i < 3 && (static_cast<unsigned char>(parser->GetChar()) & 0xC0) == 0x80; ++i)
      if (!back()) break;  // to the start of a character of several bytes
    const std::string_view bytes = parser->GetCharBytes();
    const char32_t before = bytes.empty() ? U'\0' : utf8::CharAt(bytes, 0);
    repeated = !(wintext::IsLetterOrDigit(before) || spellword::IsApostrophe(before));
  }
  // Reached after a failed move or comparison too, so the caller finds its position unchanged.
  parser->SetPosition(x, y, TControlParser::pkCursor);
  return repeated;
}

void TSpellCheckerBase::ChoosePrimaryDictionary() {
  if (mains_.size() > 1) {
    auto best = mains_.begin();
    for (auto it = mains_.begin(); it != mains_.end(); ++it)
      if ((*it)->FoundCount() > (*best)->FoundCount()) best = it;
    // Brings the best to the front and keeps the order of the rest: A, B, C with C best becomes C,
    // A, B. On a tie the earlier one stays ahead.
    std::rotate(mains_.begin(), best, best + 1);
  }
  if (mains_.empty()) return;
  generator_->SetLanguage(mains_.front()->Language());
  engine_->SetFrenchApostrophes((mains_.front()->Language() & 0xFF) == kFrench);
}

// ---- suggestions ----

void TSpellCheckerBase::SuggestionAcceptable(const std::string& word, bool& accept) {
  std::string variant;
  ApplyAllowedCases(word, variant);
  // primaryOnly_ leaves out the custom lists; every main dictionary is still asked, not just the
  // first.
  if (primaryOnly_)
    accept = InMainDictionaries(word) || InMainDictionaries(variant);
  else
    accept = InAnyDictionary(word) || InAnyDictionary(variant);
  if (!accept && EnglishDictionaryOpen()) accept = IsPossessiveOfKnownWord(word);
}

void TSpellCheckerBase::PhoneticPass(const std::string& word, std::vector<std::string>& work) {
  // Needs at least one main dictionary, which BuildSuggestions checks before the call.
  int32_t language = mains_.front()->Language();
  if (phonetics_->Language() != language) {
    phonetics_->SetLanguage(language);
    if (onAdjustPhoneticsMap) onAdjustPhoneticsMap(this);
  }
  mains_.front()->PhoneticSuggest(word, *phonetics_, work);
  // work already holds the generated words, so they count towards the limit too.
  if ((phonetics_->Language() & 0xFF) == kEnglish && work.size() < kFewPhoneticSuggestions) {
    phonetics_->SetLanguage(0);
    if (onAdjustPhoneticsMap) onAdjustPhoneticsMap(this);
    mains_.front()->PhoneticSuggest(word, *phonetics_, work);
  }
}

void TSpellCheckerBase::BuildSuggestions(const std::string& word, int maximum,
                                         TSuggestionList& list) {
  std::string mapped;
  // A mapped word ends the search here, without the generator and without regard to maximum.
  if (mapping_ && mapping_->GetAutoCorrect(word, mapped)) {
    list.push_back({mapped, 0});
    return;
  }
  std::vector<std::string> words;
  generator_->GenerateForCase(
      word, maximum,
      [this](const std::string& candidate) {
        bool accept = false;
        SuggestionAcceptable(candidate, accept);
        return accept;
      },
      words);
  // Marks where the generator's words end: those before it are kept at any distance, the phonetic
  // ones after it must pass Accept.
  const size_t generated = words.size();
  if (phoneticSuggestions && !mains_.empty()) PhoneticPass(word, words);

  TSuggestionList work;
  for (size_t i = 0; i < words.size(); ++i) {
    int score = EditDistance(word, words[i]);
    if (i < generated || phonetics_->Accept(word, score)) work.push_back({words[i], score});
  }
  std::string learned;
  if (learning_ && learning_->GetAutoCorrect(word, learned)) {
    auto it = std::find_if(work.begin(), work.end(),
                           [&](const TSuggestion& s) { return s.word == learned; });
    // A learned replacement gets the best score, or joins the list if it is missing and correct.
    if (it != work.end())
      it->score = 0;
    else if (IsWordCorrect(learned))
      work.insert(work.begin(), {learned, 0});
  }
  // Doubling makes room for a half step: a distance of 2 gives 4, or 3 if the word was learned,
  // which beats its equals but not a distance of 1, which gives at most 2.
  if (learning_)
    for (TSuggestion& s : work) s.score = s.score * 2 - (learning_->IsIgnored(s.word) ? 1 : 0);
  // Sorts by rising score; words of equal score may change places.
  for (size_t i = 0; i < work.size(); ++i)
    for (size_t j = i + 1; j < work.size(); ++j)
      if (work[j].score < work[i].score) std::swap(work[i], work[j]);
  // Cut after sorting, so the best remain. A negative maximum sets no limit.
  if (maximum >= 0 && work.size() > static_cast<size_t>(maximum))
    work.resize(static_cast<size_t>(maximum));
  list = std::move(work);
}

void TSpellCheckerBase::Suggest(const std::string& word, TSuggestionList& list) {
  BuildSuggestions(word, maxSuggestions, list);
}

void TSpellCheckerBase::LearnReplacement(const std::string& word, const std::string& replacement) {
  if (!learning_) return;
  learning_->AddAutoCorrect(word, replacement);
  // The ignore entry marks the word as chosen before, which BuildSuggestions rewards when it
  // scores.
  learning_->AddIgnore(replacement);
}

void TSpellCheckerBase::GetUIString(TSpellLanguageString id, std::string& text) const {
  text = GetLanguageString(id, uiLanguage);
  // The handler gets the built-in text and may change it. The cast is needed because events take a
  // non-const sender.
  if (onGetString) onGetString(const_cast<TSpellCheckerBase*>(this), id, text);
}
