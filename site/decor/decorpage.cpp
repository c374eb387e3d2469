/*
 * Builds the page that edits a decoration and keeps its sample panel in step with the controls.
 * The constructor creates the tabs and the preview, then loads default values; from then on each
 * edit signal goes through Changed to Render, which reads the controls with Values and restyles
 * the sample labels. SetValues runs the other way and holds Render back with FLoading until the
 * controls are filled. UpdateEnabled derives the enabled state from the lock and the three
 * style-sheet boxes, using two widget lists gathered during construction. The free functions at
 * the end copy between a stored decoration and the page's values.
 */
#include "site/decor/decorpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "flatcombo/fontnamecombobox.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/text/textroutines.h"

namespace {

QComboBox* Choice(const char* name, std::initializer_list<const char*> items) {
  auto* box = NewNamed<QComboBox>(name);
  for (const char* item : items) box->addItem(item);
  // The first entry is the default. Position and repeat boxes are read by index, so the order of
  // the items is part of the stored value.
  box->setCurrentIndex(0);
  return box;
}

// An empty colour keeps the widget's own.
void SetColor(QWidget* widget, QPalette::ColorRole role, const std::string& html) {
  QPalette palette = widget->palette();
  if (html.empty()) {
    // Puts the application's colour back; merely skipping the change would leave the colour of the
    // previous text on the widget.
    palette.setColor(role, QApplication::palette().color(role));
  } else {
    const unsigned c = HtmlColorToColor(html);
    // The number holds red in its low byte, then green, then blue: 0xFF8040 gives red 64, green
    // 128 and blue 255.
    palette.setColor(role, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  }
  widget->setPalette(palette);
}

}  // namespace

TDecorPage::TDecorPage(TStyleVariant variant, QWidget* parent)
    : QWidget(parent), FVariant(variant) {
  setObjectName("DecorPage");
  auto* layout = new QVBoxLayout(this);
  auto* general = NewNamed<QWidget>("GeneralPnl");
  auto* generalGrid = new QGridLayout(general);
  generalGrid->setContentsMargins(0, 0, 0, 0);
  const bool wizard = variant == TStyleVariant::Wizard;
  UseCSSChk = NewNamed<QCheckBox>("UseCSSChk", wizard ? "Use &style sheets" : "Use &stylesheets");
  ApplyCSSChk =
      NewNamed<QCheckBox>("ApplyCSSChk", wizard ? "&Apply CSS to file:" : "&Apply CSS to file");
  CSSFileEd = NewNamed<QLineEdit>("CSSFileEd");
  CSSFileBtn = NewNamed<QPushButton>("CSSFileBtn", "...");
  CSSFileBtn->setFixedWidth(28);
  ReadOnlyChk = NewNamed<QCheckBox>("ReadOnlyChk", "Use this file in \"Read only\" &mode");
  generalGrid->addWidget(UseCSSChk, 0, 0, 1, 3);
  generalGrid->addWidget(ApplyCSSChk, 1, 0);
  generalGrid->addWidget(CSSFileEd, 1, 1);
  generalGrid->addWidget(CSSFileBtn, 1, 2);
  generalGrid->addWidget(ReadOnlyChk, 2, 0, 1, 3);
  layout->addWidget(general);

  auto* middle = new QHBoxLayout;
  DecorTabs = NewNamed<QTabWidget>("DecorTabs");
  DecorTabs->setMinimumWidth(320);
  DecorTabs->addTab(BuildTextTab(), " Text ");
  DecorTabs->addTab(BuildLinkTab(), " Hyperlinks ");
  DecorTabs->addTab(BuildBackgroundTab(), " Background ");
  middle->addWidget(DecorTabs, 3);
  middle->addWidget(BuildPreview(), 2);
  layout->addLayout(middle);

  // Copies pointers that the tab builders and BuildPreview assign, so it must come after both.
  // HLinkLbl is the one preview widget listed here, because the hover colour exists only in style
  // sheets.
  FCssOnly = {FontNameBox,  FontSizeUD, SizeUnitBox, BoldChk, HLinkColorEd, HLinkColorBtn, HLinkLbl,
              UnderlineChk, ReverseChk, PosXBox,     PosYBox, RepeatBox,    NoScrollChk};
  UseCSSChk->setChecked(true);
  ApplyCSSChk->setChecked(true);

  // These three boxes change what is enabled as well as the values, so the enabled state is
  // recomputed before the preview is redrawn.
  for (QCheckBox* box : {UseCSSChk, ApplyCSSChk, ReadOnlyChk})
    connect(box, &QCheckBox::toggled, this, [this] {
      UpdateEnabled();
      Changed();
    });
  connect(CSSFileEd, &QLineEdit::textChanged, this, [this] { Changed(); });
  connect(CSSFileBtn, &QPushButton::clicked, this, [this] { BrowseStyle(); });
  // Comes last because it touches every input control and the preview, and it also performs the
  // first UpdateEnabled and Render.
  SetValues(TDecorValues{});
}

// Creates one row and wires it up: typing redraws the preview, and the button opens the colour
// dialog for this row's edit. The edit and button are added to FTabControls here, so the tab
// builders must not list them again.
QLineEdit* TDecorPage::ColorRow(QGridLayout* grid, int row, const std::string& stem,
                                const char* caption, QPushButton** button) {
  auto* label = NewNamed<QLabel>((stem + "Lbl").c_str(), caption);
  auto* edit = NewNamed<QLineEdit>((stem + "Ed").c_str());
  auto* pick = NewNamed<QPushButton>((stem + "Btn").c_str(), "...");
  pick->setFixedWidth(28);
  label->setBuddy(edit);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  grid->addWidget(pick, row, 2);
  connect(edit, &QLineEdit::textChanged, this, [this] { Changed(); });
  connect(pick, &QPushButton::clicked, this, [this, edit] { PickColorFor(edit); });
  FTabControls.insert(FTabControls.end(), {edit, pick});
  // Handed back only on request; the hover row asks for it because its button is also switched off
  // on its own through FCssOnly.
  if (button) *button = pick;
  return edit;
}

QWidget* TDecorPage::BuildTextTab() {
  auto* tab = NewNamed<QWidget>("TextTab");
  auto* grid = new QGridLayout(tab);
  FontNameBox = NewNamed<TbxfFontNameComboBox>("FontNameBox");
  FontSizeUD = NewNamed<QSpinBox>("FontSizeUD");
  // The spin box clamps to this range, so a larger stored size shows as 999; 0 stands for the
  // default size.
  FontSizeUD->setRange(0, 999);
  SizeUnitBox = Choice("SizeUnitBox", {"pt", "px", "em"});
  BoldChk = NewNamed<QCheckBox>("BoldChk", "Bol&d style");
  grid->addWidget(NewNamed<QLabel>("FontNameLbl", "Font:"), 0, 0);
  grid->addWidget(FontNameBox, 0, 1, 1, 2);
  grid->addWidget(NewNamed<QLabel>("FontSizeLbl", "Size:"), 1, 0);
  auto* size = new QHBoxLayout;
  size->addWidget(FontSizeUD);
  size->addWidget(SizeUnitBox);
  grid->addLayout(size, 1, 1, 1, 2);
  TextColorEd = ColorRow(grid, 2, "TextColor", "Color:");
  grid->addWidget(BoldChk, 3, 0, 1, 3);
  grid->setRowStretch(4, 1);
  FontNameBox->OnChange = [this] { Changed(); };
  connect(FontSizeUD, &QSpinBox::valueChanged, this, [this] { Changed(); });
  connect(SizeUnitBox, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
  connect(BoldChk, &QCheckBox::toggled, this, [this] { Changed(); });
  // The colour row is already in the list through ColorRow; a control added to the tab needs an
  // entry here, or it stays enabled while the page is locked.
  FTabControls.insert(FTabControls.end(), {FontNameBox, FontSizeUD, SizeUnitBox, BoldChk});
  return tab;
}

QWidget* TDecorPage::BuildLinkTab() {
  auto* tab = NewNamed<QWidget>("LinkTab");
  auto* grid = new QGridLayout(tab);
  LinkColorEd = ColorRow(grid, 0, "LinkColor", "Unvisited:");
  VLinkColorEd = ColorRow(grid, 1, "VLinkColor", "Visited:");
  ALinkColorEd = ColorRow(grid, 2, "ALinkColor", "Active:");
  HLinkColorEd = ColorRow(grid, 3, "HLinkColor", "Selected:", &HLinkColorBtn);
  UnderlineChk = NewNamed<QCheckBox>("UnderlineChk", "&Underline links");
  ReverseChk = NewNamed<QCheckBox>("ReverseChk", "Selected - &reverse ");
  grid->addWidget(UnderlineChk, 4, 0, 1, 3);
  grid->addWidget(ReverseChk, 5, 0, 1, 3);
  grid->setRowStretch(6, 1);
  for (QCheckBox* box : {UnderlineChk, ReverseChk})
    connect(box, &QCheckBox::toggled, this, [this] { Changed(); });
  FTabControls.insert(FTabControls.end(), {UnderlineChk, ReverseChk});
  return tab;
}

QWidget* TDecorPage::BuildBackgroundTab() {
  auto* tab = NewNamed<QWidget>("BackgroundTab");
  auto* grid = new QGridLayout(tab);
  BgColorEd = ColorRow(grid, 0, "BgColor", "Color:");
  PictureEd = NewNamed<QLineEdit>("PictureEd");
  PictureBtn = NewNamed<QPushButton>("PictureBtn", "...");
  PictureBtn->setFixedWidth(28);
  grid->addWidget(NewNamed<QLabel>("PictureLbl", "Picture:"), 1, 0);
  grid->addWidget(PictureEd, 1, 1);
  grid->addWidget(PictureBtn, 1, 2);
  // The indexes of these three boxes are the numbers kept in PosX, PosY and Repeat, so Center is 2
  // in both position boxes. Reordering the items would change the meaning of stored decorations.
  PosXBox = Choice("PosXBox", {"Default", "Left", "Center", "Right"});
  PosYBox = Choice("PosYBox", {"Default", "Top", "Center", "Bottom"});
  RepeatBox = Choice("RepeatBox", {"Default (X,Y)", "Horizontal (X)", "Vertical (Y)", "None"});
  NoScrollChk = NewNamed<QCheckBox>("NoScrollChk", "No scro&ll");
  grid->addWidget(NewNamed<QLabel>("PosXLbl", "Position X:"), 2, 0);
  grid->addWidget(PosXBox, 2, 1, 1, 2);
  grid->addWidget(NewNamed<QLabel>("PosYLbl", "Position Y:"), 3, 0);
  grid->addWidget(PosYBox, 3, 1, 1, 2);
  grid->addWidget(NewNamed<QLabel>("RepeatLbl", "Repeat:"), 4, 0);
  grid->addWidget(RepeatBox, 4, 1, 1, 2);
  grid->addWidget(NoScrollChk, 5, 0, 1, 3);
  grid->setRowStretch(6, 1);
  connect(PictureEd, &QLineEdit::textChanged, this, [this] { Changed(); });
  connect(PictureBtn, &QPushButton::clicked, this, [this] { BrowsePicture(); });
  for (QComboBox* box : {PosXBox, PosYBox, RepeatBox})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
  connect(NoScrollChk, &QCheckBox::toggled, this, [this] { Changed(); });
  FTabControls.insert(FTabControls.end(),
                      {PictureEd, PictureBtn, PosXBox, PosYBox, RepeatBox, NoScrollChk});
  return tab;
}

QWidget* TDecorPage::BuildPreview() {
  PreviewPnl = NewNamed<QFrame>("PreviewPnl");
  PreviewPnl->setFrameShape(QFrame::StyledPanel);
  // Without this the panel would not paint the Window colour that Render gives it.
  PreviewPnl->setAutoFillBackground(true);
  PreviewPnl->setMinimumWidth(200);
  auto* layout = new QVBoxLayout(PreviewPnl);
  LinkLbl = NewNamed<QLabel>("LinkLbl", "Link");
  VLinkLbl = NewNamed<QLabel>("VLinkLbl", "Visited link");
  ALinkLbl = NewNamed<QLabel>("ALinkLbl", "Active link");
  HLinkLbl = NewNamed<QLabel>("HLinkLbl", "Selected link");
  TextLbl = NewNamed<QLabel>("TextLbl", "Body text");
  for (QLabel* label : {LinkLbl, VLinkLbl, ALinkLbl, HLinkLbl, TextLbl}) {
    // Plain labels have no click signal, so the page watches their mouse events in eventFilter.
    label->installEventFilter(this);
    layout->addWidget(label);
  }
  layout->addStretch();
  PreviewPnl->installEventFilter(this);
  return PreviewPnl;
}

// Turns mouse events on the preview into colour choices: a double click on the panel itself edits
// the background, and a single press on a sample label edits the colour that label shows. Handled
// events return true and go no further; the rest pass to the base class.
bool TDecorPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && watched == PreviewPnl &&
      PreviewPnl->isEnabled()) {
    PickColorFor(BgColorEd);
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    const std::pair<QObject*, QLineEdit*> labels[] = {{LinkLbl, LinkColorEd},
                                                      {VLinkLbl, VLinkColorEd},
                                                      {ALinkLbl, ALinkColorEd},
                                                      {HLinkLbl, HLinkColorEd},
                                                      {TextLbl, TextColorEd}};
    for (const auto& [label, edit] : labels)
      if (watched == label && static_cast<QWidget*>(label)->isEnabled() &&
          PreviewPnl->isEnabled()) {
        PickColorFor(edit);
        return true;
      }
  }
  return QWidget::eventFilter(watched, event);
}

