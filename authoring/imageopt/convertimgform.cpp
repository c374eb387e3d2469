/*
 * Converts one picture to JPEG or PNG and shows the original beside the result with both sizes.
 * The first show loads FSourcePath into Image1; ConvertBtnClick then encodes that picture in
 * memory, weighs the bytes against the source, asks where needed, writes the target and shows it
 * in Image2. Each conversion starts from Image1, which a conversion never changes, so repeated
 * tries with other settings do not add up their losses. Both views share zoom and scrolling, so
 * the same part of each can be compared.
 */
#include "authoring/imageopt/convertimgform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "authoring/common/projectlink.h"
#include "authoring/imageopt/pictureconvert.h"
#include "authoring/imageopt/pictureview.h"
#include "controls/dialoghelpers.h"
#include "images/picture/shownpicture.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/sizeinunits.h"
#include "platform/shown/plural.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"

namespace {

pictures::TShownPicture ReadPicture(const std::string& path) {
  return pictures::ReadShownPicture(QString::fromStdString(files::ToNative(path)), true);
}

// A spin box from 0 to max in steps of 5.
QSpinBox* StepSpin(const char* name, int max, int value) {
  auto* spin = Named(new QSpinBox, name);
  // The range has to come before the value: a new QSpinBox ends at 99, and the starting alpha of
  // 255 would be cut down to that.
  spin->setRange(0, max);
  spin->setSingleStep(5);
  spin->setValue(value);
  return spin;
}

}  // namespace

TConvertImgForm::TConvertImgForm(QWidget* parent) : QDialog(parent) {
  setObjectName("ConvertImgForm");
  setWindowTitle("Image Optimizer");
  // Builds the controls with their starting values before any signal is connected, so no handler
  // runs on a half-built dialog.
  BuildLayout();
  connect(JPEGChk, &QRadioButton::clicked, this, &TConvertImgForm::JPEGChkClick);
  connect(PNGChk, &QRadioButton::clicked, this, &TConvertImgForm::JPEGChkClick);
  connect(ModeBox, &QComboBox::currentIndexChanged, this, &TConvertImgForm::ModeBoxChange);
  connect(AlphaSpn, &QSpinBox::valueChanged, this, &TConvertImgForm::AlphaEdChange);
  // The clicked signal comes from the user only, not from setChecked; code that changes this box
  // has to call ZoomChkClick itself, as AlphaEdChange does.
  connect(ZoomChk, &QCheckBox::clicked, this, &TConvertImgForm::ZoomChkClick);
  connect(ConvertBtn, &QPushButton::clicked, this, &TConvertImgForm::ConvertBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(1070); });
  // Either view can start a drag, and MoveDrag then scrolls both.
  for (TPictureView* view : {Image1, Image2}) {
    connect(view, &TPictureView::DragStarted, this, &TConvertImgForm::StartDrag);
    connect(view, &TPictureView::DragMoved, this, &TConvertImgForm::MoveDrag);
    connect(view, &TPictureView::DragEnded, this, [this] { FDragging = false; });
  }
  // Called by hand to bring the controls in line with the starting choices: JPEG hides the PNG
  // panel, and Medium disables the alpha field.
  JPEGChkClick();
  ModeBoxChange();
}

