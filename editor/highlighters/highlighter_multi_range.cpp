// The range packings and the registry persistence of the multi-language highlighter.
#include <string>

#include "editor/highlighters/highlighter_multi.h"

namespace {

constexpr int kDefaultSchemeBits = 3;
constexpr int kDefaultBlockBits = 4;
constexpr int kDefaultMaxScheme = 7;
constexpr TRangeState kDefaultMaxBlockRange = 15;
constexpr int kNestedSchemeBits = 4;
// The scheme is stored plus 2, so index 13 gives 15, the most that 4 bits hold.
constexpr int kNestedMaxScheme = 13;
// 28 bits, which together with the 4 scheme bits make 32.
constexpr TRangeState kNestedMaxRange = 0x0FFFFFFF;
constexpr TRangeState kNestedMaxPlainRange = 255;

[[noreturn]] void RangeTooBig(const std::string& what) {
  throw ERangePacking("A CodeMultiHighlighter cannot pack " + what + ".");
}

}  // namespace

TRangeState TCodeMultiHighlighter::GetRange() const {
  switch (packing_) {
    case rpNested: return PackNested();
    case rpCustom: {
      // SelectRangeProc chooses rpCustom only while an event is set, so the call needs no check.
      // An event that leaves the range alone reports 0.
      TRangeState range = 0;
      onCustomRange_(const_cast<TCodeMultiHighlighter*>(this), TRangeOperation::roGet, range);
      return range;
    }
    default: return PackDefault();
  }
}

void TCodeMultiHighlighter::SetRange(TRangeState value) {
  switch (packing_) {
    case rpNested: UnpackNested(value); break;
    case rpCustom:
      onCustomRange_(this, TRangeOperation::roSet, value);
      // The event cannot reach savedDefaultRange_, which ScanNextToken gives back after a block,
      // so it is read from the default highlighter as the event left it.
      savedDefaultRange_ = default_ ? default_->GetRange() : 0;
      break;
    default: UnpackDefault(value);
  }
}

// Scheme highlighters are left alone here; EnterMarker resets the one whose block opens.
void TCodeMultiHighlighter::ResetRange() {
  currentScheme_ = -1;
  savedDefaultRange_ = 0;
  if (!default_) return;
  default_->ResetRange();
  savedDefaultRange_ = default_->GetRange();
}

// The scheme is stored plus 1, so 0 means outside a block, and then there is no block field.
// Scheme 1 with block range 5 and default range 3 gives (3 << 4) | 5 = 53, then (53 << 3) | 2 =
// 426. Outside a block, default range 3 gives 24.
TRangeState TCodeMultiHighlighter::PackDefault() const {
  TRangeState range = default_ ? default_->GetRange() : 0;
  if (currentScheme_ >= 0) {
    if (currentScheme_ > kDefaultMaxScheme)
      RangeTooBig("scheme " + std::to_string(currentScheme_ + 1) + " of " +
                  std::to_string(schemes_.Count()) + " in its default range (8 at most)");
    const TCodeCustomHighlighter* block = InCharge();
    const TRangeState blockRange = block ? block->GetRange() : 0;
    if (blockRange < 0 || blockRange > kDefaultMaxBlockRange)
      RangeTooBig("the range " + std::to_string(blockRange) + " of the highlighter of scheme " +
                  std::to_string(currentScheme_ + 1) + " (0 to 15)");
    range = (range << kDefaultBlockBits) | blockRange;
  }
  return (range << kDefaultSchemeBits) | (currentScheme_ + 1);
}

// Takes the fields off from the low end: 426 gives 2, so scheme 1; the remaining 53 gives block
// range 5 and default range 3. The block bits are removed only when a scheme is named, since
// PackDefault writes them only then.
void TCodeMultiHighlighter::UnpackDefault(TRangeState value) {
  currentScheme_ = static_cast<int>(value & 7) - 1;
  value >>= kDefaultSchemeBits;
  if (currentScheme_ >= 0) {
    if (TCodeCustomHighlighter* block = InCharge()) block->SetRange(value & 15);
    value >>= kDefaultBlockBits;
  }
  savedDefaultRange_ = value;
  if (default_) default_->SetRange(value);
}

// Holds the range of the highlighter in charge alone. Scheme 0 with range 9 gives 2 | (9 << 4) =
// 146. Outside a block the low bits are 1, so a packed value is never 0.
TRangeState TCodeMultiHighlighter::PackNested() const {
  if (currentScheme_ > kNestedMaxScheme)
    RangeTooBig("scheme " + std::to_string(currentScheme_ + 1) + " in its nested range (14 at " +
                "most)");
  const TCodeCustomHighlighter* h = InCharge();
  const TRangeState range = h ? h->GetRange() : 0;
  const TRangeState limit =
      dynamic_cast<const TCodeMultiHighlighter*>(h) ? kNestedMaxRange : kNestedMaxPlainRange;
  if (range < 0 || range > limit)
    RangeTooBig("the range " + std::to_string(range) + " in its nested range");
  return (currentScheme_ + 2) | (range << kNestedSchemeBits);
}

void TCodeMultiHighlighter::UnpackNested(TRangeState value) {
  // 0 is no packed state; it leaves the scheme and the ranges as they are.
  if (value == 0) return;
  // Low bits of 0 below a non-zero range would give -2, which is raised to -1, the default
  // highlighter.
  currentScheme_ = std::max(-1, static_cast<int>(value & 15) - 2);
  if (TCodeCustomHighlighter* h = InCharge()) h->SetRange(value >> kNestedSchemeBits);
}

bool TCodeMultiHighlighter::LoadFromRegistry(RegRoot root, std::string_view key) {
  return Persist(root, key, false);
}

bool TCodeMultiHighlighter::SaveToRegistry(RegRoot root, std::string_view key) {
  return Persist(root, key, true);
}

bool TCodeMultiHighlighter::Persist(RegRoot root, std::string_view key, bool save) {
  auto persist = [&](TCodeCustomHighlighter* h, const std::string& at) {
    // A null highlighter counts as a failure, so a missing default highlighter is enough to make
    // the whole result false.
    return h && h != this && (save ? h->SaveToRegistry(root, at) : h->LoadFromRegistry(root, at));
  };
  const std::string base(key);
  bool all = persist(default_, base + "\\DefaultHighlighter");
  for (int i = 0; i < schemes_.Count(); ++i) {
    TScheme& scheme = schemes_[i];
    if (scheme.SchemeName().empty()) {
      all = false;
      continue;
    }
    const std::string schemeKey = base + "\\" + scheme.SchemeName();
    {
      // This key object is gone before the scheme's highlighter loads or saves itself under the
      // same key.
      TRegistry registry(root);
      TCodeHighlighterAttributes& marker = scheme.MarkerAttri();
      // The current part stands before all in the conjunction; the other way round, one failure
      // would short-circuit the later parts and leave them unloaded or unsaved.
      all = (save ? registry.OpenKey(schemeKey, true) && marker.SaveToRegistry(registry)
                  : registry.OpenKeyReadOnly(schemeKey) && marker.LoadFromRegistry(registry)) &&
            all;
    }
    all = persist(scheme.Highlighter(), schemeKey) && all;
  }
  return all;
}