bool TDecorPage::PickColorFor(QLineEdit* edit) {
  // The dialog starts from the colour now in the edit. Cancelling leaves the text untouched, while
  // OK rewrites it and so triggers the preview through textChanged.
  unsigned color = HtmlColorToColor(Text(edit));
  if (!desktop::Get().PickColor(color)) return false;
  SetText(edit, ColorToHtmlColor(color));
  return true;
}

void TDecorPage::BrowseStyle() {
  desktop::FileDialog dialog;
  dialog.InitialDir = StyleDir;
  dialog.Filter = StyleFilter;
  dialog.DefaultExt = StyleDefaultExt;
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  // An empty result means nothing was chosen and the old file name stays; otherwise the first path
  // is taken.
  if (!chosen.empty()) SetText(CSSFileEd, chosen.front());
}

void TDecorPage::BrowsePicture() {
  desktop::FileDialog dialog;
  dialog.InitialDir = PictureDir;
  dialog.Filter = PictureFilter;
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  if (!chosen.empty()) SetText(PictureEd, chosen.front());
}

void TDecorPage::SetLocked(bool locked) {
  FLocked = locked;
  UpdateEnabled();
}

// Works from the outer switches inwards: the lock beats everything, style sheets gate the apply
// box, and the apply box gates the file controls. Checked states are left alone, so a box that is
// disabled keeps its tick and gets its effect back when enabled again.
void TDecorPage::UpdateEnabled() {
  const bool css = UseCSSChk->isChecked();
  UseCSSChk->setEnabled(!FLocked);
  ApplyCSSChk->setEnabled(!FLocked && css);
  // Uses the enabled state set just above, so the order matters: with style sheets off this is
  // false even if ApplyCSSChk is still ticked.
  const bool apply = ApplyCSSChk->isEnabled() && ApplyCSSChk->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{CSSFileEd, CSSFileBtn, ReadOnlyChk})
    w->setEnabled(apply);
  // An external file used read-only supplies the styles, so the tabs go off. The read-only tick
  // counts only while apply holds; left over from an earlier choice, it doesn't block editing.
  const bool tabs = !FLocked && !(apply && ReadOnlyChk->isChecked());
  for (QWidget* w : FTabControls) w->setEnabled(tabs);
  // Must follow the loop above, since the controls in both lists are first enabled with their tab
  // and then switched off here when style sheets are not used.
  for (QWidget* w : FCssOnly) w->setEnabled(tabs && css);
  PreviewPnl->setEnabled(tabs);
}

