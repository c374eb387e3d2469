#pragma once
// The image preview under the project tree: a lowered panel with the chosen file's name and
// size, and the picture of a picture file scaled down to the panel.
#include <QFrame>
#include <QImage>
#include <string>

class QLabel;

// The picture control's size for a W x H picture in a PW x PH panel: a picture larger than the
// panel is scaled down, keeping its proportions, and stretched; any other fills the panel unscaled.
struct TPreviewFit {
  int Width;
  int Height;
  bool Stretch;
};
TPreviewFit FitPreview(int width, int height, int panelWidth, int panelHeight);

// "512байт" below 1024 bytes, else the short size text ("1,5 КБ").
std::string PreviewSizeText(double bytes);

class TImagePreview : public QFrame {
 public:
  explicit TImagePreview(QWidget* parent = nullptr);

  // Shows "name: size"; with showPicture the file's picture too (with a note above it when the
  // picture is damaged), else the picture is hidden.
  void ShowFile(const std::string& path, const std::string& name, bool showPicture);
  bool PictureDamaged() const { return damaged_; }
  // Puts a picture 1:1 into the picture control (an acquired image).
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

  QLabel* ImgPanLbl() const { return label_; }
  QLabel* PrevImg() const { return image_; }

 private:
  void FitPicture(int width, int height);

  QLabel* label_;
  QLabel* image_;
  QImage picture_;
  bool damaged_ = false;
};
