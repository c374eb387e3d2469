/*
 * Exercises how look-and-feel objects find a value: an assigned one wins, otherwise the master
 * supplies it, and without a master the root does. A recorder registered as listener stores the
 * mask of changed values, so the tests can compare the resulting value as well as the notices
 * sent. The root is shared by the whole process, which is why the fixture resets it after each
 * test. Further tests cover controllers, whose lifetime governs the root's assignments, and the
 * order in which a palette change reaches notifiers and listeners.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "look/lookandfeel.h"
#include "look/lookandfeelcontroller.h"
#include "look/office11colors.h"
#include "look/syspalettenotifier.h"
#include "platform/style/syscolors.h"

namespace {

// Records what it hears; `onChange` runs inside the notification.
struct TRecorder : IlkLookAndFeelChangeListener {
  std::vector<TlkLookAndFeelValues> changes;
  std::function<void()> onChange;
  void LookAndFeelChanged(TlkLookAndFeel*, TlkLookAndFeelValues values) override {
    // Stored before onChange runs, so the change is counted even when the callback unregisters
    // this recorder.
    changes.push_back(values);
    if (onChange) onChange();
  }
  void LookAndFeelDestroying(TlkLookAndFeel*) override {}
};

class LookAndFeel : public testing::Test {
 protected:
  void TearDown() override { GetRootLookAndFeel()->Reset(); }
  TlkLookAndFeel& Root() { return *GetRootLookAndFeel(); }
};

TEST_F(LookAndFeel, FollowsTheRootUntilAValueIsAssigned) {
  Root().SetKind(lfOffice11);
  TlkLookAndFeel laf;
  TRecorder recorder;
  laf.AddChangeListener(&recorder);
  EXPECT_EQ(laf.Kind(), lfOffice11);
  // Inheriting a value leaves the mask at 0, so later changes of the root still get through.
  EXPECT_EQ(laf.AssignedValues(), 0u);
  Root().SetKind(lfFlat);
  EXPECT_EQ(laf.Kind(), lfFlat);
  ASSERT_EQ(recorder.changes.size(), 1u);
  EXPECT_EQ(recorder.changes[0], lfvKind);
  // The inherited value assigned: no notice, and the root no longer reaches it.
  laf.SetKind(lfFlat);
  EXPECT_EQ(laf.AssignedValues(), lfvKind);
  EXPECT_EQ(recorder.changes.size(), 1u);
  Root().SetKind(lfStandard);
  EXPECT_EQ(laf.Kind(), lfFlat);
  EXPECT_EQ(recorder.changes.size(), 1u);
  // Dropping the assignment follows again, with a notice since the value differs.
  laf.SetAssignedValues(0);
  EXPECT_EQ(laf.Kind(), lfStandard);
  ASSERT_EQ(recorder.changes.size(), 2u);
  EXPECT_EQ(recorder.changes[1], lfvKind);
  // Locals are destroyed in reverse order, so recorder goes before laf and has to be unregistered
  // while it still exists.
  laf.RemoveChangeListener(&recorder);
}

TEST_F(LookAndFeel, NotificationTableThroughAMaster) {
  // On the heap so that the last step can destroy the master while follower lives on.
  auto master = std::make_unique<TlkLookAndFeel>();
  TlkLookAndFeel follower;
  follower.SetMasterLookAndFeel(master.get());
  TRecorder recorder;
  follower.AddChangeListener(&recorder);
  const struct {
    std::function<void()> change;
    TlkLookAndFeelValues heard;  // 0: nothing
    TlkLookAndFeelKind kind;
    bool native;
  } steps[] = {
      {[&] { master->SetKind(lfOffice11); }, lfvKind, lfOffice11, false},
      {[&] { master->SetNativeStyle(true); }, lfvNativeStyle, lfOffice11, true},
      {[&] { master->SetNativeStyle(true); }, 0, lfOffice11, true},
      {[&] { follower.SetNativeStyle(false); }, lfvNativeStyle, lfOffice11, false},
      {[&] { master->SetNativeStyle(false); }, 0, lfOffice11, false},
      {[&] { master->SetKind(lfStandard); }, lfvKind, lfStandard, false},
      {[&] { Root().SetKind(lfFlat); }, 0, lfStandard, false},
      {[&] { master.reset(); }, lfvKind, lfFlat, false},  // falls back to the root
  };
  // The steps build on one another, so their order matters. Step 3 gives follower its own
  // NativeStyle, which is why the master's change in step 4 is not heard. Step 6 sets the root to
  // lfFlat unheard, and step 7 then reports lfvKind because follower moves from the master's
  // lfStandard to that lfFlat.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    recorder.changes.clear();
    steps[i].change();
    if (steps[i].heard) {
      ASSERT_EQ(recorder.changes.size(), 1u) << "step " << i;
      EXPECT_EQ(recorder.changes[0], steps[i].heard) << "step " << i;
    } else {
      EXPECT_TRUE(recorder.changes.empty()) << "step " << i;
    }
    EXPECT_EQ(follower.Kind(), steps[i].kind) << "step " << i;
    EXPECT_EQ(follower.NativeStyle(), steps[i].native) << "step " << i;
  }
  follower.RemoveChangeListener(&recorder);
}

TEST_F(LookAndFeel, ListenerRemovingItselfDoesNotMakeTheNextBeSkipped) {
  TlkLookAndFeel laf;
  TRecorder leaving, staying;
  // Shrinks the listener list while it is being walked; a plain index loop would then step over
  // staying.
  leaving.onChange = [&] { laf.RemoveChangeListener(&leaving); };
  laf.AddChangeListener(&leaving);
  laf.AddChangeListener(&staying);
  laf.SetKind(lfOffice11);
  EXPECT_EQ(leaving.changes.size(), 1u);
  EXPECT_EQ(staying.changes.size(), 1u);
  laf.SetKind(lfFlat);
  EXPECT_EQ(leaving.changes.size(), 1u);
  EXPECT_EQ(staying.changes.size(), 2u);
  laf.RemoveChangeListener(&staying);
}

TEST_F(LookAndFeel, TwoControllersResetTheRootWhenTheLastGoes) {
  auto first = std::make_unique<TlkLookAndFeelController>();
  auto second = std::make_unique<TlkLookAndFeelController>();
  first->SetKind(lfOffice11);
  second->SetNativeStyle(true);
  // Both controllers write to the same root, so a value set through one is read through the other.
  EXPECT_EQ(Root().Kind(), lfOffice11);
  EXPECT_EQ(second->Kind(), lfOffice11);
  first.reset();
  // One controller is left, so the root keeps its values, even the kind set through the controller
  // that has gone.
  EXPECT_EQ(Root().Kind(), lfOffice11);
  EXPECT_TRUE(Root().NativeStyle());
  second.reset();
  // The last controller takes the assignments with it: the mask drops to 0 and the kind returns to
  // lfUltraFlat.
  EXPECT_EQ(Root().AssignedValues(), 0u);
  EXPECT_EQ(Root().Kind(), lfUltraFlat);
  EXPECT_FALSE(Root().NativeStyle());
}

TEST_F(LookAndFeel, ControllersRegisterWithTheRootOnly) {
  TlkLookAndFeel laf;
  TlkLookAndFeelController controller;
  laf.AddChangeListener(&controller);  // refused: nothing to remove later
  controller.SetKind(lfStandard);
  // laf inherits from the root the controller writes to, so it sees the value without knowing the
  // controller.
  EXPECT_EQ(laf.Kind(), lfStandard);
}

TEST_F(LookAndFeel, AssignCopiesValuesAndMaster) {
  // master is declared first and therefore destroyed last, after the two objects that point to it.
  TlkLookAndFeel master, source, target;
  master.SetKind(lfOffice11);
  source.SetMasterLookAndFeel(&master);
  source.SetNativeStyle(true);
  target.Assign(source);
  EXPECT_EQ(target.MasterLookAndFeel(), &master);
  EXPECT_EQ(target.AssignedValues(), lfvNativeStyle);
  // Kind was not assigned in source, so nothing is copied for it: target reads lfOffice11 from the
  // shared master.
  EXPECT_EQ(target.Kind(), lfOffice11);
  EXPECT_TRUE(target.NativeStyle());
}

TEST_F(LookAndFeel, PaletteChangeRecomputesColoursBeforeAnyListener) {
  const QPalette saved = QApplication::palette();
  QApplication::setPalette(ClassicPalette());
  TlkLookAndFeel laf;
  TRecorder recorder;
  TColor seenBar = 0, seenByNotifier = 0;
  // Both callbacks read the colour table while the change is being announced; a table recomputed
  // later would still show the old colour here.
  recorder.onChange = [&] { seenBar = Office11Colors().DockColor1; };
  laf.AddChangeListener(&recorder);
  TlkSystemPaletteChangedNotifier primary(true);
  primary.OnSystemPaletteChanged = [&] { seenByNotifier = Office11Colors().DockColor1; };
  QPalette changed = ClassicPalette();
  // DockColor1 is expected to follow the Button colour, so a fresh table holds RGB(1, 2, 3).
  changed.setColor(QPalette::Button, QColor(1, 2, 3));
  QApplication::setPalette(changed);
  EXPECT_EQ(seenByNotifier, RGB(1, 2, 3));
  EXPECT_EQ(seenBar, RGB(1, 2, 3));
  ASSERT_FALSE(recorder.changes.empty());
  EXPECT_EQ(recorder.changes.back(), lfvNativeStyle);  // reported though unchanged
  laf.RemoveChangeListener(&recorder);
  // The palette belongs to the application and would otherwise carry over into later tests.
  // primary hears this change too, but the locals its callback uses are still alive.
  QApplication::setPalette(saved);
}

TEST(LookSystemPalette, PrimaryNotifiersFirstEachListFromTheLast) {
  std::vector<std::string> heard;
  TlkSystemPaletteChangedNotifier other1(false), primary1(true), other2(false), primary2(true);
  // Both kinds are created alternately, so neither plain creation order nor its reverse would give
  // the expected list.
  for (auto [notifier, name] : {std::pair{&other1, "other1"},
                                {&primary1, "primary1"},
                                {&other2, "other2"},
                                {&primary2, "primary2"}})
    notifier->OnSystemPaletteChanged = [&heard, name = std::string(name)] {
      heard.push_back(name);
    };
  SystemPaletteChanged();
  // Other notifiers (look-and-feel objects) may exist as well; ours keep their order.
  std::vector<std::string> ours;
  for (const std::string& name : heard)
    if (name.starts_with("primary") || name.starts_with("other")) ours.push_back(name);
  EXPECT_EQ(ours, (std::vector<std::string>{"primary2", "primary1", "other2", "other1"}));
}

}  // namespace
