/*
 * Builds two alternative panels of option boxes and keeps them in step with the manager. User
 * clicks write directly into the manager's options or image lists, while UpdateOptions carries
 * values the other way, from the manager into both panels, and picks the visible one by the
 * effective style. The two directions do not feed back into each other, because the handlers
 * listen to signals that Qt emits for user actions and not for programmatic changes.
 */
#include "barsext/customize/optionspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "bars/customize/customizingservice.h"
#include "bars/model/manager.h"
#include "bars/model/strings.h"
#include "platform/text/wintext.h"

namespace {

QString Text(TBarString id) { return wintext::ToQt(BarString(id)); }

// A section caption followed by a line to the right edge.
QLayout* Section(TBarString id, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(Text(id), parent));
  auto* bevel = new QFrame(parent);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  // Stretch factor 1 gives the line all the width the caption leaves over.
  row->addWidget(bevel, 1);
  return row;
}

// The animations combo behind its label.
QLayout* AnimationsRow(QComboBox* combo, QWidget* panel) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(Text(TBarString::MenuAnimations), panel);
  label->setBuddy(combo);
  row->addWidget(label);
  row->addWidget(combo);
  row->addStretch();
  return row;
}

// Sets a box 16 pixels in, which marks it as dependent on the box above it.
QLayout* Indented(QWidget* widget) {
  auto* row = new QHBoxLayout;
  row->addSpacing(16);
  row->addWidget(widget, 1);
  return row;
}

}  // namespace

// Both panels must be built before UpdateOptions runs, since it dereferences the boxes of both,
// whichever one is visible.
TbxOptionsPage::TbxOptionsPage(TbxBarManager& manager) : manager_(manager) {
  auto* layout = new QVBoxLayout(this);
  BuildStandard();
  BuildEnhanced();
  layout->addWidget(standard_.Panel);
  layout->addWidget(enhanced_.Panel);
  layout->addStretch();
  UpdateOptions();
}

// An entry's position is its stored value, so the list order must match TbxBarMenuAnimations.
// Choosing the third entry, AnimationUnfold, gives index 2, which is cast to the enum as it
// stands; UpdateOptions uses the value as an index in the same way.
QComboBox* TbxOptionsPage::AnimationsCombo(QWidget* panel) {
  auto* combo = new QComboBox(panel);
  for (TBarString id :
       {TBarString::AnimationNone, TBarString::AnimationRandom, TBarString::AnimationUnfold,
        TBarString::AnimationSlide, TBarString::AnimationFade})
    combo->addItem(Text(id));
  // The activated signal comes from a user's choice and not from setCurrentIndex, so reloading the
  // page does not write back to the manager.
  connect(combo, &QComboBox::activated, this, [this](int index) {
    manager_.Options.MenuAnimations = static_cast<TbxBarMenuAnimations>(index);
    UpdateCustomizingFormOptions();
  });
  return combo;
}

// The member pointer lets one handler serve any boolean option. Listening to clicked instead of
// toggled keeps the setChecked calls in UpdateOptions from landing here. The manager is told after
// the value is stored, so a reload it triggers reads the new state.
void TbxOptionsPage::Bind(QCheckBox* box, bool TbxBarManagerOptions::*value) {
  connect(box, &QCheckBox::clicked, this, [this, value](bool checked) {
    manager_.Options.*value = checked;
    UpdateCustomizingFormOptions();
  });
}

void TbxOptionsPage::Bind(QCheckBox* box, void (TbxBarManagerImages::*setter)(bool)) {
  connect(box, &QCheckBox::clicked, this,
          [this, setter](bool checked) { (manager_.Images().*setter)(checked); });
}

void TbxOptionsPage::BuildStandard() {
  auto* panel = new QWidget(this);
  // Aggregate initialisation follows the declaration order of TStandardPanel; reordering its
  // fields would silently swap the three check boxes, as they share one type.
  standard_ = {panel, new QCheckBox(Text(TBarString::LargeIcons), panel),
               new QCheckBox(Text(TBarString::ShowToolTips), panel),
               new QCheckBox(Text(TBarString::ShowShortcutsInToolTips), panel),
               AnimationsCombo(panel)};
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QCheckBox* box : {standard_.LargeIcons, standard_.Hint1, standard_.Hint2})
    layout->addWidget(box);
  layout->addLayout(AnimationsRow(standard_.Animations, panel));
  // The type of the member pointer selects the Bind overload: a setter of the image lists here,
  // plain option fields in the next two calls.
  Bind(standard_.LargeIcons, &TbxBarManagerImages::SetLargeIcons);
  Bind(standard_.Hint1, &TbxBarManagerOptions::ShowHint);
  Bind(standard_.Hint2, &TbxBarManagerOptions::ShowShortCutInHint);
}