void TDecorPage::Changed() {
  // SetValues changes many controls in a row; skipping here avoids redrawing from a half-loaded
  // mix of old and new values.
  if (!FLoading) Render();
}

// Takes one snapshot of the controls and applies it to the sample panel. It changes only preview
// widgets, so it cannot set off another Changed.
void TDecorPage::Render() {
  const TDecorValues v = Values();
  const std::pair<QLabel*, const std::string*> colors[] = {{LinkLbl, &v.LinkColor},
                                                           {VLinkLbl, &v.VisitedColor},
                                                           {ALinkLbl, &v.ActiveColor},
                                                           {HLinkLbl, &v.HoverColor},
                                                           {TextLbl, &v.TextColor}};
  for (const auto& [label, color] : colors) SetColor(label, QPalette::WindowText, *color);
  // An empty background is shown as white, so SetColor's fallback to the application palette is
  // never used for the panel.
  SetColor(PreviewPnl, QPalette::Window, v.BgColor.empty() ? "#FFFFFF" : v.BgColor);
  QFont font(wintext::ToQt(v.FontName.empty() ? "Times New Roman" : v.FontName));
  font.setBold(v.Bold);
  // Size 0 shows as 12 points, and an em counts as 12 points, so 2 em becomes 24. Pixels are set
  // as pixels, and other units are taken as points.
  if (v.FontSize <= 0)
    font.setPointSize(12);
  else if (v.SizeUnit == "px")
    font.setPixelSize(v.FontSize);
  else if (v.SizeUnit == "em")
    font.setPointSize(v.FontSize * 12);
  else
    font.setPointSize(v.FontSize);
  for (QLabel* label : {LinkLbl, VLinkLbl, ALinkLbl, HLinkLbl, TextLbl}) {
    QFont own = font;
    // The inequality acts as an exclusive or: with Underline on and HoverReverse on, the selected
    // link loses its line while the other links keep theirs; with Underline off, only the selected
    // link gets one. Body text is left out.
    if (label != TextLbl) own.setUnderline(v.Underline != (label == HLinkLbl && v.HoverReverse));
    label->setFont(own);
  }
}

