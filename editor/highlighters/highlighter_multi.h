#pragma once
// A highlighter for text with embedded blocks of other languages: a default highlighter colours
// the text outside the blocks; each scheme names a start and an end expression and the
// highlighter of the text between them. The start and end texts (markers) are tokens of their
// own in the scheme's marker style. The range packs the multi-language state with the states of
// the highlighters it holds.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/highlighters/highlighter.h"
#include "editor/search/pattern.h"

class TCodeMultiHighlighter;
class TSchemes;

// A range that the packing in use cannot hold, or a scheme more than it can tell apart.
class ERangePacking : public std::length_error {
 public:
  using std::length_error::length_error;
};

// Called for each marker found, before it is recorded; an emptied marker is dropped.
using TOnCheckMarker = std::function<void(QObject* sender, int& startPos, int& markerLen,
                                          std::string& markerText, int line)>;

class TScheme {
 public:
  explicit TScheme(TSchemes& collection);
  ~TScheme();
  TScheme(const TScheme&) = delete;
  TScheme& operator=(const TScheme&) = delete;

  int Index() const;
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool value);
  const std::string& StartExpr() const { return startExpr_; }
  // A non-empty expression that does not compile raises EPattern and changes nothing.
  void SetStartExpr(std::string_view expression);
  const std::string& EndExpr() const { return endExpr_; }
  void SetEndExpr(std::string_view expression);
  TCodeCustomHighlighter* Highlighter() const { return highlighter_; }
  void SetHighlighter(TCodeCustomHighlighter* highlighter);
  TCodeHighlighterAttributes& MarkerAttri() const { return *markerAttri_; }
  void SetMarkerAttri(const TCodeHighlighterAttributes& source) { markerAttri_->Assign(source); }
  // The display name in the collection and the name of the scheme's registry key.
  const std::string& SchemeName() const { return schemeName_; }
  void SetSchemeName(std::string_view name) { schemeName_ = name; }
  std::string GetDisplayName() const { return schemeName_.empty() ? "TScheme" : schemeName_; }

  // Both expressions set and an enabled highlighter other than the owner.
  bool TakesPart() const;
  // The 0-based position and length of the first match in text; false when there is none. The
  // compiled expressions are kept until the scheme changes.
  bool FindStart(std::string_view text, int& position, int& length);
  bool FindEnd(std::string_view text, int& position, int& length);

  TOnCheckMarker OnCheckStartMarker;
  TOnCheckMarker OnCheckEndMarker;

 private:
  bool Find(std::unique_ptr<TPattern>& pattern, const std::string& expression,
            std::string_view text, int& position, int& length);
  void SetExpression(std::string& stored, std::unique_ptr<TPattern>& pattern,
                     std::string_view expression);
  void DropPatterns();
  std::string ConvertExpr(std::string_view expression) const;
  void Changed();

  TSchemes& collection_;
  bool caseSensitive_ = true;
  std::string startExpr_;
  std::string endExpr_;
  TCodeCustomHighlighter* highlighter_ = nullptr;
  std::unique_ptr<TCodeHighlighterAttributes> markerAttri_;
  std::string schemeName_;
  std::unique_ptr<TPattern> startPattern_;
  std::unique_ptr<TPattern> endPattern_;
};

// The ordered schemes of a multi-language highlighter; every change reaches its owner.
class TSchemes {
 public:
  explicit TSchemes(TCodeMultiHighlighter& owner) : owner_(owner) {}
  int Count() const { return static_cast<int>(items_.size()); }
  TScheme& operator[](int index) const { return *items_.at(static_cast<size_t>(index)); }
  // A ninth scheme raises ERangePacking while the default packing is in use.
  TScheme& Add();
  void Delete(int index);
  void Clear();
  int IndexOf(const TScheme& scheme) const;
  TCodeMultiHighlighter& Owner() const { return owner_; }
  // A change of the item (nullptr: of the whole collection).
  void Update(TScheme* item);

 private:
  friend class TCodeMultiHighlighter;
  // Without notifying the owner.
  void DestroyAll();

  TCodeMultiHighlighter& owner_;
  std::vector<std::unique_ptr<TScheme>> items_;
};

struct TMarker {
  int scheme;
  int startPos;  // 1-based column
  int markerLen;
  bool open;  // a start marker
  std::string text;
};

enum class TRangeOperation { roGet, roSet };
using TCustomRangeEvent = std::function<void(TCodeMultiHighlighter* sender,
                                             TRangeOperation operation, TRangeState& range)>;

// Compiles the expression; a compile error raises EPattern with the message
// "\"<expression>\" is not a valid Regular Expression.\rError (pos <n>): <error>".
void CheckRegularExpression(std::string_view expression);

