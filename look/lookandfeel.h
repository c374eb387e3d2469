#pragma once
// Look-and-feel settings: a Kind and whether to draw with the native (themed) style. Each
// object has its own assigned values or follows its master, and an object without a master
// follows the program-wide root; a change propagates to every follower. A palette change
// reports a NativeStyle change to every object's listeners.
#include <functional>
#include <memory>
#include <vector>

class TlkSystemPaletteChangedNotifier;

enum TlkLookAndFeelKind { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };

using TlkLookAndFeelValues = unsigned;
inline constexpr TlkLookAndFeelValues lfvKind = 1;
inline constexpr TlkLookAndFeelValues lfvNativeStyle = 2;
inline constexpr TlkLookAndFeelValues lfvAll = lfvKind | lfvNativeStyle;

class TlkLookAndFeel;

class IlkLookAndFeelChangeListener {
 public:
  virtual ~IlkLookAndFeelChangeListener() = default;
  virtual void LookAndFeelChanged(TlkLookAndFeel* sender, TlkLookAndFeelValues changed) = 0;
  virtual void LookAndFeelDestroying(TlkLookAndFeel* sender) = 0;
  // Controllers register with the root only.
  virtual bool IsLookAndFeelController() const { return false; }
};

class TlkLookAndFeel : public IlkLookAndFeelChangeListener {
 public:
  explicit TlkLookAndFeel(void* owner = nullptr);
  ~TlkLookAndFeel() override;
  TlkLookAndFeel(const TlkLookAndFeel&) = delete;
  TlkLookAndFeel& operator=(const TlkLookAndFeel&) = delete;

  void* Owner() const { return owner_; }
  TlkLookAndFeelKind Kind() const { return kind_; }
  bool NativeStyle() const { return nativeStyle_; }
  void SetKind(TlkLookAndFeelKind value);
  void SetNativeStyle(bool value);
  TlkLookAndFeelValues AssignedValues() const { return assignedValues_; }
  void SetAssignedValues(TlkLookAndFeelValues value);
  TlkLookAndFeel* MasterLookAndFeel() const { return master_; }
  void SetMasterLookAndFeel(TlkLookAndFeel* value);

  void AddChangeListener(IlkLookAndFeelChangeListener* listener);
  void RemoveChangeListener(IlkLookAndFeelChangeListener* listener);
  void Changed(TlkLookAndFeelValues changed);
  void Reset() { SetAssignedValues(0); }
  // Copies the assigned values and follows the source's master.
  void Assign(const TlkLookAndFeel& source);

  // Called after the listeners.
  std::function<void(TlkLookAndFeel*, TlkLookAndFeelValues)> OnChanged;

  void LookAndFeelChanged(TlkLookAndFeel* sender, TlkLookAndFeelValues changed) override;
  void LookAndFeelDestroying(TlkLookAndFeel* sender) override;

 protected:
  virtual TlkLookAndFeelKind CalculateKind() const;
  virtual bool CalculateNativeStyle() const;
  virtual void SystemPaletteChanged();

 private:
  friend TlkLookAndFeel* GetRootLookAndFeel();
  struct RootTag {};
  explicit TlkLookAndFeel(RootTag);

  TlkLookAndFeel* EffectiveMaster() const;
  void Snapshot();
  void CompareWithSnapshot();

  void* owner_ = nullptr;
  std::vector<IlkLookAndFeelChangeListener*> listeners_;
  TlkLookAndFeelKind kind_ = lfUltraFlat;
  bool nativeStyle_ = false;
  TlkLookAndFeelKind assignedKind_ = lfUltraFlat;
  bool assignedNativeStyle_ = false;
  bool destroying_ = false;
  bool isRoot_ = false;
  TlkLookAndFeel* master_ = nullptr;
  std::unique_ptr<TlkSystemPaletteChangedNotifier> notifier_;
  TlkLookAndFeelKind savedKind_ = lfUltraFlat;
  bool savedNativeStyle_ = false;
  TlkLookAndFeelValues assignedValues_ = 0;
};

// The root, created on first use (with a QApplication) and freed with the application; nullptr
// once freed.
TlkLookAndFeel* GetRootLookAndFeel();
