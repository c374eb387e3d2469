/*
 * Resolves each setting in a fixed order: the object's own assigned value, then its master's or
 * the root's, then lfUltraFlat and false. The result is cached in kind_ and nativeStyle_, which
 * Changed refreshes before it calls the listeners. Followers are listeners of their master, so a
 * change travels down the chain until an object has assigned that setting itself.
 */
#include "look/lookandfeel.h"

#include <QCoreApplication>
#include <algorithm>

#include "look/syspalettenotifier.h"

namespace {

TlkLookAndFeel* root = nullptr;
// Stays true once set, so a late call gets nullptr instead of a second root that nothing would
// free.
bool rootFreed = false;
int controllerCount = 0;

void FreeRoot() {
  delete root;
  rootFreed = true;
}

}  // namespace

TlkLookAndFeel* GetRootLookAndFeel() {
  if (!root && !rootFreed) {
    root = new TlkLookAndFeel(TlkLookAndFeel::RootTag{});
    qAddPostRoutine(FreeRoot);
  }
  return root;
}

TlkLookAndFeel::TlkLookAndFeel(RootTag) : isRoot_(true) {
  notifier_ = std::make_unique<TlkSystemPaletteChangedNotifier>(false);
  notifier_->OnSystemPaletteChanged = [this] { SystemPaletteChanged(); };
}

TlkLookAndFeel::TlkLookAndFeel(void* owner) : owner_(owner) {
  notifier_ = std::make_unique<TlkSystemPaletteChangedNotifier>(false);
  notifier_->OnSystemPaletteChanged = [this] { SystemPaletteChanged(); };
  if (TlkLookAndFeel* r = GetRootLookAndFeel()) {
    // If the root is already freed, this is skipped and the defaults lfUltraFlat and false remain.
    r->AddChangeListener(this);
    kind_ = CalculateKind();
    nativeStyle_ = CalculateNativeStyle();
  }
}

TlkLookAndFeel::~TlkLookAndFeel() {
  // Goes first so that no palette notice reaches a half-destroyed object.
  notifier_.reset();
  destroying_ = true;
  // Followers call RemoveChangeListener from here; destroying_ keeps it from erasing entries, so
  // the index stays valid.
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->LookAndFeelDestroying(this);
  destroying_ = false;
  listeners_.clear();
  if (TlkLookAndFeel* master = EffectiveMaster()) master->RemoveChangeListener(this);
  if (isRoot_) {
    root = nullptr;
    isRoot_ = false;
  }
}

TlkLookAndFeel* TlkLookAndFeel::EffectiveMaster() const {
  if (isRoot_) return nullptr;
  return master_ ? master_ : root;
}

TlkLookAndFeelKind TlkLookAndFeel::CalculateKind() const {
  if (assignedValues_ & lfvKind) return assignedKind_;
  if (isRoot_) return lfUltraFlat;
  if (TlkLookAndFeel* master = EffectiveMaster()) return master->Kind();
  return lfUltraFlat;
}

bool TlkLookAndFeel::CalculateNativeStyle() const {
  if (assignedValues_ & lfvNativeStyle) return assignedNativeStyle_;
  if (isRoot_) return false;
  if (TlkLookAndFeel* master = EffectiveMaster()) return master->NativeStyle();
  return false;
}

// Reported even when the value is the same, because colours may differ.
void TlkLookAndFeel::SystemPaletteChanged() { Changed(lfvNativeStyle); }

void TlkLookAndFeel::Snapshot() {
  savedKind_ = kind_;
  savedNativeStyle_ = nativeStyle_;
}

void TlkLookAndFeel::CompareWithSnapshot() {
  TlkLookAndFeelValues changed = 0;
  if (CalculateKind() != savedKind_) changed |= lfvKind;
  if (CalculateNativeStyle() != savedNativeStyle_) changed |= lfvNativeStyle;
  Changed(changed);
}

