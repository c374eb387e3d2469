#pragma once
// The "Decor" page of the new project wizard and the root dialog: style-sheet choice, text,
// hyperlink and background styles, and a live preview. Controls enable each other as the
// style-sheet, apply-CSS and read-only boxes say; the colour buttons and sample labels open the
// colour dialog.
#include <QWidget>
#include <string>

#include "site/decor/decorstyle.h"

class QCheckBox;
class QComboBox;
class TbxfFontNameComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TDecoration;

class TDecorPage : public QWidget {
  Q_OBJECT
 public:
  explicit TDecorPage(TStyleVariant variant, QWidget* parent = nullptr);

  TDecorValues Values() const;
  void SetValues(const TDecorValues& values);
  // Shows a stored decoration (not the style-sheet boxes, which each dialog sets).
  void ShowDecoration(const TDecoration& decoration);
  // "And do not change here": every control of the page off while locked.
  void SetLocked(bool locked);
  void UpdateEnabled();
  // Refreshes the preview panel from the controls.
  void Render();
  // Opens the colour dialog for a colour edit; true on OK.
  bool PickColorFor(QLineEdit* edit);

  // Start folders and filters of the two browse buttons.
  std::string StyleDir, StyleFilter = "All files|*.*|", StyleDefaultExt;
  std::string PictureDir, PictureFilter;

  QCheckBox* UseCSSChk;
  QCheckBox* ApplyCSSChk;
  QLineEdit* CSSFileEd;
  QPushButton* CSSFileBtn;
  QCheckBox* ReadOnlyChk;
  QTabWidget* DecorTabs;
  TbxfFontNameComboBox* FontNameBox;
  QSpinBox* FontSizeUD;
  QComboBox* SizeUnitBox;
  QLineEdit* TextColorEd;
  QCheckBox* BoldChk;
  QLineEdit* LinkColorEd;
  QLineEdit* VLinkColorEd;
  QLineEdit* ALinkColorEd;
  QLineEdit* HLinkColorEd;
  QPushButton* HLinkColorBtn;
  QCheckBox* UnderlineChk;
  QCheckBox* ReverseChk;
  QLineEdit* BgColorEd;
  QLineEdit* PictureEd;
  QPushButton* PictureBtn;
  QComboBox* PosXBox;
  QComboBox* PosYBox;
  QComboBox* RepeatBox;
  QCheckBox* NoScrollChk;
  QFrame* PreviewPnl;
  QLabel* LinkLbl;
  QLabel* VLinkLbl;
  QLabel* ALinkLbl;
  QLabel* HLinkLbl;
  QLabel* TextLbl;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildTextTab();
  QWidget* BuildLinkTab();
  QWidget* BuildBackgroundTab();
  QWidget* BuildPreview();
  // A colour edit with its caption and "..." button: <stem>Lbl, <stem>Ed, <stem>Btn.
  QLineEdit* ColorRow(class QGridLayout* grid, int row, const std::string& stem,
                      const char* caption, QPushButton** button = nullptr);
  void Changed();
  void BrowseStyle();
  void BrowsePicture();

  TStyleVariant FVariant;
  bool FLocked = false;
  bool FLoading = false;
  std::vector<QWidget*> FTabControls;  // every control of the three tabs
  std::vector<QWidget*> FCssOnly;      // controls that need style sheets
};

// The stored decoration's values as the page shows them.
TDecorValues DecorValuesOf(const TDecoration& decoration);
// Stores what both dialogs keep of the page: colours, link flags, font name and size, picture
// and its placement (not the style-sheet boxes, bold or the size unit).
void StoreDecorValues(const TDecorValues& values, TDecoration& decoration);