class TCodeMultiHighlighter : public TCodeCustomHighlighter {
 public:
  // Default: scheme in bits 0-2, a scheme highlighter's range in bits 3-6, the default
  // highlighter's range above. Nested (a scheme highlighter is itself a multi-language one):
  // scheme in bits 0-3, the range of the highlighter in charge above. Custom: OnCustomRange.
  enum TRangePacking { rpDefault, rpNested, rpCustom };

  explicit TCodeMultiHighlighter(QObject* owner = nullptr);
  ~TCodeMultiHighlighter() override;

  TSchemes& Schemes() { return schemes_; }
  const TSchemes& Schemes() const { return schemes_; }
  TCodeCustomHighlighter* DefaultHighlighter() const { return default_; }
  // The highlighter itself raises std::invalid_argument.
  void SetDefaultHighlighter(TCodeCustomHighlighter* highlighter);
  const std::string& DefaultLanguageName() const { return defaultLanguageName_; }
  void SetDefaultLanguageName(std::string_view name) { defaultLanguageName_ = name; }
  void SetOnCustomRange(TCustomRangeEvent event);
  TRangePacking RangePacking() const { return packing_; }
  const std::vector<TMarker>& Markers() const { return markers_; }

  static std::string ClassLanguageName();
  std::string GetLanguageName() const override { return ClassLanguageName(); }
  std::string GetSampleSource() const override { return sampleText_; }
  void SetSampleSource(std::string_view text) override { sampleText_ = text; }
  // The schemes' marker styles, then the default highlighter's, then each scheme highlighter's.
  int GetAttributeCount() const override;
  TCodeHighlighterAttributes* GetAttribute(int index) const override;
  // Those of the highlighter in charge.
  TCodeHighlighterAttributes* GetRoleAttribute(int role) const override;
  TCharSet GetIdentifierChars() const override;

  // The default highlighter under key\DefaultHighlighter; each scheme's marker style and
  // highlighter under key\<SchemeName>. True only when every part succeeded.
  bool LoadFromRegistry(RegRoot root, std::string_view key) override;
  bool SaveToRegistry(RegRoot root, std::string_view key) override;

  void BeginLine(const char* line, int lineIndex) override;
  void ScanNextToken() override;
  bool AtLineEnd() const override { return atEnd_; }
  std::string_view GetTokenText() const override {
    return std::string_view(line_ + tokenStart_, static_cast<size_t>(tokenEnd_ - tokenStart_));
  }
  int GetTokenStart() const override { return tokenStart_; }
  TCodeHighlighterAttributes* GetTokenStyle() const override;
  int GetTokenKindCode() const override;
  // Raise ERangePacking when a state does not fit the packing in use.
  TRangeState GetRange() const override;
  void SetRange(TRangeState value) override;
  void ResetRange() override;

 private:
  friend class TScheme;
  friend class TSchemes;

  void HookHighlighter(TCodeCustomHighlighter* highlighter);
  void UnhookHighlighter(TCodeCustomHighlighter* highlighter);
  bool Holds(const TCodeCustomHighlighter* highlighter) const;
  void HighlighterFreeing(TCodeCustomHighlighter* highlighter);
  void HeldHighlighterChanged(QObject*) { NotifyAttributeChange(); }
  // Chooses the packing; true when it changed (the change was then notified).
  bool SelectRangeProc();

  // The highlighter of a scheme or (-1) of the default; nullptr when it cannot scan.
  TCodeCustomHighlighter* HighlighterOf(int scheme) const;
  TCodeCustomHighlighter* InCharge() const { return HighlighterOf(currentScheme_); }
  void FindMarkers();
  void AddMarker(int scheme, int column, int length, std::string text, bool open);
  void EnterMarker();
  void StartSegment();
  void TakeSegmentToken();
  void EndLine();

  bool Persist(RegRoot root, std::string_view key, bool save);
  TRangeState PackDefault() const;
  void UnpackDefault(TRangeState value);
  TRangeState PackNested() const;
  void UnpackNested(TRangeState value);

  TSchemes schemes_;
  TCodeCustomHighlighter* default_ = nullptr;
  std::string defaultLanguageName_;
  std::string sampleText_;
  TCustomRangeEvent onCustomRange_;
  TRangePacking packing_ = rpDefault;

  int currentScheme_ = -1;
  TRangeState savedDefaultRange_ = 0;
  const char* line_ = "";
  int lineLength_ = 0;
  int lineIndex_ = 0;
  std::vector<TMarker> markers_;
  size_t nextMarker_ = 0;
  bool markerToken_ = false;  // the current token is markers_[nextMarker_ - 1]
  TCodeCustomHighlighter* tokenHighlighter_ = nullptr;  // of the current token; nullptr: none
  int segmentStart_ = 0;
  int segmentEnd_ = 0;
  std::string segment_;
  int tokenStart_ = 0;
  int tokenEnd_ = 0;
  bool atEnd_ = true;
};