// Reads the controls whether or not they are enabled, so a caller must look at UseCss, ApplyCss
// and ReadOnly to know which values count.
TDecorValues TDecorPage::Values() const {
  TDecorValues v;
  v.UseCss = UseCSSChk->isChecked();
  v.ApplyCss = ApplyCSSChk->isChecked();
  v.StyleFile = Text(CSSFileEd);
  v.ReadOnly = ReadOnlyChk->isChecked();
  v.FontName = FontNameBox->FontName();
  v.FontSize = FontSizeUD->value();
  // The text as shown in the spin box is kept beside the number, because the Root variant of the
  // style text writes it instead of the number.
  v.SizeText = wintext::FromQt(FontSizeUD->text());
  v.SizeUnit = wintext::FromQt(SizeUnitBox->currentText());
  v.TextColor = Text(TextColorEd);
  v.Bold = BoldChk->isChecked();
  v.LinkColor = Text(LinkColorEd);
  v.VisitedColor = Text(VLinkColorEd);
  v.ActiveColor = Text(ALinkColorEd);
  v.HoverColor = Text(HLinkColorEd);
  v.Underline = UnderlineChk->isChecked();
  v.HoverReverse = ReverseChk->isChecked();
  v.BgColor = Text(BgColorEd);
  v.Picture = Text(PictureEd);
  v.PosX = PosXBox->currentIndex();
  v.PosY = PosYBox->currentIndex();
  v.Repeat = RepeatBox->currentIndex();
  v.NoScroll = NoScrollChk->isChecked();
  return v;
}