// The value counts as assigned even when nothing visible changes. A follower showing lfUltraFlat
// that is set to lfUltraFlat sends no notice, but stops following its master's kind.
void TlkLookAndFeel::SetKind(TlkLookAndFeelKind value) {
  TlkLookAndFeelKind before = kind_;
  assignedValues_ |= lfvKind;
  assignedKind_ = value;
  if (before != CalculateKind()) Changed(lfvKind);
}

void TlkLookAndFeel::SetNativeStyle(bool value) {
  bool before = nativeStyle_;
  assignedValues_ |= lfvNativeStyle;
  assignedNativeStyle_ = value;
  if (before != CalculateNativeStyle()) Changed(lfvNativeStyle);
}

// Clearing a bit keeps the stored value, so setting the bit again brings it back.
void TlkLookAndFeel::SetAssignedValues(TlkLookAndFeelValues value) {
  value &= lfvAll;
  if (value == assignedValues_) return;
  Snapshot();
  assignedValues_ = value;
  CompareWithSnapshot();
}

void TlkLookAndFeel::SetMasterLookAndFeel(TlkLookAndFeel* value) {
  if (isRoot_ || value == this) return;
  TlkLookAndFeel* current = EffectiveMaster();
  // Compares with the effective master, so passing the root to an object that already follows it
  // does nothing.
  if (value == current) return;
  Snapshot();
  if (current) current->RemoveChangeListener(this);
  master_ = value;
  if (TlkLookAndFeel* next = EffectiveMaster()) next->AddChangeListener(this);
  CompareWithSnapshot();
}

void TlkLookAndFeel::AddChangeListener(IlkLookAndFeelChangeListener* listener) {
  if (!listener) return;
  const bool controller = listener->IsLookAndFeelController();
  if (controller && !isRoot_) return;
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  listeners_.push_back(listener);
  if (controller) ++controllerCount;
}

void TlkLookAndFeel::RemoveChangeListener(IlkLookAndFeelChangeListener* listener) {
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  if (!destroying_) listeners_.erase(it);
  // With two controllers, the first to leave takes the count to 1 and the second to 0, which
  // returns the root to its defaults.
  if (isRoot_ && listener->IsLookAndFeelController() && --controllerCount == 0)
    SetAssignedValues(0);
}

void TlkLookAndFeel::Changed(TlkLookAndFeelValues changed) {
  if (!changed || destroying_) return;
  // Must precede the loop, since followers read this object's cached values while recalculating.
  kind_ = CalculateKind();
  nativeStyle_ = CalculateNativeStyle();
  for (std::size_t i = 0; i < listeners_.size();) {
    // If the first of three listeners removes itself, the size drops to 2, i stays 0 and the
    // former second is called next.
    std::size_t count = listeners_.size();
    listeners_[i]->LookAndFeelChanged(this, changed);
    if (listeners_.size() >= count) ++i;  // one that left does not make the next be skipped
  }
  if (OnChanged) OnChanged(this, changed);
}

void TlkLookAndFeel::Assign(const TlkLookAndFeel& source) {
  Snapshot();
  assignedKind_ = source.assignedKind_;
  assignedNativeStyle_ = source.assignedNativeStyle_;
  assignedValues_ = source.assignedValues_;
  SetMasterLookAndFeel(source.EffectiveMaster());
  // Still needed after SetMasterLookAndFeel, which returns early when the master is unchanged.
  CompareWithSnapshot();
}

void TlkLookAndFeel::LookAndFeelChanged(TlkLookAndFeel*, TlkLookAndFeelValues changed) {
  // With changed 3 and Kind (1) assigned here, only 2, NativeStyle, passes on.
  Changed(changed & ~assignedValues_ & lfvAll);
}

// A null master means following the root from now on.
void TlkLookAndFeel::LookAndFeelDestroying(TlkLookAndFeel*) { SetMasterLookAndFeel(nullptr); }
