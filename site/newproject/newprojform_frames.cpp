/*
 * Builds the frames page of the wizard and keeps its layout choice, tabs and thumbnails in step. A
 * click on a layout radio button or a double click on its thumbnail leads to FrameRadioClick,
 * which shows the matching number of tabs, relabels the size boxes and redraws the pictures. Tab
 * visibility is the shared state: CheckFrames, DrawThumbnails and FramesetValues read it to tell
 * which frames are in use. Tab positions are fixed, with 0 to 3 for the frames, 4 for the hidden
 * frame and 5 for the NOFRAMES text.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <set>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "site/newproject/newprojform.h"

namespace {

// The frames of each layout as parts of the thumbnail: x, y, width, height.
const std::vector<QRectF>& LayoutRects(int layout) {
  // The order of the rectangles is the order of the frame tabs, so rectangle 1 of a layout lights
  // up for the second tab. Each row must have as many entries as ShownFrames gives for that
  // layout.
  static const std::vector<QRectF> kRects[] = {
      {{0, 0, 1, 1}},
      {{0, 0, 1, .3}, {0, .3, 1, .7}},
      {{0, 0, .3, 1}, {.3, 0, .7, 1}},
      {{0, 0, 1, .25}, {0, .25, 1, .5}, {0, .75, 1, .25}},
      {{0, 0, .25, 1}, {.25, 0, .5, 1}, {.75, 0, .25, 1}},
      {{0, 0, .3, 1}, {.3, 0, .7, .5}, {.3, .5, .7, .5}},
      {{0, 0, 1, .3}, {0, .3, .5, .7}, {.5, .3, .5, .7}},
      {{0, 0, .3, .3}, {.3, 0, .7, .3}, {0, .3, .3, .7}, {.3, .3, .7, .7}}};
  // No range check: layout must be 0 to 7.
  return kRects[layout];
}

// A thumbnail of the layout with the frame at `active` (or none, -1) filled.
QPixmap Thumbnail(int layout, int active) {
  QPixmap picture(48, 40);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  const std::vector<QRectF>& rects = LayoutRects(layout);
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    const QRectF& r = rects[i];
    // Scaled to 47 by 39, one less than the picture, because drawRect puts the right and bottom
    // lines at x + width and y + height. A full-size frame then ends on the last pixel, 47 and 39,
    // instead of outside the picture.
    const QRectF frame(r.x() * 47, r.y() * 39, r.width() * 47, r.height() * 39);
    painter.fillRect(frame, i == active ? QColor(0, 0, 160) : QColor(224, 224, 224));
    painter.setPen(Qt::black);
    painter.drawRect(frame);
  }
  return picture;
}

// Gives 1 frame for layout 0, 2 for layouts 1 and 2, 3 for layouts 3 to 6, and 4 for layout 7.
int ShownFrames(int layout) {
  if (layout == 0) return 1;
  if (layout <= 2) return 2;
  if (layout <= 6) return 3;
  return 4;
}

}  // namespace

QWidget* TNewProjForm::BuildFrameTab(int n) {
  // The reference is to an element of the form's own array, so the click handler below can keep
  // using it after this method returns.
  TFrameTab& f = Frames[n];
  // Object names and the default frame name count from 1, so n = 0 gives Frame1, Frame1Tab and
  // Frame1NameEd. The defaults differ from tab to tab, which CheckFrames requires of frame names.
  const std::string name = "Frame" + std::to_string(n + 1);
  f.Tab = NewNamed<QWidget>((name + "Tab").c_str());
  auto* grid = new QGridLayout(f.Tab);
  f.NameEd = NewNamed<QLineEdit>((name + "NameEd").c_str(), QString::fromStdString(name));
  f.FileEd = NewNamed<QLineEdit>((name + "FileEd").c_str());
  f.SizeLbl = NewNamed<QLabel>((name + "SizeLbl").c_str(), "Width:");
  // The first frame starts with a size of 150 and the others with "*".
  f.SizeEd = NewNamed<QLineEdit>((name + "SizeEd").c_str(), n == 0 ? "150" : "*");
  f.FixedChk = NewNamed<QCheckBox>((name + "FixedChk").c_str(), "Fixed");
  f.ScrollBox = NewNamed<QComboBox>((name + "ScrollBox").c_str());
  f.ScrollBox->addItems({"Auto", "Yes", "No"});
  auto* fileBtn = NewNamed<QPushButton>((name + "FileBtn").c_str(), "...");
  fileBtn->setFixedWidth(28);
  grid->addWidget(NewNamed<QLabel>((name + "NameLbl").c_str(), "Name:"), 0, 0);
  grid->addWidget(f.NameEd, 0, 1, 1, 2);
  grid->addWidget(NewNamed<QLabel>((name + "FileLbl").c_str(), "File:"), 1, 0);
  grid->addWidget(f.FileEd, 1, 1);
  grid->addWidget(fileBtn, 1, 2);
  grid->addWidget(f.SizeLbl, 2, 0);
  grid->addWidget(f.SizeEd, 2, 1);
  grid->addWidget(f.FixedChk, 2, 2);
  grid->addWidget(NewNamed<QLabel>((name + "ScrollLbl").c_str(), "Scroll:"), 3, 0);
  grid->addWidget(f.ScrollBox, 3, 1);
  connect(fileBtn, &QPushButton::clicked, this, [this, &f] { BrowseInto(f.FileEd, ""); });
  return f.Tab;
}

QWidget* TNewProjForm::BuildFramesPage() {
  auto* page = NewNamed<QWidget>("Frames");
  auto* layout = new QVBoxLayout(page);
  UseFramesChk = NewNamed<QCheckBox>("UseFramesChk", "&Use Frames");
  HiddenFrameChk = NewNamed<QCheckBox>("HiddenFrameChk", "&Add extra hidden frame");
  // Stays disabled until frames are switched on by UseFramesClick or by choosing a layout above 0.
  HiddenFrameChk->setEnabled(false);
  auto* top = new QHBoxLayout;
  top->addWidget(UseFramesChk);
  top->addWidget(HiddenFrameChk);
  top->addStretch();
  layout->addLayout(top);
  auto* layouts = new QGridLayout;
  for (int i = 0; i < 8; ++i) {
    Thumbnails[i] = NewNamed<QLabel>(("Thumbnail" + std::to_string(i)).c_str());
    LayoutRadios[i] = NewNamed<QRadioButton>(("FrameRadio" + std::to_string(i)).c_str());
    layouts->addWidget(Thumbnails[i], 0, i, Qt::AlignCenter);
    layouts->addWidget(LayoutRadios[i], 1, i, Qt::AlignCenter);
    // Connected to clicked, which setChecked does not emit. FrameRadioClick sets the button itself
    // and would otherwise be called again from inside its own run.
    connect(LayoutRadios[i], &QRadioButton::clicked, this, [this, i] { FrameRadioClick(i); });
    // A label has no double-click signal, so eventFilter watches for the event.
    Thumbnails[i]->installEventFilter(this);
  }
  LayoutRadios[0]->setChecked(true);
  layout->addLayout(layouts);
  FrameTabs = NewNamed<QTabWidget>("FrameTabs");
  // The four frame tabs must be added first, followed by the hidden frame and NoFrames tabs,
  // because other methods address them by position.
  for (int n = 0; n < 4; ++n) FrameTabs->addTab(BuildFrameTab(n), QString("Frame%1").arg(n + 1));
  HiddenTab = NewNamed<QWidget>("HiddenFrameTab");
  auto* hidden = new QGridLayout(HiddenTab);
  HiddenNameEd = NewNamed<QLineEdit>("HiddenNameEd", "HiddenFrame");
  HiddenFileEd = NewNamed<QLineEdit>("HiddenFileEd");
  hidden->addWidget(NewNamed<QLabel>("HiddenNameLbl", "Name:"), 0, 0);
  hidden->addWidget(HiddenNameEd, 0, 1);
  hidden->addWidget(NewNamed<QLabel>("HiddenFileLbl", "File:"), 1, 0);
  hidden->addWidget(HiddenFileEd, 1, 1);
  hidden->setRowStretch(2, 1);
  FrameTabs->addTab(HiddenTab, "HiddenFrame");
  NoFramesTab = NewNamed<QWidget>("NoFramesTab");
  auto* noFrames = new QVBoxLayout(NoFramesTab);
  NoFramesEd = NewNamed<QLineEdit>("NoFramesEd", "noframes.txt");
  noFrames->addWidget(
      NewNamed<QLabel>("NoFramesLbl", "Select a file with HTML code for <NOFRAMES>:"));
  noFrames->addWidget(NoFramesEd);
  noFrames->addStretch();
  FrameTabs->addTab(NoFramesTab, "NoFrames");
  // Hides the frame tabs and the hidden frame tab; NoFrames at position 5 stays visible.
  for (int i = 0; i < 5; ++i) FrameTabs->setTabVisible(i, false);
  layout->addWidget(FrameTabs);
  connect(UseFramesChk, &QCheckBox::clicked, this, &TNewProjForm::UseFramesClick);
  // Uses toggled, not clicked, so that the tab also follows when UseFramesClick clears the box
  // from code.
  connect(HiddenFrameChk, &QCheckBox::toggled, this,
          [this](bool on) { FrameTabs->setTabVisible(4, on); });
  // Connected after the tabs are added, so that their insertion does not trigger redraws of a
  // half-built page.
  connect(FrameTabs, &QTabWidget::currentChanged, this, [this] { DrawThumbnails(); });
  DrawThumbnails();
  return page;
}

bool TNewProjForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick)
    for (int i = 0; i < 8; ++i)
      if (watched == Thumbnails[i]) {
        // setChecked does not emit clicked, so the handler is called directly afterwards.
        // Returning true then ends the processing of this event.
        LayoutRadios[i]->setChecked(true);
        FrameRadioClick(i);
        return true;
      }
  return QDialog::eventFilter(watched, event);
}

int TNewProjForm::Layout() const {
  for (int i = 0; i < 8; ++i)
    if (LayoutRadios[i]->isChecked()) return i;
  // With no button set, the single-frame layout is assumed.
  return 0;
}

void TNewProjForm::DrawThumbnails() {
  const int selected = Layout();
  const int tab = FrameTabs->currentIndex();
  // The hidden frame and NoFrames tabs have no rectangle in a thumbnail, so they give -1 and
  // nothing is filled. Only the selected layout shows the active frame; the rest are drawn plain.
  const int active = tab >= 0 && tab < 4 && FrameTabs->isTabVisible(tab) ? tab : -1;
  for (int i = 0; i < 8; ++i) Thumbnails[i]->setPixmap(Thumbnail(i, i == selected ? active : -1));
}

void TNewProjForm::FrameRadioClick(int layout) {
  LayoutRadios[layout]->setChecked(true);
  // Picking a layout with more than one frame switches frames on by itself. Layout 0 leaves the
  // check box as it was.
  if (layout > 0) {
    UseFramesChk->setChecked(true);
    HiddenFrameChk->setEnabled(true);
  }
  const int shown = ShownFrames(layout);
  // Touches the four frame tabs only; the hidden frame tab follows its own check box. Layout 4,
  // for example, shows tabs 0 to 2.
  for (int n = 0; n < 4; ++n) FrameTabs->setTabVisible(n, n < shown);
  if (layout == 0) Frames[0].FixedChk->setChecked(true);
  // These layouts begin with a split into rows, so the size of their first frame is a height.
  const bool rows = layout == 1 || layout == 3 || layout == 6 || layout == 7;
  for (int n = 0; n < 4; ++n) Frames[n].SizeLbl->setText(n < 2 && rows ? "Height:" : "Width:");
  // Gives the third frame the second one's label. In layout 3, three stacked rows, all three then
  // read "Height:".
  Frames[2].SizeLbl->setText(Frames[1].SizeLbl->text());
  // These layouts split their second part the other way. Layout 5 has a left column and two
  // stacked frames beside it, so the labels are Width, Height, Height; layout 6 gives Height,
  // Width, Width.
  if (layout == 5 || layout == 6)
    for (int n = 1; n < 3; ++n) Frames[n].SizeLbl->setText(layout == 5 ? "Height:" : "Width:");
  // In the two by two grid a size belongs to a row and a column at once, so frames 1 and 3 share
  // one label and frames 2 and 4 the other, replacing the labels set above.
  if (layout == 7) {
    Frames[0].SizeLbl->setText("1st row/col size:");
    Frames[1].SizeLbl->setText("2nd row/col size:");
    Frames[2].SizeLbl->setText(Frames[0].SizeLbl->text());
    Frames[3].SizeLbl->setText(Frames[1].SizeLbl->text());
  }
  DrawThumbnails();
}

void TNewProjForm::UseFramesClick() {
  if (UseFramesChk->isChecked()) {
    HiddenFrameChk->setEnabled(true);
    // Goes through the handler with the current layout to bring back its tabs and labels.
    FrameRadioClick(Layout());
    return;
  }
  for (int i = 0; i < 5; ++i) FrameTabs->setTabVisible(i, false);
  LayoutRadios[0]->setChecked(true);
  // Also hides the hidden frame's tab through the toggled signal, so a later switch back on starts
  // without it.
  HiddenFrameChk->setChecked(false);
  HiddenFrameChk->setEnabled(false);
  DrawThumbnails();
}

bool TNewProjForm::CheckFrames() {
  if (!UseFramesChk->isChecked()) return true;
  std::vector<std::string> names;
  std::string missing = "Для"_w;
  bool anyMissing = false;
  for (int n = 0; n < 4; ++n) {
    const TFrameTab& f = Frames[n];
    // The first frame is checked even if its tab is not visible; the others only while shown.
    if (n > 0 && !FrameTabs->isTabVisible(n)) continue;
    const std::string name = wintext::FromQt(f.NameEd->text());
    // An empty name or size fails the check without a message.
    if (name.empty() || f.SizeEd->text().isEmpty()) return false;
    names.push_back(name);
    if (f.FileEd->text().isEmpty()) {
      missing += " " + name + ",";
      anyMissing = true;
    }
  }
  if (FrameTabs->isTabVisible(4)) {
    const std::string name = wintext::FromQt(HiddenNameEd->text());
    if (name.empty()) return false;
    names.push_back(name);
    if (HiddenFileEd->text().isEmpty()) {
      missing += " " + name + " ";
      anyMissing = true;
    }
  }
  // A set drops duplicates, so a smaller size means that a name occurs twice. The comparison is
  // case-sensitive: Menu and menu count as two names.
  if (std::set<std::string>(names.begin(), names.end()).size() != names.size()) {
    desktop::MessageDlg("Имена фреймов должны быть уникальны!"_w, desktop::Icon::Error,
                        desktop::mbOK);
    return false;
  }
  if (!anyMissing) return true;
  // The list is built with a comma after each frame. For Frame1 and Frame2 it ends in "Frame2,",
  // and the last comma becomes the space before the rest of the sentence. The hidden frame adds a
  // space itself.
  if (missing.back() == ',') missing.back() = ' ';
  // A missing file name is only a warning, since PrepareFrameFiles passes over a frame without
  // one.
  return desktop::MessageDlg(missing + "имя файла не указано."_w + "\n\r" + "Продолжить?"_w,
                             desktop::Icon::Warning,
                             desktop::mbYes | desktop::mbNo) == desktop::mrYes;
}

TFramesetValues TNewProjForm::FramesetValues() const {
  TFramesetValues v;
  v.Layout = Layout();
  for (int n = 0; n < 4; ++n) {
    const TFrameTab& f = Frames[n];
    // All four frames are copied, used or not; the first value tells which are shown.
    v.Frames[n] = {FrameTabs->isTabVisible(n),
                   wintext::FromQt(f.NameEd->text()),
                   wintext::FromQt(f.FileEd->text()),
                   wintext::FromQt(f.SizeEd->text()),
                   wintext::FromQt(f.ScrollBox->currentText()),
                   f.FixedChk->isChecked()};
  }
  v.Hidden = HiddenFrameChk->isChecked();
  v.HiddenName = wintext::FromQt(HiddenNameEd->text());
  v.HiddenFile = wintext::FromQt(HiddenFileEd->text());
  return v;
}
