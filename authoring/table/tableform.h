#pragma once
// The table wizard: builds a TABLE element with its size, alignment, spacing, border,
// background, caption, header row and column, and the cell texts of a grid or a CSV file.
#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;
class TDir;
class TProjectRoot;
class TUnit;

class TTableForm : public QDialog {
  Q_OBJECT
 public:
  explicit TTableForm(QWidget* parent = nullptr);

  void UpdateGridSize();
  // The opening text (caption and rows included) and the closing one; empty when the background
  // preparation was refused.
  bool BuildTableTags(std::string& open, std::string& close);
  // True when the table was inserted.
  bool BuildTableHTML();
  bool PrepareTableBackground();
  void GridBtnClick();
  // Reads a CSV file into the grid.
  void ImportCsv(const std::string& path);
  void LoadBtnClick();
  void BgPicBtnClick();
  void OkBtnClick();
  void CancelBtnClick();

  int FColCount = 1, FRowCount = 1;
  bool FUseGrid = false;
  bool FProjectMode = false;
  TProjectRoot* FRoot = nullptr;
  TDir* FDir = nullptr;
  std::string FSubDir;
  TUnit* FPageUnit = nullptr;
  std::string FPageFile;

  QLabel* TitlePanel;
  QWidget* MainPage;
  QSpinBox *WidthSpn, *HeightSpn, *ColSpn, *RowSpn, *SpacingSpn, *PaddingSpn, *BorderSpn;
  QComboBox *WidthBox, *HeightBox, *AlignBox, *CaptPlaceBox;
  QCheckBox *StrictSizeChk, *ColHeadChk, *RowHeadChk, *ColsChk, *LogicChk, *EmptyChk;
  QLineEdit *CaptionEd, *BgColorEd, *BgPicFnEd, *CSSClassEd, *IdEd;
  QPushButton *BgColorBtn, *BgPicBtn, *GridBtn, *OkBtn, *CancelBtn, *HelpBtn;
  QWidget* GridPan;
  QTableWidget* Grid;
  QPushButton* LoadBtn;

 private:
  std::string RowsText() const;
  QString FHint;  // the header hint shown under the caption
};

int RunTableWizard();
