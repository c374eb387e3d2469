/*
 * Cuts each line at the start and end texts of embedded blocks and lets other highlighters scan
 * the pieces. BeginLine first collects the line's markers; ScanNextToken then moves between marker
 * tokens and the tokens of the highlighter in charge, whose offsets are shifted from the piece to
 * the line. currentScheme_ names the open block, or -1 outside one, and outlasts the line, so the
 * range has to be set or reset before a line is begun out of sequence. Held highlighters are not
 * owned: hooks pass on their attribute changes, and their Freeing signal clears the references to
 * them.
 */
#include "editor/highlighters/highlighter_multi.h"

#include <algorithm>
#include <cstring>

#include "editor/control/strconst.h"

TCodeMultiHighlighter::TCodeMultiHighlighter(QObject* owner)
    : TCodeCustomHighlighter(owner), schemes_(*this) {}

TCodeMultiHighlighter::~TCodeMultiHighlighter() {
  // The schemes go while the other members still exist, because each scheme's destructor calls
  // back into UnhookHighlighter and Holds.
  schemes_.DestroyAll();
  TCodeCustomHighlighter* held = default_;
  default_ = nullptr;
  UnhookHighlighter(held);
}

std::string TCodeMultiHighlighter::ClassLanguageName() { return kLangGeneralMulti; }

void TCodeMultiHighlighter::SetDefaultHighlighter(TCodeCustomHighlighter* highlighter) {
  if (highlighter == this)
    throw std::invalid_argument("A CodeMultiHighlighter cannot be its own DefaultHighlighter.");
  if (highlighter == default_) return;
  TCodeCustomHighlighter* old = default_;
  // default_ is replaced before the old highlighter is unhooked: UnhookHighlighter asks Holds and
  // would keep the Freeing connection if default_ still pointed to it. The connection rightly
  // stays when a scheme uses the old highlighter too.
  default_ = highlighter;
  UnhookHighlighter(old);
  HookHighlighter(highlighter);
  NotifyAttributeChange();
}

void TCodeMultiHighlighter::SetOnCustomRange(TCustomRangeEvent event) {
  onCustomRange_ = std::move(event);
  SelectRangeProc();
}

bool TCodeMultiHighlighter::Holds(const TCodeCustomHighlighter* highlighter) const {
  if (default_ == highlighter) return true;
  for (int i = 0; i < schemes_.Count(); ++i)
    if (schemes_[i].Highlighter() == highlighter) return true;
  return false;
}

void TCodeMultiHighlighter::HookHighlighter(TCodeCustomHighlighter* highlighter) {
  if (!highlighter || highlighter == this) return;
  // One highlighter may serve as the default and in several schemes; the unique connection makes
  // Freeing arrive once for all of them.
  connect(highlighter, &TCodeCustomHighlighter::Freeing, this,
          &TCodeMultiHighlighter::HighlighterFreeing, Qt::UniqueConnection);
  highlighter->HookAttributeChange(
      TNotifyMethod::Of<&TCodeMultiHighlighter::HeldHighlighterChanged>(this));
}

void TCodeMultiHighlighter::UnhookHighlighter(TCodeCustomHighlighter* highlighter) {
  if (!highlighter || highlighter == this) return;
  highlighter->UnhookAttributeChange(
      TNotifyMethod::Of<&TCodeMultiHighlighter::HeldHighlighterChanged>(this));
  if (!Holds(highlighter))
    disconnect(highlighter, &TCodeCustomHighlighter::Freeing, this,
               &TCodeMultiHighlighter::HighlighterFreeing);
}

void TCodeMultiHighlighter::HighlighterFreeing(TCodeCustomHighlighter* highlighter) {
  if (default_ == highlighter) SetDefaultHighlighter(nullptr);
  // The loop goes on after a hit, as several schemes may share the highlighter being freed.
  for (int i = 0; i < schemes_.Count(); ++i)
    if (schemes_[i].Highlighter() == highlighter) schemes_[i].SetHighlighter(nullptr);
}

bool TCodeMultiHighlighter::SelectRangeProc() {
  TRangePacking packing = rpDefault;
  if (onCustomRange_) {
    packing = rpCustom;
  } else {
    for (int i = 0; i < schemes_.Count(); ++i)
      if (dynamic_cast<TCodeMultiHighlighter*>(schemes_[i].Highlighter())) packing = rpNested;
  }
  if (packing == packing_) return false;
  packing_ = packing;
  NotifyAttributeChange();
  return true;
}

