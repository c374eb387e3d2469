/*
 * Keeps a highlighter's token styles and passes their changes on to its listeners. Setters and
 * AssignColorAndStyle end in Changed, which calls OnChange; SetAttributesOnChange points that at
 * NotifyAttributeChange, which runs the listener chain. It binds only the attributes present at
 * the time, so they have to be added first. AddAttribute keeps the list sorted by name, and its
 * search for a place relies on that order.
 */
#include "editor/highlighters/highlighter.h"

#include <algorithm>

#include "platform/text/wintext.h"

void TCodeHighlighterAttributes::SetBackground(TColor value) {
  if (background_ == value) return;
  background_ = value;
  Changed();
}

void TCodeHighlighterAttributes::SetForeground(TColor value) {
  if (foreground_ == value) return;
  foreground_ = value;
  Changed();
}

void TCodeHighlighterAttributes::SetStyle(TFontStyles value) {
  if (style_ == value) return;
  style_ = value;
  Changed();
}

void TCodeHighlighterAttributes::Assign(const TCodeHighlighterAttributes& source) {
  name_ = source.name_;
  AssignColorAndStyle(source);
}

void TCodeHighlighterAttributes::AssignColorAndStyle(const TCodeHighlighterAttributes& source) {
  // Compared before the fields are overwritten, and reported after all three are copied, so a
  // listener sees the complete new style. A different name alone, copied by Assign, reports
  // nothing.
  bool changed = background_ != source.background_ || foreground_ != source.foreground_ ||
                 style_ != source.style_;
  background_ = source.background_;
  foreground_ = source.foreground_;
  style_ = source.style_;
  if (changed) Changed();
}

void TCodeHighlighterAttributes::SaveDefaults() {
  defaultBackground_ = background_;
  defaultForeground_ = foreground_;
  defaultStyle_ = style_;
}

// Until OnChange is set, changes stay silent.
void TCodeHighlighterAttributes::Changed() {
  if (OnChange) OnChange(this);
}

TCharSet DefaultWordBreakChars() {
  TCharSet set;
  for (unsigned char c : std::string_view("!\"'()*+,-./:;=?[\\]^{|}")) set.set(c);
  return set;
}

TCodeCustomHighlighter::TCodeCustomHighlighter(QObject* owner)
    : QObject(owner), attributeChain_(nullptr), wordBreakChars_(DefaultWordBreakChars()) {}

TCodeCustomHighlighter::~TCodeCustomHighlighter() { emit Freeing(this); }

TCodeHighlighterAttributes* TCodeCustomHighlighter::GetAttribute(int index) const {
  if (index < 0 || index >= static_cast<int>(attributes_.size())) return nullptr;
  return attributes_[static_cast<size_t>(index)].get();
}

TCodeHighlighterAttributes* TCodeCustomHighlighter::AddAttribute(
    std::unique_ptr<TCodeHighlighterAttributes> attribute) {
  auto at = std::lower_bound(attributes_.begin(), attributes_.end(), attribute->Name(),
                             [](const auto& a, const std::string& name) {
                               return wintext::CompareText(a->Name(), name) < 0;
                             });
  // The search stops at the first name not below the new one, so a duplicate can only be here.
  // With "Comment" and "String" present, "Key" goes in at index 1. The throw comes before the
  // insertion and leaves the list as it was.
  if (at != attributes_.end() && wintext::SameText((*at)->Name(), attribute->Name()))
    throw EDuplicateAttribute("String list does not allow duplicates");
  return attributes_.insert(at, std::move(attribute))->get();
}

void TCodeCustomHighlighter::SetAttributesOnChange() {
  for (auto& attribute : attributes_) {
    attribute->OnChange = [this](TCodeHighlighterAttributes*) { NotifyAttributeChange(); };
    attribute->SaveDefaults();
  }
}

void TCodeCustomHighlighter::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  NotifyAttributeChange();
}

TCharSet TCodeCustomHighlighter::GetIdentifierChars() const {
  TCharSet set;
  for (int c = 33; c < 256; ++c) set.set(static_cast<size_t>(c));
  return set;
}

void TCodeCustomHighlighter::ScanToLineEnd() {
  while (!AtLineEnd()) ScanNextToken();
}

void TCodeCustomHighlighter::Assign(const TCodeCustomHighlighter& source) {
  // Only an exact name match is copied, so the name Assign copies is the same one and the sorted
  // order holds. Attributes without a counterpart keep their values.
  for (auto& own : attributes_) {
    for (int i = 0; i < source.GetAttributeCount(); ++i) {
      TCodeHighlighterAttributes* theirs = source.GetAttribute(i);
      if (theirs->Name() == own->Name()) {
        own->Assign(*theirs);
        break;
      }
    }
  }
  // A source of a class derived from this one passes too.
  if (source.metaObject()->inherits(metaObject())) SetSampleSource(source.GetSampleSource());
  SetWordBreakChars(source.WordBreakChars());
  SetDefaultFilter(source.GetDefaultFilter());
  SetEnabled(source.Enabled());
}
