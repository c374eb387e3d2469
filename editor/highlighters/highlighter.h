#pragma once
// The contract between the editor and a syntax highlighter: token styles (attributes) and the
// base class of every language highlighter. The editor hands the highlighter one line at a time,
// with the range state reached at the end of the line before, and reads back tokens until the
// line ends.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>

#include "editor/buffer/lines.h"
#include "editor/buffer/types.h"
#include "editor/control/methodchain.h"
#include "editor/render/colors.h"
#include "editor/render/fontstyles.h"
#include "platform/settings/registry.h"

// One token style. clNone as a colour means "none of its own": the editor uses its own colours.
class TCodeHighlighterAttributes {
 public:
  explicit TCodeHighlighterAttributes(std::string name) : name_(std::move(name)) {}
  virtual ~TCodeHighlighterAttributes() = default;

  const std::string& Name() const { return name_; }
  TColor Background() const { return background_; }
  TColor Foreground() const { return foreground_; }
  TFontStyles Style() const { return style_; }
  // Each fires OnChange only when the value changes.
  void SetBackground(TColor value);
  void SetForeground(TColor value);
  void SetStyle(TFontStyles value);
  // 1 bold, 2 italic, 4 underline, 8 strike-out; only the low 4 bits count.
  int GetStyleBits() const { return style_; }
  void SetStyleBits(int bits) { SetStyle(static_cast<TFontStyles>(bits & kAllFontStyles)); }

  // Copies the name, colours and style.
  void Assign(const TCodeHighlighterAttributes& source);
  // Copies colours and style; fires OnChange once when any of them changed.
  void AssignColorAndStyle(const TCodeHighlighterAttributes& source);

  // Records the current values as the defaults; a value is stored only when it differs.
  void SaveDefaults();
  bool IsBackgroundStored() const { return background_ != defaultBackground_; }
  bool IsForegroundStored() const { return foreground_ != defaultForeground_; }
  bool IsStyleStored() const { return style_ != defaultStyle_; }

  // The subkey named like the attribute below the registry's open key: load reads the values
  // "Background", "Foreground" and "Style" that exist, save writes all three. The registry's
  // key is open again afterwards. False when the subkey does not open.
  bool LoadFromRegistry(TRegistry& registry);
  bool SaveToRegistry(TRegistry& registry);
  // Imports a colour scheme of a development environment: the old layout is one string value
  // name under key, the new one the subkey key\name. False, changing nothing, when the scheme
  // is missing, incomplete or unreadable.
  bool LoadIdeColors(RegRoot root, std::string_view key, std::string_view name, bool oldLayout);

  std::function<void(TCodeHighlighterAttributes* sender)> OnChange;

 protected:
  virtual void Changed();

 private:
  std::string name_;
  TColor background_ = clNone;
  TColor foreground_ = clNone;
  TFontStyles style_ = 0;
  TColor defaultBackground_ = 0;
  TColor defaultForeground_ = 0;
  TFontStyles defaultStyle_ = 0;
};

// Two attributes of one highlighter with the same name (letter case disregarded).
class EDuplicateAttribute : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Roles of GetRoleAttribute.
inline constexpr int kRoleComment = 0;
inline constexpr int kRoleIdentifier = 1;
inline constexpr int kRoleKeyword = 2;
inline constexpr int kRoleString = 3;
inline constexpr int kRoleWhitespace = 4;
inline constexpr int kRoleSymbol = 5;

// The word-break characters a highlighter starts with; also the editor's without a highlighter.
TCharSet DefaultWordBreakChars();

class TCodeCustomHighlighter : public QObject {
  Q_OBJECT

 public:
  explicit TCodeCustomHighlighter(QObject* owner = nullptr);
  ~TCodeCustomHighlighter() override;