int TCodeMultiHighlighter::GetAttributeCount() const {
  int count = schemes_.Count() + (default_ ? default_->GetAttributeCount() : 0);
  for (int i = 0; i < schemes_.Count(); ++i)
    if (TCodeCustomHighlighter* h = schemes_[i].Highlighter()) count += h->GetAttributeCount();
  return count;
}

// The index runs through the marker styles and then through each held highlighter in turn. With 2
// schemes and a default highlighter of 5 attributes, index 4 becomes 2 and is the default's; index
// 8 becomes 6, then 1, and goes to the first scheme's highlighter if it has that many. The order
// has to agree with GetAttributeCount, which counts a shared highlighter once per holder.
TCodeHighlighterAttributes* TCodeMultiHighlighter::GetAttribute(int index) const {
  if (index < 0) return nullptr;
  if (index < schemes_.Count()) return &schemes_[index].MarkerAttri();
  index -= schemes_.Count();
  std::vector<const TCodeCustomHighlighter*> held{default_};
  for (int i = 0; i < schemes_.Count(); ++i) held.push_back(schemes_[i].Highlighter());
  for (const TCodeCustomHighlighter* h : held) {
    if (!h) continue;
    if (index < h->GetAttributeCount()) return h->GetAttribute(index);
    index -= h->GetAttributeCount();
  }
  return nullptr;
}

TCodeHighlighterAttributes* TCodeMultiHighlighter::GetRoleAttribute(int role) const {
  const TCodeCustomHighlighter* h = InCharge();
  return h ? h->GetRoleAttribute(role) : nullptr;
}

TCharSet TCodeMultiHighlighter::GetIdentifierChars() const {
  const TCodeCustomHighlighter* h = InCharge();
  return h ? h->GetIdentifierChars() : TCodeCustomHighlighter::GetIdentifierChars();
}

TCodeCustomHighlighter* TCodeMultiHighlighter::HighlighterOf(int scheme) const {
  if (scheme < 0) return default_;
  if (scheme >= schemes_.Count()) return nullptr;
  TCodeCustomHighlighter* h = schemes_[scheme].Highlighter();
  return h && h != this && h->Enabled() ? h : nullptr;
}

// Scanning. A line is cut at its markers into segments; each segment goes to the highlighter in
// charge as a line of its own. A segment whose scheme lost its highlighter (a range stored
// before the change) is one token without style.

void TCodeMultiHighlighter::BeginLine(const char* line, int lineIndex) {
  line_ = line;
  lineLength_ = static_cast<int>(std::strlen(line));
  lineIndex_ = lineIndex;
  markers_.clear();
  nextMarker_ = 0;
  markerToken_ = false;
  atEnd_ = false;
  // Without a default highlighter no markers are sought, so the whole line is one segment.
  if (default_) FindMarkers();
  tokenEnd_ = 0;
  StartSegment();
}

// The search follows the block state in a local copy and leaves currentScheme_ for the scan to
// change. In "ab<%cd%>", begun outside a block, the start matches at 2 with length 2 and gets
// column 3; rest and offset then move by 4, so the end, at 2 in "cd%>", gets column 7.
void TCodeMultiHighlighter::FindMarkers() {
  std::string_view rest(line_, static_cast<size_t>(lineLength_));
  int offset = 0, scheme = currentScheme_;
  bool stalled = false;
  while (!rest.empty()) {
    int position = 0, length = 0;
    bool open = false;
    if (scheme >= 0) {
      if (scheme >= schemes_.Count() || schemes_[scheme].EndExpr().empty() ||
          !schemes_[scheme].FindEnd(rest, position, length))
        break;
    } else {
      open = true;
      // The first scheme in list order that matches anywhere in the rest wins, even if a later
      // scheme would match further left.
      for (scheme = 0; scheme < schemes_.Count(); ++scheme)
        if (schemes_[scheme].TakesPart() && schemes_[scheme].FindStart(rest, position, length))
          break;
      if (scheme == schemes_.Count()) break;
    }
    AddMarker(scheme, offset + position + 1, length,
              std::string(rest.substr(static_cast<size_t>(position), static_cast<size_t>(length))),
              open);
    const int cut = position + length;
    rest.remove_prefix(static_cast<size_t>(cut));
    offset += cut;
    if (!open) scheme = -1;
    // Empty matches at the same place would open and close a block for ever.
    if (cut == 0 && stalled) break;
    stalled = cut == 0;
  }
}

