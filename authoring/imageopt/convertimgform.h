#pragma once
// The image optimizer: converts one picture into a JPEG of a chosen quality or a PNG of a chosen
// colour depth (with an optional uniform alpha), beside the source and under its name, and shows
// the source and the result side by side with their sizes; a result larger than its source is
// written only when the user agrees.
// Callers preset FSourcePath, OrigSzLbl and, for a picture in hand, FLoaded with the picture put by
// SetSourcePicture; after OK they read FTargetPath.
#include <QDialog>
#include <QElapsedTimer>
#include <QPoint>
#include <string>

#include "images/picture/graphic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TPictureView;

class TConvertImgForm : public QDialog {
  Q_OBJECT
 public:
  explicit TConvertImgForm(QWidget* parent = nullptr);

  void SetSourcePicture(const QImage& image);
  // Loads the source unless the caller loaded it; false (after the message) when unreadable.
  // A damaged source is shown as far as it could be read, after a warning.
  bool FormActivate();
  // True when the target was written.
  bool ConvertBtnClick();
  void JPEGChkClick();
  void ModeBoxChange();
  void AlphaEdChange();
  void ZoomChkClick();
  void ConvProgress(pictures::ProgressStage stage, int percent);

  std::string FSourcePath;
  bool FLoaded = false;
  std::string FTargetPath;

  TPictureView* Image1;
  TPictureView* Image2;
  QLabel* OrigSzLbl;
  QLabel* OptSzLbl;
  QRadioButton* JPEGChk;
  QRadioButton* PNGChk;
  QSpinBox* QualitySpn;
  QWidget* PngPanel;
  QComboBox* ModeBox;
  QSpinBox* AlphaSpn;
  QPushButton* ConvertBtn;
  QCheckBox* ZoomChk;
  QProgressBar* ProgressBar1;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  QWidget* BuildOptions();
  // The result beside the source: its picture and its size in bytes.
  void ShowTarget(const QImage& picture, long long bytes);
  // Whether a target of bytes may be written where the source had sourceBytes (0 when the
  // picture came from no file): a larger one only after a question, No by default.
  bool AlreadyOptimal(const std::string& bytes, long long sourceBytes) const;
  bool MayWriteLarger(const std::string& target, long long bytes, long long sourceBytes) const;
  // Whether the target may be written: over an existing file after the overwrite question,
  // over a damaged source after a question that says so.
  bool MayWrite(const std::string& target) const;
  void StartDrag(QPoint at);
  void MoveDrag(QPoint at);

  bool FActivated = false;
  bool FSourceDamaged = false;
  bool FDragging = false;
  QPoint FDragFrom;
  static constexpr int kProgressMs = 40;
  QElapsedTimer FProgressShown;  // since the bar and the window last showed the conversion
};