void TConvertImgForm::BuildLayout() {
  auto* title = Named(new QLabel("<b>Convert picture</b><br>Please specify JPEG or PNG quality "
                                 "settings "),
                      "TitleLbl");
  Image1 = Named(new TPictureView, "Image1");
  Image2 = Named(new TPictureView, "Image2");
  OrigSzLbl = NewCaption("OrigSzLbl", "0");
  OptSzLbl = NewCaption("OptSzLbl", "0");
  auto* views = new QGridLayout;
  views->addWidget(NewCaption("OrigLbl", "Original: "), 0, 0);
  views->addWidget(NewCaption("OptLbl", "Optimized: "), 0, 1);
  views->addWidget(Image1, 1, 0);
  views->addWidget(Image2, 1, 1);
  views->addWidget(NewCaption("OrigSizeLbl", "Original size:"), 2, 0);
  views->addWidget(NewCaption("OptSizeLbl", "Optimized size:"), 2, 1);
  views->addWidget(OrigSzLbl, 3, 0);
  views->addWidget(OptSzLbl, 3, 1);
  views->setRowStretch(1, 1);

  ProgressBar1 = Named(new QProgressBar, "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  OkBtn = Named(new QPushButton("OK"), "NextBtn");
  OkBtn->setDefault(true);
  CancelBtn = Named(new QPushButton("Cancel"), "CancelBtn");
  HelpBtn = Named(new QPushButton("&Help"), "HelpBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ProgressBar1, 1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);

  auto* middle = new QHBoxLayout;
  middle->addLayout(views, 1);
  middle->addWidget(BuildOptions());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  resize(760, 460);
}

QWidget* TConvertImgForm::BuildOptions() {
  auto* box = Named(new QGroupBox, "OptionsBox");
  JPEGChk = Named(new QRadioButton("&JPEG"), "JPEGChk");
  PNGChk = Named(new QRadioButton("&PNG"), "PNGChk");
  JPEGChk->setChecked(true);
  QualitySpn = StepSpin("QualitySpn", 100, 30);
  auto* qualityLbl = NewCaption("QualityLbl", "&Quality:");
  qualityLbl->setBuddy(QualitySpn);

  PngPanel = Named(new QWidget, "PngPanel");
  ModeBox = Named(new QComboBox, "ModeBox");
  // The order must follow the values of TPngMode, because the index of the chosen item is cast
  // straight to it.
  ModeBox->addItems({"B&W", "Low", "Medium", "High", "Photo"});
  ModeBox->setCurrentIndex(int(TPngMode::Medium));
  AlphaSpn = StepSpin("AlphaSpn", 255, 255);
  auto* modeLbl = NewCaption("ModeLbl", "&Mode:");
  modeLbl->setBuddy(ModeBox);
  auto* png = new QGridLayout(PngPanel);
  png->setContentsMargins(0, 0, 0, 0);
  png->addWidget(modeLbl, 0, 0);
  png->addWidget(ModeBox, 0, 1);
  png->addWidget(NewCaption("AlphaLbl", "Alpha:"), 1, 0);
  png->addWidget(AlphaSpn, 1, 1);

  ConvertBtn = Named(new QPushButton("&Convert"), "ConvertBtn");
  ZoomChk = Named(new QCheckBox("&Zoom to fit"), "ZoomChk");
  // ZoomChkClick flips the state of the views without reading this box, so box and views have to
  // agree from the start.
  ZoomChk->setChecked(true);

  auto* layout = new QGridLayout(box);
  layout->addWidget(JPEGChk, 0, 0);
  layout->addWidget(PNGChk, 0, 1);
  layout->addWidget(qualityLbl, 1, 0);
  layout->addWidget(QualitySpn, 1, 1);
  layout->addWidget(PngPanel, 2, 0, 1, 2);
  layout->addWidget(ConvertBtn, 3, 0, 1, 2);
  layout->addWidget(ZoomChk, 4, 0, 1, 2);
  layout->setRowStretch(5, 1);
  return box;
}

// Supplies a picture already in memory. Setting FLoaded keeps FormActivate from reading the file,
// but FSourcePath still decides the target's name and the size compared with.
void TConvertImgForm::SetSourcePicture(const QImage& image) {
  Image1->SetPicture(image);
  FLoaded = true;
}

void TConvertImgForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (FActivated) return;
  // Set before the work below, which processes events and may open message boxes: another show
  // event in the meantime must not load the picture twice.
  FActivated = true;
  ApplyLanguageFile({this}, Program().LanguageIni);
  FormActivate();
}

bool TConvertImgForm::FormActivate() {
  // Lets the window paint itself before the read, which can take a while for a large picture.
  QApplication::processEvents();
  if (FLoaded) return true;
  const pictures::TShownPicture source = ReadPicture(FSourcePath);
  if (source.image.isNull()) {
    desktop::MessageDlg("Невозможно прочитать рисунок "_w + files::ShownPathText(FSourcePath),
                        desktop::Icon::Error, desktop::mbOK);
    // FLoaded stays false, so a later call tries the file again.
    return false;
  }
  Image1->SetPicture(source.image);
  FLoaded = true;
  // A damaged picture is still shown and can be converted, but the flag makes MayWrite ask before
  // it is overwritten and rules out the "already optimal" outcome.
  FSourceDamaged = source.damaged;
  if (FSourceDamaged)
    desktop::MessageDlg(pictures::DamagedPictureNote(), desktop::Icon::Warning, desktop::mbOK);
  return true;
}

// True when a result is on show, either newly written or the source kept as already optimal; false
// when the user declined or something failed.
bool TConvertImgForm::ConvertBtnClick() {
  const bool jpeg = JPEGChk->isChecked();
  const std::string target = ConvertTargetPath(FSourcePath, jpeg);
  if (!MayWrite(target)) {
    desktop::MessageDlg("Файл с указанным именем уже существует."_w, desktop::Icon::Warning,
                        desktop::mbOK);
    return false;
  }
  // Taken before the target may replace the source, to weigh the result against.
  const long long sourceBytes = std::llround(FileSizeInUnits(FSourcePath, 0));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // ConvProgress processes events during the conversion, so a second click could otherwise start
  // another conversion inside this one.
  ConvertBtn->setEnabled(false);
  // The settings are copied before the conversion starts, so changing a control while it runs
  // affects only the next one.
  TConvertSettings settings;
  settings.Jpeg = jpeg;
  settings.Quality = QualitySpn->value();
  settings.Mode = TPngMode(ModeBox->currentIndex());
  settings.Alpha = AlphaSpn->value();
  std::string error, bytes;
  try {
    // The result is kept in memory first, so the size checks below can still turn it down with the
    // target untouched.
    bytes = ConvertedBytes(
        Image1->Picture(), settings, target,
        [this](pictures::ProgressStage stage, int percent) { ConvProgress(stage, percent); });
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  // Reached after success and failure alike, because the exception was turned into a text above:
  // button, cursor and bar are always put back.
  ConvertBtn->setEnabled(true);
  QApplication::restoreOverrideCursor();
  ProgressBar1->setValue(0);
  if (error.empty() && wintext::SameText(target, FSourcePath) &&
      AlreadyOptimal(bytes, sourceBytes)) {
    desktop::MessageDlg("Рисунок "_w + files::ShownPathText(FSourcePath) +
                            " уже оптимален: новый файл не меньше ("_w +
                            BytesText(std::ssize(bytes)) + "), исходный оставлен как есть."_w,
                        desktop::Icon::Information, desktop::mbOK);
    // The source itself counts as the result, so FTargetPath names a usable file and the second
    // view shows the original with its own size.
    FTargetPath = FSourcePath;
    ShowTarget(Image1->Picture(), sourceBytes);
    return true;
  }
  if (error.empty() && !MayWriteLarger(target, std::ssize(bytes), sourceBytes)) return false;
  try {
    if (error.empty()) {
      // Written before FTargetPath is set: if writing throws, FTargetPath keeps its earlier value.
      WriteConverted(target, bytes);
      FTargetPath = target;
      // The bytes just put in place show the result: no second trip to the disk for them.
      const QByteArray written = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
      // The byte array only borrows the buffer of bytes, which therefore must stay alive and
      // unchanged while the picture is decoded.
      ShowTarget(pictures::ShownPictureOf(written, true).image, std::ssize(bytes));
    }
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  if (!error.empty()) {
    desktop::MessageDlg(error, desktop::Icon::Error, desktop::mbOK);
    return false;
  }
  return true;
}

// The result is no smaller than the whole source it would replace and shows the same pixels:
// the source is kept.
bool TConvertImgForm::AlreadyOptimal(const std::string& bytes, long long sourceBytes) const {
  // Cheap tests come first. For a source of 1000 bytes, a result of 999 ends here without being
  // decoded, while 1000 or more goes on to the pixel comparison.
  if (FSourceDamaged || sourceBytes <= 0 || std::ssize(bytes) < sourceBytes) return false;
  const QImage written =
      QImage::fromData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
  const QImage& source = Image1->Picture();
  // Both sides are brought to one format, so that a palette picture and a true-colour one with the
  // same pixels count as equal. A lossy result usually differs somewhere and is then left to
  // MayWriteLarger.
  return !written.isNull() && written.size() == source.size() &&
         written.convertToFormat(QImage::Format_ARGB32) ==
             source.convertToFormat(QImage::Format_ARGB32);
}

bool TConvertImgForm::MayWriteLarger(const std::string& target, long long bytes,
                                     long long sourceBytes) const {
  // Asks only about real growth: 40000 bytes becoming 40000 passes, 40001 asks. A source size of 0
  // or less gives nothing to compare with and passes too.
  if (sourceBytes <= 0 || bytes <= sourceBytes) return true;
  return desktop::MessageDlg(
             "Новый файл "_w + files::ShownPathText(target) + " больше исходного: "_w +
                 BytesText(bytes) + " вместо "_w + BytesText(sourceBytes) + ". Записать его?"_w,
             desktop::Icon::Warning,
             desktop::mbYes | desktop::mbNo | desktop::mbDefaultNo) == desktop::mrYes;
}

bool TConvertImgForm::MayWrite(const std::string& target) const {
  // The ordinary overwrite check applies unless a damaged source would be replaced by its own
  // conversion. That case has its own question, since the readable remains of the file would be
  // lost.
  if (!FSourceDamaged || !wintext::SameText(target, FSourcePath)) return MayOverwrite(target);
  return desktop::MessageDlg(pictures::DamagedPictureNote() + " "_w +
                                 "Записать преобразованный рисунок поверх него?"_w,
                             desktop::Icon::Warning,
                             desktop::mbYes | desktop::mbNo) == desktop::mrYes;
}

void TConvertImgForm::ShowTarget(const QImage& picture, long long bytes) {
  OptSzLbl->setText(wintext::ToQt(BytesText(bytes)));
  Image2->SetPicture(picture);
  // Takes over the zoom state of the first view, because ZoomChkClick derives the next state for
  // both from that one.
  Image2->SetFitted(Image1->Fitted());
  QApplication::processEvents();
}

// The bar follows the conversion and the window answers its events, but not more often than
// every kProgressMs: the rows of a small picture come far faster than anyone can see them.
void TConvertImgForm::ConvProgress(pictures::ProgressStage stage, int percent) {
  // The timer is not valid before its first start, so the first report always gets through.
  // Reports inside the interval are dropped, possibly the last one too, which is why
  // ConvertBtnClick resets the bar itself.
  if (FProgressShown.isValid() && !FProgressShown.hasExpired(kProgressMs)) return;
  FProgressShown.start();
  // Only the low byte of the percentage is used, so 37 stays 37; stages other than Running put the
  // bar at 0.
  ProgressBar1->setValue(stage == pictures::ProgressStage::Running ? (percent & 0xFF) : 0);
  QApplication::processEvents();
}

void TConvertImgForm::JPEGChkClick() { PngPanel->setVisible(PNGChk->isChecked()); }

void TConvertImgForm::ModeBoxChange() {
  const auto mode = TPngMode(ModeBox->currentIndex());
  // Only these two modes let the user set alpha. The field keeps its value while disabled, and
  // ConvertBtnClick passes it on in every mode.
  AlphaSpn->setEnabled(mode == TPngMode::High || mode == TPngMode::Photo);
}

void TConvertImgForm::AlphaEdChange() {
  // Going from 255 to 250 with the zoom on switches both views out of fitting; at 255, or with the
  // zoom already off, nothing changes.
  if (AlphaSpn->value() >= 255 || !ZoomChk->isChecked()) return;
  ZoomChk->setChecked(false);
  ZoomChkClick();
}

void TConvertImgForm::ZoomChkClick() {
  // The new state comes from the first view and goes to both, so they cannot drift apart.
  const bool fit = !Image1->Fitted();
  Image1->SetFitted(fit);
  Image2->SetFitted(fit);
}

void TConvertImgForm::StartDrag(QPoint at) {
  FDragging = true;
  FDragFrom = at;
}

void TConvertImgForm::MoveDrag(QPoint at) {
  // A fitted picture is not scrolled, so a drag over it does nothing.
  if (!FDragging || Image1->Fitted()) return;
  const QPoint delta = at - FDragFrom;
  Image1->ScrollBy(delta.x(), delta.y());
  Image2->ScrollBy(delta.x(), delta.y());
  // Each move scrolls by the step since the last one. From (10,10) to (14,12) scrolls by (4,2),
  // and on to (15,12) by (1,0); without this line the second step would be (5,2) and the picture
  // would run ahead of the mouse.
  FDragFrom = at;
}