void TCodeMultiHighlighter::AddMarker(int scheme, int column, int length, std::string text,
                                      bool open) {
  const TOnCheckMarker& check =
      open ? schemes_[scheme].OnCheckStartMarker : schemes_[scheme].OnCheckEndMarker;
  if (check) check(this, column, length, text, lineIndex_);
  // A changed marker stays behind the markers before it and inside the line.
  const int first = markers_.empty() ? 1 : markers_.back().startPos + markers_.back().markerLen;
  // After a marker at column 3 of length 2, the next starts at 5 at the earliest. A recorded
  // marker ends at most at lineLength_ + 1, so the lower bound never exceeds the upper one, as
  // std::clamp requires. A marker pushed to that last column gets length 0 and is dropped.
  column = std::clamp(column, first, lineLength_ + 1);
  length = std::min(length, lineLength_ + 1 - column);
  if (text.empty() || length <= 0) return;
  markers_.push_back({scheme, column, length, open, std::move(text)});
}

void TCodeMultiHighlighter::ScanNextToken() {
  if (atEnd_) return;
  if (markerToken_) {
    markerToken_ = false;
    if (!markers_[nextMarker_ - 1].open) {
      // The block stays open until its end marker has been passed, so a range read on that marker
      // still names the scheme. The default highlighter then resumes with its state from before
      // the block.
      currentScheme_ = -1;
      if (default_) default_->SetRange(savedDefaultRange_);
    }
    StartSegment();
  } else if (tokenHighlighter_) {
    tokenHighlighter_->ScanNextToken();
    TakeSegmentToken();
  } else if (nextMarker_ < markers_.size()) {
    EnterMarker();
  } else {
    EndLine();
  }
}

void TCodeMultiHighlighter::EnterMarker() {
  const TMarker& marker = markers_[nextMarker_++];
  if (marker.open) {
    currentScheme_ = marker.scheme;
    savedDefaultRange_ = default_ ? default_->GetRange() : 0;
    // A new block starts from the highlighter's initial state, not from where an earlier block
    // left it.
    if (TCodeCustomHighlighter* h = InCharge()) h->ResetRange();
  }
  markerToken_ = true;
  tokenHighlighter_ = nullptr;
  tokenStart_ = marker.startPos - 1;
  tokenEnd_ = tokenStart_ + marker.markerLen;
}

void TCodeMultiHighlighter::StartSegment() {
  segmentStart_ = tokenEnd_;
  const bool markerLeft = nextMarker_ < markers_.size();
  segmentEnd_ = markerLeft ? markers_[nextMarker_].startPos - 1 : lineLength_;
  // An empty piece before a marker yields no token, whereas an empty last piece still goes to the
  // highlighter in charge, if there is one, as an empty line.
  if (segmentEnd_ == segmentStart_ && markerLeft) {
    EnterMarker();
    return;
  }
  tokenHighlighter_ = InCharge();
  if (!tokenHighlighter_) {
    if (segmentEnd_ == segmentStart_) return EndLine();
    tokenStart_ = segmentStart_;
    tokenEnd_ = segmentEnd_;
    return;
  }
  const char* text = line_ + segmentStart_;
  // BeginLine takes no length, so a piece that ends at a marker is copied to get a terminator of
  // its own; the last piece already ends with the line. segment_ must stay unchanged while the
  // piece is scanned.
  if (markerLeft) {
    segment_.assign(text, static_cast<size_t>(segmentEnd_ - segmentStart_));
    text = segment_.c_str();
  }
  tokenHighlighter_->BeginLine(text, lineIndex_);
  TakeSegmentToken();
}

void TCodeMultiHighlighter::TakeSegmentToken() {
  if (tokenHighlighter_->AtLineEnd()) {
    if (nextMarker_ < markers_.size())
      EnterMarker();
    else
      EndLine();
    return;
  }
  tokenStart_ = segmentStart_ + tokenHighlighter_->GetTokenStart();
  tokenEnd_ = tokenStart_ + static_cast<int>(tokenHighlighter_->GetTokenText().size());
}

void TCodeMultiHighlighter::EndLine() {
  atEnd_ = true;
  tokenStart_ = tokenEnd_ = lineLength_;
}

TCodeHighlighterAttributes* TCodeMultiHighlighter::GetTokenStyle() const {
  if (markerToken_) return &schemes_[markers_[nextMarker_ - 1].scheme].MarkerAttri();
  return tokenHighlighter_ && !atEnd_ ? tokenHighlighter_->GetTokenStyle() : nullptr;
}

int TCodeMultiHighlighter::GetTokenKindCode() const {
  if (markerToken_) return 0;
  return tokenHighlighter_ ? tokenHighlighter_->GetTokenKindCode() : 0;
}