// Loads every control with the preview held back, then recomputes the enabled state and draws
// once. SizeText is not read; it follows from the number in the spin box.
void TDecorPage::SetValues(const TDecorValues& v) {
  FLoading = true;
  UseCSSChk->setChecked(v.UseCss);
  ApplyCSSChk->setChecked(v.ApplyCss);
  SetText(CSSFileEd, v.StyleFile);
  ReadOnlyChk->setChecked(v.ReadOnly);
  FontNameBox->SetFontName(v.FontName);
  FontSizeUD->setValue(v.FontSize);
  const int unit = SizeUnitBox->findText(wintext::ToQt(v.SizeUnit));
  // A unit missing from the list falls back to the first entry, pt, rather than leaving the box
  // without a selection.
  SizeUnitBox->setCurrentIndex(unit >= 0 ? unit : 0);
  SetText(TextColorEd, v.TextColor);
  BoldChk->setChecked(v.Bold);
  SetText(LinkColorEd, v.LinkColor);
  SetText(VLinkColorEd, v.VisitedColor);
  SetText(ALinkColorEd, v.ActiveColor);
  SetText(HLinkColorEd, v.HoverColor);
  UnderlineChk->setChecked(v.Underline);
  ReverseChk->setChecked(v.HoverReverse);
  SetText(BgColorEd, v.BgColor);
  SetText(PictureEd, v.Picture);
  PosXBox->setCurrentIndex(v.PosX);
  PosYBox->setCurrentIndex(v.PosY);
  RepeatBox->setCurrentIndex(v.Repeat);
  NoScrollChk->setChecked(v.NoScroll);
  FLoading = false;
  // Called explicitly because the toggled signals fire only when a box really changes, so loading
  // equal values would not refresh the enabled state.
  UpdateEnabled();
  Render();
}