void TbxOptionsPage::BuildEnhanced() {
  auto* panel = new QWidget(this);
  // The order must follow the fields of TEnhancedPanel, as with the standard panel.
  enhanced_ = {panel,
               new QCheckBox(Text(TBarString::MenusShowRecent), panel),
               new QCheckBox(Text(TBarString::ShowFullMenus), panel),
               new QPushButton(Text(TBarString::ResetUsageData), panel),
               new QCheckBox(Text(TBarString::LargeIcons), panel),
               new QCheckBox(Text(TBarString::ShowToolTips), panel),
               new QCheckBox(Text(TBarString::ShowShortcutsInToolTips), panel),
               AnimationsCombo(panel)};
  auto* reset = new QHBoxLayout;
  reset->addWidget(enhanced_.ResetUsageData);
  reset->addStretch();
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(Section(TBarString::PersonalizedMenus, panel));
  layout->addWidget(enhanced_.RecentFirst);
  layout->addLayout(Indented(enhanced_.FullMenusAfterDelay));
  layout->addLayout(reset);
  layout->addLayout(Section(TBarString::Other, panel));
  layout->addWidget(enhanced_.LargeIcons);
  layout->addWidget(enhanced_.Hint1);
  layout->addLayout(Indented(enhanced_.Hint2));
  layout->addLayout(AnimationsRow(enhanced_.Animations, panel));
  // The dependent box follows at once, before the manager hears of it.
  connect(enhanced_.RecentFirst, &QCheckBox::clicked, enhanced_.FullMenusAfterDelay,
          &QWidget::setEnabled);
  connect(enhanced_.Hint1, &QCheckBox::clicked, enhanced_.Hint2, &QWidget::setEnabled);
  // Bound after the enabling connections above because Qt runs a signal's slots in the order they
  // were connected.
  Bind(enhanced_.RecentFirst, &TbxBarManagerOptions::MenusShowRecentItemsFirst);
  Bind(enhanced_.FullMenusAfterDelay, &TbxBarManagerOptions::ShowFullMenusAfterDelay);
  Bind(enhanced_.LargeIcons, &TbxBarManagerImages::SetLargeIcons);
  Bind(enhanced_.Hint1, &TbxBarManagerOptions::ShowHint);
  Bind(enhanced_.Hint2, &TbxBarManagerOptions::ShowShortCutInHint);
  // The button changes no option, so it bypasses Bind and hands the whole job, confirmation
  // included, to the manager.
  connect(enhanced_.ResetUsageData, &QPushButton::clicked, this,
          [this] { manager_.ConfirmResetUsageData(); });
}

// Reloads the hidden panel too, so a later change of style shows current values. It can be called
// repeatedly, as it only reads from the manager.
void TbxOptionsPage::UpdateOptions() {
  const bool standard = manager_.Look().GetEffectiveStyle() == bmsStandard;
  standard_.Panel->setVisible(standard);
  enhanced_.Panel->setVisible(!standard);
  enhanced_.RecentFirst->setChecked(manager_.Options.MenusShowRecentItemsFirst);
  enhanced_.FullMenusAfterDelay->setChecked(manager_.Options.ShowFullMenusAfterDelay);
  // A dependent box keeps its own check mark while disabled: with recent items first off and full
  // menus on, it appears checked but greyed, and its stored option is not altered.
  enhanced_.FullMenusAfterDelay->setEnabled(manager_.Options.MenusShowRecentItemsFirst);
  for (QCheckBox* box : {standard_.LargeIcons, enhanced_.LargeIcons})
    box->setChecked(manager_.Images().LargeIcons());
  for (QCheckBox* box : {standard_.Hint1, enhanced_.Hint1})
    box->setChecked(manager_.Options.ShowHint);
  for (QCheckBox* box : {standard_.Hint2, enhanced_.Hint2})
    box->setChecked(manager_.Options.ShowShortCutInHint);
  // The standard panel's counterpart stays enabled whatever ShowHint says; the dependency applies
  // to the enhanced panel alone.
  enhanced_.Hint2->setEnabled(manager_.Options.ShowHint);
  for (QComboBox* combo : {standard_.Animations, enhanced_.Animations})
    combo->setCurrentIndex(manager_.Options.MenuAnimations);
}
