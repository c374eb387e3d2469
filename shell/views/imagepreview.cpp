/*
 * Shows an image file, or just its name and size, inside a framed panel. ShowFile reads the file's
 * dimensions and picture, sets the caption or damage note, and then has FitPicture scale and
 * centre the image. The damage flag and the label's text must be set before that, because they
 * decide how much room is left.
 */
#include "shell/views/imagepreview.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "images/imageinfo/dcimageinfo.h"
#include "images/picture/shownpicture.h"
#include "platform/files/files.h"
#include "platform/files/sizeinunits.h"
#include "platform/shown/filesize.h"
#include "platform/text/wintext.h"

// Shrinks but never enlarges: 800 by 600 in a 200 by 200 panel takes the smaller scale, 0.25, and
// gives 200 by 150. A picture that fits, or one of unknown size (0), gets the whole panel without
// stretching.
TPreviewFit FitPreview(int width, int height, int panelWidth, int panelHeight) {
  if ((width > panelWidth || height > panelHeight) && width > 0 && height > 0) {
    const double scale = std::min(static_cast<double>(panelWidth) / width,
                                  static_cast<double>(panelHeight) / height);
    return {static_cast<int>(std::lround(width * scale)),
            static_cast<int>(std::lround(height * scale)), true};
  }
  return {panelWidth, panelHeight, false};
}

std::string PreviewSizeText(double bytes) {
  // 1023 bytes are still shown as a plain count; from 1024 on the general size format is used.
  if (bytes > 1023) return FormatSizeText(true, bytes);
  return std::to_string(static_cast<long long>(bytes)) + "байт"_w;
}

TImagePreview::TImagePreview(QWidget* parent) : QFrame(parent) {
  setObjectName("ImgPan");
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label_ = new QLabel(QStringLiteral("Image Preview"), this);
  label_->setObjectName("ImgPanLbl");
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label_);
  // Kept out of the layout, so that FitPicture can place it freely over the label.
  image_ = new QLabel(this);
  image_->setObjectName("PrevImg");
  image_->setAlignment(Qt::AlignCenter);
  image_->hide();
}

void TImagePreview::ShowFile(const std::string& path, const std::string& name, bool showPicture) {
  const QString text = wintext::ToQt(name + ": " + PreviewSizeText(FileSizeInUnits(path, 0)));
  // Cleared first, so that the text-only path does not keep the last picture's state.
  damaged_ = false;
  label_->setAlignment(Qt::AlignCenter);
  if (!showPicture) {
    label_->setText(text);
    image_->hide();
    return;
  }
  imageinfo::TDCImageInfo info;
  const QString native = QString::fromStdString(files::ToNative(path));
  info.ReadFromFile(native);
  const pictures::TShownPicture shown =
      pictures::ReadShownPicture(native, false, contentsRect().size());
  picture_ = shown.image;
  damaged_ = shown.damaged;
  // A damaged picture says so above it, and in its hint.
  const QString note = damaged_ ? wintext::ToQt(pictures::DamagedPictureNote()) : QString();
  image_->setToolTip(damaged_ ? text + "\n" + note : text);
  label_->setText(note);
  label_->setAlignment(damaged_ ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter);
  image_->setPixmap(QPixmap::fromImage(picture_));
  // The fit goes by the dimensions read from the file, not by those of picture_.
  FitPicture(info.ImageWidth, info.ImageHeight);
  image_->show();
}

void TImagePreview::SetPicture(const QImage& picture) {
  picture_ = picture;
  image_->setPixmap(QPixmap::fromImage(picture_));
  // Shown at its own size, so any stretching left by an earlier FitPicture is turned off.
  image_->setScaledContents(false);
  image_->resize(picture_.size());
}

void TImagePreview::FitPicture(int width, int height) {
  QRect panel = contentsRect();
  // Room for the note, wrapped to the panel's width, is taken off the top; max guards against the
  // -1 that Qt gives when there is no such height.
  if (damaged_) panel.setTop(panel.top() + std::max(0, label_->heightForWidth(panel.width())));
  const TPreviewFit fit = FitPreview(width, height, panel.width(), panel.height());
  image_->setScaledContents(fit.Stretch);
  // Half the spare room goes on each side: a height of 150 in 200 starts 25 pixels down.
  image_->setGeometry(panel.x() + (panel.width() - fit.Width) / 2,
                      panel.y() + (panel.height() - fit.Height) / 2, fit.Width, fit.Height);
}