  // Attributes in name order (letter case disregarded); nullptr outside 0..count-1.
  virtual int GetAttributeCount() const { return static_cast<int>(attributes_.size()); }
  virtual TCodeHighlighterAttributes* GetAttribute(int index) const;
  // The attribute of a role (kRole*), nullptr when the language has none.
  virtual TCodeHighlighterAttributes* GetRoleAttribute(int role) const = 0;
  // Takes the attribute; a name already present raises EDuplicateAttribute.
  TCodeHighlighterAttributes* AddAttribute(std::unique_ptr<TCodeHighlighterAttributes> attribute);
  // Binds every attribute's change to NotifyAttributeChange and records its defaults.
  void SetAttributesOnChange();

  // The editor paints with the highlighter only while it is enabled.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  const TCharSet& WordBreakChars() const { return wordBreakChars_; }
  virtual void SetWordBreakChars(const TCharSet& chars) { wordBreakChars_ = chars; }
  // Every byte above the space in the base class.
  virtual TCharSet GetIdentifierChars() const;
  virtual std::string GetDefaultFilter() const { return defaultFilter_; }
  virtual void SetDefaultFilter(std::string_view filter) { defaultFilter_ = filter; }
  virtual std::string GetSampleSource() const { return {}; }
  virtual void SetSampleSource(std::string_view) {}
  // Stored only when it differs from the language's own filter.
  virtual bool IsDefaultFilterStored() const { return !defaultFilter_.empty(); }
  // The language name and capabilities of the class; each language hides these two.
  static std::string ClassLanguageName() { return "<Unknown>"; }
  static int ClassCapabilities() { return 2; }
  virtual std::string GetLanguageName() const { return ClassLanguageName(); }
  // Predefined colour sets: none in the base class.
  virtual void ListUserSettings(std::vector<std::string>& list) const { list.clear(); }
  virtual bool ApplyUserSettings(int) { return false; }
  // Attribute colours under key of the root (see TCodeHighlighterAttributes). False when the
  // key or any attribute's subkey does not open; the others are still read or written.
  virtual bool LoadFromRegistry(RegRoot root, std::string_view key);
  virtual bool SaveToRegistry(RegRoot root, std::string_view key);

  // Scanning. BeginLine keeps the pointer to the caller's zero-terminated line, which must stay
  // alive and unchanged until the caller is done with the line, and scans its first token.
  virtual void BeginLine(const char* line, int lineIndex) = 0;
  virtual void ScanNextToken() = 0;
  virtual bool AtLineEnd() const = 0;
  virtual std::string_view GetTokenText() const = 0;
  // 0-based offset of the current token in the line.
  virtual int GetTokenStart() const = 0;
  // nullptr for a token without a style.
  virtual TCodeHighlighterAttributes* GetTokenStyle() const = 0;
  virtual int GetTokenKindCode() const = 0;
  virtual TRangeState GetRange() const { return 0; }
  virtual void SetRange(TRangeState) {}
  virtual void ResetRange() {}
  virtual bool IsKeyword(std::string_view) const { return false; }
  void ScanToLineEnd();

  // Listeners of attribute changes. They receive nullptr as sender: the styles changed and the
  // text is to be repainted (a new highlighter, which also needs a re-scan, is told otherwise).
  void HookAttributeChange(const TNotifyMethod& method) { attributeChain_.Add(method); }
  void UnhookAttributeChange(const TNotifyMethod& method) { attributeChain_.Remove(method); }
  void NotifyAttributeChange() { attributeChain_.Notify(); }

  // Attributes by name (case-sensitive), sample source for the same class, word-break
  // characters, filter and Enabled.
  virtual void Assign(const TCodeCustomHighlighter& source);

 signals:
  // Emitted first thing in the destructor, while the highlighter is still whole.
  void Freeing(TCodeCustomHighlighter* highlighter);

 private:
  std::vector<std::unique_ptr<TCodeHighlighterAttributes>> attributes_;  // in name order
  TCodeNotifyEventChain attributeChain_;
  bool enabled_ = true;
  TCharSet wordBreakChars_;
  std::string defaultFilter_;
};
