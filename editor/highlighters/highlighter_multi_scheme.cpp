// Schemes of the multi-language highlighter and the check of their expressions.
#include "editor/highlighters/highlighter_multi.h"

#include "editor/control/strconst.h"
#include "platform/text/wintext.h"

namespace {

constexpr int kDefaultSchemeLimit = 8;
constexpr size_t kCompileErrorPrefix = 15;  // "TPattern(comp):"

}  // namespace

// Compiles into a pattern that is thrown away, so only the error matters. Errors numbered 1000 and
// above pass on unchanged; lower ones are raised again with the expression and position in the
// text. The prefix length is capped because substr throws when it starts beyond the end.
void CheckRegularExpression(std::string_view expression) {
  TPattern pattern;
  pattern.SetExpression(expression);
  try {
    pattern.Compile();
  } catch (const EPattern& e) {
    if (e.ErrorNumber() >= 1000) throw;
    const std::string text = TPattern::GetErrorText(e.ErrorNumber());
    throw EPattern(e.ErrorNumber(), e.ErrorPosition(),
                   "\"" + std::string(expression) + "\" is not a valid Regular Expression.\r" +
                       "Error (pos " + std::to_string(e.ErrorPosition()) +
                       "): " + text.substr(std::min(kCompileErrorPrefix, text.size())));
  }
}

TScheme::TScheme(TSchemes& collection)
    : collection_(collection),
      markerAttri_(std::make_unique<TCodeHighlighterAttributes>(kAttrMarker)) {
  markerAttri_->SetBackground(clYellow);
  markerAttri_->SetStyle(fsBold);
  // Saved after colour and style are set, so that yellow and bold are the defaults. OnChange comes
  // last, since these first settings must not notify the owner about a scheme still being built.
  markerAttri_->SaveDefaults();
  markerAttri_->OnChange = [this](TCodeHighlighterAttributes*) {
    collection_.Owner().NotifyAttributeChange();
  };
}

TScheme::~TScheme() {
  TCodeCustomHighlighter* held = highlighter_;
  // Cleared before unhooking, so that Holds cannot find the highlighter through this scheme.
  highlighter_ = nullptr;
  collection_.Owner().UnhookHighlighter(held);
}

int TScheme::Index() const { return collection_.IndexOf(*this); }

void TScheme::Changed() { collection_.Update(this); }

void TScheme::DropPatterns() {
  startPattern_.reset();
  endPattern_.reset();
}

std::string TScheme::ConvertExpr(std::string_view expression) const {
  return caseSensitive_ ? std::string(expression) : wintext::UpperCase(expression);
}

void TScheme::SetCaseSensitive(bool value) {
  if (value == caseSensitive_) return;
  caseSensitive_ = value;
  // Case sensitivity is compiled into the patterns, so both are dropped and rebuilt at the next
  // search.
  DropPatterns();
  Changed();
}

void TScheme::SetStartExpr(std::string_view expression) {
  SetExpression(startExpr_, startPattern_, expression);
}

void TScheme::SetEndExpr(std::string_view expression) {
  SetExpression(endExpr_, endPattern_, expression);
}

void TScheme::SetExpression(std::string& stored, std::unique_ptr<TPattern>& pattern,
                            std::string_view expression) {
  if (expression == stored) return;
  // The check precedes every change, so a faulty expression leaves the old one in force. An empty
  // expression skips it and takes the scheme out of TakesPart.
  if (!expression.empty()) CheckRegularExpression(expression);
  // Has to be worked out before stored is overwritten. With letter case disregarded, going from
  // "begin" to "BEGIN" stores the new text and drops the pattern but does not notify the owner.
  const bool structural = ConvertExpr(stored) != ConvertExpr(expression);
  stored = expression;
  pattern.reset();
  if (structural) Changed();
}

void TScheme::SetHighlighter(TCodeCustomHighlighter* highlighter) {
  if (highlighter == highlighter_) return;
  TCodeMultiHighlighter& owner = collection_.Owner();
  TCodeCustomHighlighter* old = highlighter_;
  highlighter_ = highlighter;
  owner.UnhookHighlighter(old);
  owner.HookHighlighter(highlighter);
  // SelectRangeProc notifies by itself when the packing changes; Changed covers the other case, so
  // this step notifies the owner once.
  if (!owner.SelectRangeProc()) Changed();
}

bool TScheme::TakesPart() const {
  return !startExpr_.empty() && !endExpr_.empty() && highlighter_ &&
         highlighter_ != &collection_.Owner() && highlighter_->Enabled();
}

bool TScheme::Find(std::unique_ptr<TPattern>& pattern, const std::string& expression,
                   std::string_view text, int& position, int& length) {
  if (!pattern) {
    // Kept in a local until it is compiled: if Compile throws, pattern stays empty and the next
    // search tries again.
    auto compiled = std::make_unique<TPattern>();
    compiled->SetExpression(expression);
    compiled->SetModifierFlag(1, !caseSensitive_);
    compiled->Compile();
    pattern = std::move(compiled);
  }
  if (!pattern->Exec(text)) return false;
  // Group 0 is the whole match. Its 1-based start becomes an offset within text, to which
  // FindMarkers adds the part of the line already cut off.
  position = pattern->GetGroupStart(0) - 1;
  length = pattern->GetGroupLength(0);
  return true;
}

bool TScheme::FindStart(std::string_view text, int& position, int& length) {
  return Find(startPattern_, startExpr_, text, position, length);
}

bool TScheme::FindEnd(std::string_view text, int& position, int& length) {
  return Find(endPattern_, endExpr_, text, position, length);
}

TScheme& TSchemes::Add() {
  if (owner_.RangePacking() == TCodeMultiHighlighter::rpDefault && Count() >= kDefaultSchemeLimit)
    throw ERangePacking(
        "A CodeMultiHighlighter holds at most 8 schemes in its default range "
        "packing.");
  items_.push_back(std::make_unique<TScheme>(*this));
  Update(nullptr);
  // The reference survives later additions, because the list holds pointers to separately
  // allocated schemes; it ends when the scheme is deleted or the list cleared.
  return *items_.back();
}

void TSchemes::Delete(int index) {
  // Out of the list before it goes, so that it unhooks from a consistent collection.
  std::unique_ptr<TScheme> item = std::move(items_.at(static_cast<size_t>(index)));
  items_.erase(items_.begin() + index);
  item.reset();
  // The deleted scheme may have held the only nested highlighter, so the packing is chosen again.
  owner_.SelectRangeProc();
  Update(nullptr);
}

void TSchemes::DestroyAll() {
  // The schemes die with this local vector, when items_ is already empty, so that Holds, called
  // through their destructors, does not walk over schemes being destroyed.
  std::vector<std::unique_ptr<TScheme>> items = std::move(items_);
  items_.clear();
}

void TSchemes::Clear() {
  DestroyAll();
  owner_.SelectRangeProc();
  Update(nullptr);
}

int TSchemes::IndexOf(const TScheme& scheme) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == &scheme) return static_cast<int>(i);
  return -1;
}

void TSchemes::Update(TScheme*) { owner_.NotifyAttributeChange(); }