void TDecorPage::ShowDecoration(const TDecoration& decoration) {
  TDecorValues v = DecorValuesOf(decoration);
  // The four style-sheet values are read from the controls before SetValues overwrites them, then
  // carried over into the new set.
  const TDecorValues current = Values();
  v.UseCss = current.UseCss;
  v.ApplyCss = current.ApplyCss;
  v.StyleFile = current.StyleFile;
  v.ReadOnly = current.ReadOnly;
  SetValues(v);
}

TDecorValues DecorValuesOf(const TDecoration& d) {
  // ApplyCss, ReadOnly and SizeText have no source in the decoration here, so they keep the
  // struct's defaults.
  TDecorValues v;
  v.UseCss = d.UseCSS;
  v.StyleFile = d.StyleFile;
  v.FontName = d.DefFontName;
  v.FontSize = d.DefFontSize;
  // A decoration without a unit is shown in points.
  v.SizeUnit = d.DefFontSzType.empty() ? "pt" : d.DefFontSzType;
  v.TextColor = d.TextStyle;
  v.Bold = d.DefBold != 0;
  v.LinkColor = d.LinkStyle;
  v.VisitedColor = d.VLinkStyle;
  v.ActiveColor = d.ALinkStyle;
  v.HoverColor = d.HLinkStyle;
  v.Underline = d.DefLinkUnderline;
  v.HoverReverse = d.DefHLinkRev;
  v.BgColor = d.BGColor;
  v.Picture = d.BGImage;
  v.PosX = d.DefBGPosX;
  v.PosY = d.DefBGPosY;
  v.Repeat = d.DefBGRepeat;
  v.NoScroll = d.DefBgNoScroll;
  return v;
}

// Overwrites only the listed fields, so whatever else d holds survives. The decoration passed in
// should therefore be the existing one, not a blank.
void StoreDecorValues(const TDecorValues& v, TDecoration& d) {
  d.BGColor = v.BgColor;
  d.BGImage = v.Picture;
  d.DefBGPosX = v.PosX;
  d.DefBGPosY = v.PosY;
  d.DefBGRepeat = v.Repeat;
  d.DefBgNoScroll = v.NoScroll;
  d.LinkStyle = v.LinkColor;
  d.ALinkStyle = v.ActiveColor;
  d.VLinkStyle = v.VisitedColor;
  d.HLinkStyle = v.HoverColor;
  d.DefLinkUnderline = v.Underline;
  d.DefHLinkRev = v.HoverReverse;
  d.DefFontName = v.FontName;
  d.DefFontSize = v.FontSize;
  d.TextStyle = v.TextColor;
}
