#pragma once
// The customizing form's Options page: the standard panel (large icons, tool tips, shortcut keys
// in tool tips, menu animations) for the standard style, the enhanced one (personalized menus,
// the usage-data reset and the same switches) for every other. Boxes write straight into the
// manager; a box that depends on another is enabled only while that one is checked.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class TbxBarManager;
class TbxBarManagerImages;
class TbxBarManagerOptions;

class TbxOptionsPage : public QWidget {
  Q_OBJECT

 public:
  explicit TbxOptionsPage(TbxBarManager& manager);

  struct TStandardPanel {
    QWidget* Panel;
    QCheckBox *LargeIcons, *Hint1, *Hint2;
    QComboBox* Animations;
  };
  struct TEnhancedPanel {
    QWidget* Panel;
    QCheckBox *RecentFirst, *FullMenusAfterDelay;
    QPushButton* ResetUsageData;
    QCheckBox *LargeIcons, *Hint1, *Hint2;
    QComboBox* Animations;
  };
  const TStandardPanel& Standard() const { return standard_; }
  const TEnhancedPanel& Enhanced() const { return enhanced_; }

  // Shows the panel of the effective style and reloads the boxes from the manager.
  void UpdateOptions();

 private:
  void BuildStandard();
  void BuildEnhanced();
  // The five animations, in the order of the manager's values.
  QComboBox* AnimationsCombo(QWidget* panel);
  // Wires a box to a manager switch.
  void Bind(QCheckBox* box, bool TbxBarManagerOptions::*value);
  // Wires a box to an image-list setter, which refreshes the form itself.
  void Bind(QCheckBox* box, void (TbxBarManagerImages::*setter)(bool));

  TbxBarManager& manager_;
  TStandardPanel standard_{};
  TEnhancedPanel enhanced_{};
};
