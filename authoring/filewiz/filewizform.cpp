/*
 * Runs a two-page dialog that gathers the head data and the decoration of a new HTML page and then
 * has the file generated. Showing the form fills its controls from a project decoration or from
 * the syntax options, so the mode and the root must be set before that. Control signals keep the
 * enabled states and the sample panel in step with the values, while Next first turns the page and
 * then generates. The list FCssOnly, filled while the pages are built, holds the widgets that need
 * style sheets. A sample page written for the preview is deleted when the dialog closes.
 */
#include "authoring/filewiz/filewizform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "authoring/common/historyfile.h"
#include "controls/dialoghelpers.h"
#include "flatcombo/fontnamecombobox.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/syntaxopt.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "shellapi/samplepreview.h"
#include "shellapi/shellservices.h"

namespace {

// Offered when no saved history can be loaded; once the wizard finishes, the entries are saved as
// history with the current text.
const char* const kDoctypes[] = {
    "-//W3C//DTD HTML 4.01 Transitional//EN", "-//W3C//DTD HTML 4.01//EN",
    "-//W3C//DTD HTML 4.0 Transitional//EN",  "-//W3C//DTD HTML 4.0 Strict//EN",
    "-//W3C//DTD HTML 3.2 Final//EN",         "-//W3C//DTD HTML 3.2 //EN",
    "-//W3C//DTD XHTML 1.0 Strict//EN",       "-//W3C//DTD XHTML 1.1 //EN"};
const char* const kCharsets[] = {"ISO-8859-1",   "ISO-8859-2",   "ISO-8859-4",   "ISO-8859-5",
                                 "Windows-1250", "Windows-1251", "Windows-1252", "Windows-1257",
                                 "KOI8-R",       "KOI8-U"};
// Passed both when the history is loaded and when it is saved, so the two uses keep the same
// limit.
constexpr int kDoctypeLimit = 10;

// Items keep the given order, which matters where a caller later selects by index.
QComboBox* ListBox(const char* name, std::initializer_list<const char*> items) {
  auto* box = Named(new QComboBox, name);
  for (const char* item : items) box->addItem(item);
  return box;
}

// The default extension of a file type of the owner's table ("" when none).
std::string DefaultExtension(int type) {
  std::string ext;
  // With no owner object ext stays empty, and FormShow then falls back to "css".
  if (Program().AppOnwer) Program().AppOnwer->FilesOpt.GetDefExt(type, ext);
  return ext;
}

// The number holds red in its lowest byte, the reverse of the HTML order. For example, 0xFF8000
// gives red 0, green 128 and blue 255.
QColor ToQColor(const std::string& html) {
  const unsigned int c = HtmlColorToColor(html);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The colour button made beside a colour edit.
QWidget* ButtonOf(QLineEdit* edit) {
  // Works just for edits made by ColorEdit, which stores the button in this property; for another
  // edit the result is null. The cast down is right because the stored object is a QPushButton.
  return static_cast<QWidget*>(edit->property("colorButton").value<QObject*>());
}

}  // namespace

TFileWizForm::TFileWizForm(QWidget* parent) : QDialog(parent) {
  setObjectName("FileWizForm");
  setWindowTitle("HTML File Wizard");
  auto* layout = new QVBoxLayout(this);
  Notebook = Named(new QStackedWidget, "Notebook");
  // The order fixes the page numbers: 0 is the description and 1 the decoration. NextBtnClick,
  // BackBtnClick and HelpBtnClick rely on these indexes.
  Notebook->addWidget(BuildDescriptionPage());
  Notebook->addWidget(BuildDecorationPage());
  layout->addWidget(Notebook);
  auto* buttons = new QHBoxLayout;
  PreviewBtn = Named(new QPushButton("Preview..."), "PreviewBtn");
  BackBtn = Named(new QPushButton("< &Back"), "BackBtn");
  NextBtn = Named(new QPushButton("&Next >"), "NextBtn");
  auto* cancel = Named(new QPushButton("Cancel"), "CancelBtn");
  auto* help = Named(new QPushButton("&Help"), "HelpBtn");
  buttons->addWidget(PreviewBtn);
  buttons->addStretch();
  for (QPushButton* button : {BackBtn, NextBtn, cancel, help}) buttons->addWidget(button);
  layout->addLayout(buttons);
  // Preview stays hidden until NextBtnClick reaches the decoration page.
  PreviewBtn->hide();
  BackBtn->setEnabled(false);
  NextBtn->setDefault(true);
  connect(NextBtn, &QPushButton::clicked, this, &TFileWizForm::NextBtnClick);
  connect(BackBtn, &QPushButton::clicked, this, &TFileWizForm::BackBtnClick);
  connect(cancel, &QPushButton::clicked, this, &TFileWizForm::CancelBtnClick);
  connect(help, &QPushButton::clicked, this, &TFileWizForm::HelpBtnClick);
  connect(PreviewBtn, &QPushButton::clicked, this, &TFileWizForm::PreviewBtnClick);
  FillDoctypeBox();
  resize(660, 560);
}

TFileWizForm::~TFileWizForm() {
  // Covers a form destroyed without passing through done(), which clears the flag after its own
  // deletion so that the file is not deleted twice.
  if (FSampleWritten) DeleteFile(SamplePagePath());
}

QWidget* TFileWizForm::BuildDescriptionPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* describe = Named(new QGroupBox("Document title and description"), "DescrGrp");
  auto* grid = new QGridLayout(describe);
  // The pointers are taken by reference, so the new widgets land in the form's own members.
  auto row = [&](QCheckBox*& check, QLineEdit*& edit, const char* checkName, const char* caption,
                 const char* editName) {
    // Read once before anything is placed, because adding the check box makes the count grow and
    // the edit would then fall into the next row.
    const int r = grid->rowCount();
    check = Named(new QCheckBox(caption), checkName);
    edit = Named(new QLineEdit, editName);
    grid->addWidget(check, r, 0);
    grid->addWidget(edit, r, 1);
  };
  row(TitleChk, TitleEd, "TitleChk", "Insert document title:", "TitleEd");
  row(KeyChk, KeyEd, "KeyChk", "Insert keywords:", "KeyEd");
  row(DescrChk, DescrEd, "DescrChk", "Insert description:", "DescrEd");
  TitleChk->setChecked(true);
  layout->addWidget(describe);

  auto* templates = Named(new QGroupBox("Insert to document from templates"), "TemplGrp");
  auto* tgrid = new QGridLayout(templates);
  // Makes a block of two grid rows and returns the browse button, so that the caller can connect
  // its own click handler.
  auto templateRow = [&](QCheckBox*& check, QLineEdit*& edit, const char* checkName,
                         const char* caption, const char* editName, const char* buttonName) {
    // With r = 1 the check box spans row 1, the edit and its button share row 2, and the next call
    // starts at row 3.
    const int r = tgrid->rowCount();
    check = Named(new QCheckBox(caption), checkName);
    edit = Named(new QLineEdit, editName);
    auto* browse = Named(new QPushButton("..."), buttonName);
    tgrid->addWidget(check, r, 0, 1, 2);
    tgrid->addWidget(edit, r + 1, 0);
    tgrid->addWidget(browse, r + 1, 1);
    return browse;
  };
  connect(templateRow(ToHeadChk, ToHeadFnEd, "ToHeadChk",
                      "HEAD of document (select a template file):", "ToHeadFnEd", "BrowseHeadBtn"),
          &QPushButton::clicked, this, &TFileWizForm::BrowseHeadBtnClick);
  connect(templateRow(ToBodyChk, ToBodyFnEd, "ToBodyChk",
                      "BODY of document (select a template file):", "ToBodyFnEd", "BrowseBodyBtn"),
          &QPushButton::clicked, this, &TFileWizForm::BrowseBodyBtnClick);
  layout->addWidget(templates);

  auto* advanced = Named(new QGroupBox("Doctype info and advanced META properties"), "AdvancedGrp");
  auto* agrid = new QGridLayout(advanced);
  InsDocTypeChk = Named(new QCheckBox("Insert DOCTYPE"), "InsDocTypeChk");
  DoctypeBox = Named(new QComboBox, "DoctypeBox");
  // Must come before boxTicks below, since a combo box that is not editable has no line edit to
  // connect to.
  DoctypeBox->setEditable(true);
  DoctypeBox->setMinimumWidth(320);
  InsCharsetChk = Named(new QCheckBox("Insert Charset name"), "InsCharsetChk");
  CharsetNameBox = Named(new QComboBox, "CharsetNameBox");
  CharsetNameBox->setEditable(true);
  for (const char* charset : kCharsets) CharsetNameBox->addItem(charset);
  RefreshChk = Named(new QCheckBox("Auto refresh document every"), "RefreshChk");
  RefreshSpn = Named(new QSpinBox, "RefreshSpn");
  RefreshSpn->setRange(0, 999);
  agrid->addWidget(InsDocTypeChk, 0, 0);
  agrid->addWidget(DoctypeBox, 0, 1, 1, 2);
  agrid->addWidget(InsCharsetChk, 1, 0);
  agrid->addWidget(CharsetNameBox, 1, 1, 1, 2);
  agrid->addWidget(RefreshChk, 2, 0);
  agrid->addWidget(RefreshSpn, 2, 1);
  agrid->addWidget(Named(new QLabel("sec."), "SecLbl"), 2, 2);
  layout->addWidget(advanced);

  // Typing into a box ticks its check box.
  auto ticks = [](QLineEdit* edit, QCheckBox* check) {
    // textEdited fires for the user's typing but not for setText, so filling the edits from
    // options or a decoration leaves the check boxes to the code that fills them. Emptying an edit
    // does not untick its box.
    QObject::connect(edit, &QLineEdit::textEdited, check, [check](const QString& text) {
      if (!text.isEmpty()) check->setChecked(true);
    });
  };
  ticks(TitleEd, TitleChk);
  ticks(KeyEd, KeyChk);
  ticks(DescrEd, DescrChk);
  auto boxTicks = [ticks](QComboBox* box, QCheckBox* check) {
    ticks(box->lineEdit(), check);
    // activated fires for a choice made by the user, not for an index set by code, so refilling
    // the list ticks nothing.
    QObject::connect(box, &QComboBox::activated, check, [check] { check->setChecked(true); });
  };
  boxTicks(DoctypeBox, InsDocTypeChk);
  boxTicks(CharsetNameBox, InsCharsetChk);
  // The tick depends on the previous value, not the new one. A change from 0 to 1 leaves the check
  // box alone and a further change from 1 to 2 ticks it. Going back to 0 ticks it as well, as the
  // value before was not zero.
  connect(RefreshSpn, &QSpinBox::valueChanged, this, [this](int value) {
    if (FLastRefresh != 0) RefreshChk->setChecked(true);
    FLastRefresh = value;
  });
  return page;
}

// Makes a colour edit together with its pick button. The caller places both in its grid and gets
// the button through ButtonOf, or through the last argument when it must keep the pointer.
QLineEdit* TFileWizForm::ColorEdit(const char* name, const char* text, const char* buttonName,
                                   QPushButton** button) {
  auto* edit = Named(new QLineEdit(text), name);
  edit->setMinimumWidth(90);
  auto* pick = Named(new QPushButton("..."), buttonName);
  pick->setMaximumWidth(28);
  connect(pick, &QPushButton::clicked, this, [this, edit] { PickColorInto(edit); });
  // Connected after the initial text is set, so building a tab does not call Render, which needs
  // the sample panel and labels that are made later. Afterwards typed, picked and loaded colours
  // all redraw the sample.
  connect(edit, &QLineEdit::textChanged, this, &TFileWizForm::Render);
  if (button) *button = pick;
  edit->setProperty("colorButton", QVariant::fromValue<QObject*>(pick));
  return edit;
}

QWidget* TFileWizForm::BuildTextTab() {
  auto* tab = Named(new QWidget, "TextTab");
  auto* grid = new QGridLayout(tab);
  FontNameBox = Named(new TbxfFontNameComboBox, "FontNameBox");
  FontSzEd = Named(new QSpinBox, "FontSzEd");
  FontSzEd->setRange(0, 999);
  FontSzBox = ListBox("FontSzBox", {"pt", "px", "em"});
  TextColorEd = ColorEdit("TextColorEd", "#000000", "TextColorBtn");
  BoldChk = Named(new QCheckBox("Bol&d style"), "BoldChk");
  grid->addWidget(Named(new QLabel("Font:"), "FontLbl"), 0, 0);
  grid->addWidget(FontNameBox, 0, 1, 1, 3);
  grid->addWidget(Named(new QLabel("Size:"), "SizeLbl"), 1, 0);
  grid->addWidget(FontSzEd, 1, 1);
  grid->addWidget(FontSzBox, 1, 2);
  grid->addWidget(Named(new QLabel("0 = default"), "DefSizeLbl"), 1, 3);
  grid->addWidget(Named(new QLabel("Color:"), "TextColorLbl"), 2, 0);
  grid->addWidget(TextColorEd, 2, 1);
  grid->addWidget(ButtonOf(TextColorEd), 2, 2);
  grid->addWidget(BoldChk, 3, 0, 1, 2);
  // UseCSSChkClick switches these widgets on and off. The text colour is left out, so it stays
  // editable without style sheets.
  FCssOnly << FontNameBox << FontSzEd << FontSzBox << BoldChk;
  // The font box reports changes through a callback member instead of a Qt signal.
  FontNameBox->OnChange = [this] { Render(); };
  connect(FontSzEd, &QSpinBox::valueChanged, this, &TFileWizForm::Render);
  connect(FontSzBox, &QComboBox::currentIndexChanged, this, &TFileWizForm::Render);
  connect(BoldChk, &QCheckBox::toggled, this, &TFileWizForm::Render);
  return tab;
}

QWidget* TFileWizForm::BuildLinksTab() {
  auto* tab = Named(new QWidget, "LinksTab");
  auto* grid = new QGridLayout(tab);
  LinkColorEd = ColorEdit("LinkColorEd", "#0000FF", "LinkColorBtn");
  VLinkColorEd = ColorEdit("VLinkColorEd", "#7F007F", "VLinkColorBtn");
  ALinkColorEd = ColorEdit("ALinkColorEd", "#FF0000", "ALinkColorBtn");
  // The button is kept as a member here because it has to go into FCssOnly along with its edit.
  HLinkColorEd = ColorEdit("HLinkColorEd", "#00FF00", "HLinkColorBtn", &HLinkColorBtn);
  struct Row {
    const char* caption;
    const char* name;
    QLineEdit* edit;
  };
  const Row rows[] = {{"Unvisited", "LinkLbl", LinkColorEd},
                      {"Visited", "VLinkLbl", VLinkColorEd},
                      {"Active", "ALinkLbl", ALinkColorEd},
                      {"Selected", "HLinkLbl", HLinkColorEd}};
  int r = 0;
  // The loop ends with r = 4, so the two check boxes below take rows 4 and 5.
  for (const auto& [caption, name, edit] : rows) {
    grid->addWidget(Named(new QLabel(caption), name), r, 0);
    grid->addWidget(edit, r, 1);
    grid->addWidget(ButtonOf(edit), r, 2);
    ++r;
  }
  UndLinkChk = Named(new QCheckBox("&Underline links"), "UndLinkChk");
  UndLinkChk->setChecked(true);
  UndHLinkChk = Named(new QCheckBox("Selected - &reverse "), "UndHLinkChk");
  grid->addWidget(UndLinkChk, r, 0, 1, 3);
  grid->addWidget(UndHLinkChk, r + 1, 0, 1, 3);
  // Of the four link colours just the selected one depends on style sheets; the other three stay
  // usable without them.
  FCssOnly << HLinkColorEd << HLinkColorBtn << UndLinkChk << UndHLinkChk;
  connect(UndLinkChk, &QCheckBox::toggled, this, &TFileWizForm::Render);
  connect(UndHLinkChk, &QCheckBox::toggled, this, &TFileWizForm::Render);
  return tab;
}

QWidget* TFileWizForm::BuildBackgroundTab() {
  auto* tab = Named(new QWidget, "BackgroundTab");
  auto* grid = new QGridLayout(tab);
  BgColorEd = ColorEdit("BgColorEd", "#FFFFFF", "BgColorBtn");
  BgPicFnEd = Named(new QLineEdit, "BgPicFnEd");
  auto* picture = Named(new QPushButton("..."), "BgPicFnBtn");
  picture->setMaximumWidth(28);
  // The item order of these three lists is part of the data: LoadDecoration selects by the numbers
  // stored in the decoration, with 0 as the default. Moving an item would change what existing
  // decorations mean.
  BgHorizPosBox = ListBox("BgHorizPosBox", {"Default", "Left", "Center", "Right"});
  BgVertPosBox = ListBox("BgVertPosBox", {"Default", "Top", "Center", "Bottom"});
  BgRepeatBox = ListBox("BgRepeatBox", {"Default (X,Y)", "Horizontal (X)", "Vertical (Y)", "None"});
  BgFixChk = Named(new QCheckBox("No scro&ll"), "BgFixChk");
  grid->addWidget(Named(new QLabel("Color:"), "BgColorLbl"), 0, 0);
  grid->addWidget(BgColorEd, 0, 1);
  grid->addWidget(ButtonOf(BgColorEd), 0, 2);
  grid->addWidget(Named(new QLabel("Picture:"), "BgPicLbl"), 1, 0);
  grid->addWidget(BgPicFnEd, 1, 1);
  grid->addWidget(picture, 1, 2);
  auto* boxes = new QHBoxLayout;
  for (QComboBox* box : {BgHorizPosBox, BgVertPosBox, BgRepeatBox}) {
    boxes->addWidget(box);
    // Connected after the lists are filled, since adding the first item moves the index from -1 to
    // 0 and would call Render before the sample panel exists.
    connect(box, &QComboBox::currentIndexChanged, this, &TFileWizForm::Render);
  }
  grid->addLayout(boxes, 2, 0, 1, 3);
  grid->addWidget(BgFixChk, 3, 0, 1, 3);
  FCssOnly << BgHorizPosBox << BgVertPosBox << BgRepeatBox << BgFixChk;
  connect(picture, &QPushButton::clicked, this, &TFileWizForm::BgPicFnBtnClick);
  connect(BgPicFnEd, &QLineEdit::textChanged, this, &TFileWizForm::Render);
  connect(BgFixChk, &QCheckBox::toggled, this, &TFileWizForm::Render);
  return tab;
}

// Builds the import row, the general group, the three tabs and the sample panel. The tabs are made
// before the panel, which is why their builders must not trigger Render.
QWidget* TFileWizForm::BuildDecorationPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  ImportGrp = Named(new QGroupBox("Get values from:"), "ImportGrp");
  auto* importRow = new QHBoxLayout(ImportGrp);
  ImportBox = Named(new QComboBox, "ImportBox");
  NoDecorChk = Named(new QCheckBox("And do not change here"), "NoDecorChk");
  importRow->addWidget(ImportBox, 1);
  importRow->addWidget(NoDecorChk);
  layout->addWidget(ImportGrp);

  GeneralGrp = Named(new QGroupBox("General"), "GeneralGrp");
  auto* general = new QGridLayout(GeneralGrp);
  UseCSSChk = Named(new QCheckBox("Use &style sheets"), "UseCSSChk");
  UseCSSChk->setChecked(true);
  CSSinFileChk = Named(new QCheckBox("&Apply CSS to file"), "CSSinFileChk");
  CSSinFileChk->setChecked(true);
  ExportCSSChk = Named(new QCheckBox("Use this file in \"Read only\" &mode"), "ExportCSSChk");
  CSSfilenameEd = Named(new QLineEdit, "CSSfilenameEd");
  CSSfilenameBtn = Named(new QPushButton("..."), "CSSfilenameBtn");
  CSSfilenameBtn->setMaximumWidth(28);
  general->addWidget(UseCSSChk, 0, 0);
  general->addWidget(CSSinFileChk, 0, 1);
  general->addWidget(ExportCSSChk, 1, 0, 1, 2);
  general->addWidget(CSSfilenameEd, 2, 0, 1, 2);
  general->addWidget(CSSfilenameBtn, 2, 2);
  layout->addWidget(GeneralGrp);
  // The check box itself depends on style sheets, and through it the file name row does too; see
  // CSSinFileChkClick.
  FCssOnly << CSSinFileChk;

  auto* row = new QHBoxLayout;
  DecorTabs = Named(new QTabWidget, "DecorTabs");
  DecorTabs->addTab(BuildTextTab(), " Text ");
  DecorTabs->addTab(BuildLinksTab(), " Hyperlinks ");
  DecorTabs->addTab(BuildBackgroundTab(), " Background ");
  row->addWidget(DecorTabs, 3);
  RenderPan = Named(new QFrame, "RenderPan");
  RenderPan->setFrameShape(QFrame::Box);
  // Without this the panel would not paint the Window colour that Render puts into its palette.
  RenderPan->setAutoFillBackground(true);
  RenderPan->setMinimumWidth(150);
  auto* sample = new QVBoxLayout(RenderPan);
  RenLinkLbl = Named(new QLabel("Link"), "RenLinkLbl");
  RenVlinkLbl = Named(new QLabel("Visited link"), "RenVlinkLbl");
  RenALinkLbl = Named(new QLabel("Active link"), "RenALinkLbl");
  RenHLinkLbl = Named(new QLabel("Selected link"), "RenHLinkLbl");
  RenTextLbl = Named(new QLabel("Body text"), "RenTextLbl");
  for (QLabel* label : {RenTextLbl, RenLinkLbl, RenVlinkLbl, RenALinkLbl, RenHLinkLbl}) {
    sample->addWidget(label);
    // Labels have no click signal, so eventFilter watches their mouse events and opens the colour
    // picker.
    label->installEventFilter(this);
  }
  RenderPan->installEventFilter(this);
  row->addWidget(RenderPan, 2);
  layout->addLayout(row);
  FCssOnly << RenHLinkLbl;

  // Connected once the widgets exist and have their initial ticks, so no handler runs on a
  // half-built page.
  connect(UseCSSChk, &QCheckBox::toggled, this, &TFileWizForm::UseCSSChkClick);
  connect(CSSinFileChk, &QCheckBox::toggled, this, &TFileWizForm::CSSinFileChkClick);
  connect(ExportCSSChk, &QCheckBox::toggled, this, &TFileWizForm::ExportCSSChkClick);
  connect(NoDecorChk, &QCheckBox::toggled, this, &TFileWizForm::NoDecorChkClick);
  // Reacts to the user's choice only. FormShow can fill the box and select an entry without
  // loading the decoration a second time.
  connect(ImportBox, &QComboBox::activated, this, &TFileWizForm::ImportBoxChange);
  connect(CSSfilenameBtn, &QPushButton::clicked, this, &TFileWizForm::CSSfilenameBtnClick);
  return page;
}

// Called from the constructor and again from FormShow, so the old items are cleared first.
// Clearing and adding can change the edit text, so a caller sets the wanted doctype afterwards.
void TFileWizForm::FillDoctypeBox() {
  DoctypeBox->clear();
  THistoryFile history("doctypes.dat", kDoctypeLimit, false);
  if (history.Load()) {
    for (const std::string& entry : history.Entries) DoctypeBox->addItem(wintext::ToQt(entry));
  } else {
    for (const char* doctype : kDoctypes) DoctypeBox->addItem(doctype);
  }
}

// The controls get their values before the base class handles the event.
void TFileWizForm::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TFileWizForm::FormShow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  const TSyntaxOpt& options = CurrentSyntaxOpt();
  TProject* project = Program().CurrentProject;
  // Project mode also needs an open project; without one the form falls back to the stand-alone
  // defaults below.
  if (FProjectMode && project) {
    ImportBox->clear();
    // Each entry carries its root as an untyped pointer, and the last entry carries null for the
    // project's own decoration. ImportBoxChange casts the pointer back and tests it for null.
    for (const auto& root : project->GetRootList(true))
      ImportBox->addItem(wintext::ToQt(root.Text), QVariant::fromValue<void*>(root.Object));
    ImportBox->addItem(wintext::ToQt("Project default"), QVariant::fromValue<void*>(nullptr));
    // A missing root, or one not found in the list, gives -1 and selects the last entry. With
    // three roots the list has four entries and index 3 is "Project default".
    const int selected = FRoot ? ImportBox->findData(QVariant::fromValue<void*>(FRoot)) : -1;
    ImportBox->setCurrentIndex(selected >= 0 ? selected : ImportBox->count() - 1);
    const TDecoration& decoration = FRoot ? FRoot->Decoration : project->Decoration;
    LoadDecoration(decoration);
    // In project mode this lock is off and cannot be ticked, so the decoration stays open to
    // changes from here.
    NoDecorChk->setChecked(false);
    NoDecorChk->setEnabled(false);
    SetText(KeyEd, decoration.Keywords);
    // Ticked by hand because SetText does not raise textEdited, the signal that ticks the box
    // while typing.
    KeyChk->setChecked(!decoration.Keywords.empty());
    SetText(DescrEd, decoration.Description);
    DescrChk->setChecked(!decoration.Description.empty());
    CharsetNameBox->setEditText(wintext::ToQt(decoration.CodePageName));
    InsCharsetChk->setChecked(decoration.AddCharset == 1);
    // Overrides the tick that LoadDecoration derived from the file name text. An id of -1 unticks
    // the box even if the edit holds a name, while -2 or 0 ticks it.
    CSSinFileChk->setChecked(decoration.CSSFileID != -1);
  } else {
    ImportGrp->hide();
    FHeadDir = AppendBackslash(files::ProgramDir() + "template4");
    if (!options.MostCSS) UseCSSChk->setChecked(false);
    const std::string ext = DefaultExtension(1);
    // An empty default extension becomes "css", giving "default.css".
    SetText(CSSfilenameEd, "default." + (ext.empty() ? std::string("css") : ext));
    for (QComboBox* box : {BgHorizPosBox, BgVertPosBox, BgRepeatBox}) box->setCurrentIndex(0);
    KeyChk->setChecked(options.InsKeyWords);
    DescrChk->setChecked(options.InsDescript);
    CharsetNameBox->setEditText(wintext::ToQt(options.CharsetName));
    InsCharsetChk->setChecked(options.InsCharset);
    CSSinFileChk->setChecked(false);
  }
  FillDoctypeBox();
  // Must follow FillDoctypeBox, which would otherwise replace this text while it refills the list.
  DoctypeBox->setEditText(wintext::ToQt(options.DoctypeStr));
  InsDocTypeChk->setChecked(options.InsDocType);
  // setChecked raises toggled just when the state changes, so the handlers are called directly to
  // bring the enabled states in line even if nothing changed.
  UseCSSChkClick();
  CSSinFileChkClick();
  Render();
}

// Copies a decoration into the controls, both at the first show and when the user picks another
// source. Values already in the controls are overwritten, except where an id below says that there
// is nothing to copy.
void TFileWizForm::LoadDecoration(const TDecoration& d) {
  TProject* project = Program().CurrentProject;
  // FHeadDir is the folder put before template names and the start of their file dialogs;
  // FPictureDir is where the picture and style file dialogs start. Both must be set before
  // templateFile is used.
  if (project) {
    std::string folder;
    project->GetRootPath(project->TemplateRootId, folder);
    FHeadDir = AppendBackslash(folder);
    FPictureDir = project->GetRootDir();
  }
  // The decoration stores a name relative to the template folder. An empty name empties the edit
  // instead of leaving the bare folder in it, and unticks the box.
  auto templateFile = [this](QLineEdit* edit, QCheckBox* check, const std::string& name) {
    SetText(edit, name.empty() ? std::string() : FHeadDir + name);
    check->setChecked(!name.empty());
  };
  templateFile(ToHeadFnEd, ToHeadChk, d.HeadIns);
  templateFile(ToBodyFnEd, ToBodyChk, d.BodyIns);
  UseCSSChk->setChecked(d.UseCSS);
  // Ids from 0 up and -2 bring a style file name. For another id, such as -1, the edit keeps its
  // text, and the next line ticks the box according to whatever text is there.
  if (d.CSSFileID >= 0 || d.CSSFileID == -2) SetText(CSSfilenameEd, d.StyleFile);
  CSSinFileChk->setChecked(!CSSfilenameEd->text().isEmpty());
  auto positions = [&] {
    BgHorizPosBox->setCurrentIndex(d.DefBGPosX);
    BgVertPosBox->setCurrentIndex(d.DefBGPosY);
    BgRepeatBox->setCurrentIndex(d.DefBGRepeat);
  };
  positions();
  // Starts in read-only mode: ExportCSSChkClick, called below, locks the tabs and the sample until
  // the user unticks this box.
  ExportCSSChk->setChecked(true);
  SetText(TextColorEd, d.TextStyle);
  FontNameBox->SetFontName(d.DefFontName);
  FontSzEd->setValue(d.DefFontSize);
  // findText gives -1 for an unknown unit, which max turns into index 0, "pt".
  FontSzBox->setCurrentIndex(std::max(0, FontSzBox->findText(wintext::ToQt(d.DefFontSzType))));
  SetText(BgColorEd, d.BGColor);
  BoldChk->setChecked(d.DefBold > 0);
  // An id of -1 means no picture, and the picture path and the scroll setting then stay as they
  // are.
  if (d.IMGFileID != -1) {
    SetText(BgPicFnEd, d.BGImage);
    positions();
    BgFixChk->setChecked(d.DefBgNoScroll);
  }
  SetText(LinkColorEd, d.LinkStyle);
  SetText(ALinkColorEd, d.ALinkStyle);
  SetText(VLinkColorEd, d.VLinkStyle);
  SetText(HLinkColorEd, d.HLinkStyle);
  UndLinkChk->setChecked(d.DefLinkUnderline);
  UndHLinkChk->setChecked(d.DefHLinkRev);
  // Called directly because a setChecked that changes nothing raises no signal. The final Render
  // draws the sample from the complete set of values.
  UseCSSChkClick();
  CSSinFileChkClick();
  ExportCSSChkClick();
  Render();
}

void TFileWizForm::ImportBoxChange() {
  TProject* project = Program().CurrentProject;
  if (!project) return;
  // A null pointer stands for the "Project default" entry, so the project's own decoration is
  // used.
  auto* root = static_cast<TProjectRoot*>(ImportBox->currentData().value<void*>());
  LoadDecoration(root ? root->Decoration : project->Decoration);
}

// Serves as both Next and Finish: on page 0 it turns the page, on page 1 it generates the file.
void TFileWizForm::NextBtnClick() {
  if (Notebook->currentIndex() == 0) {
    Notebook->setCurrentIndex(1);
    NextBtn->setText(wintext::ToQt("&Готово"_w));
    PreviewBtn->show();
    BackBtn->setEnabled(true);
    return;
  }
  // Set before the file is generated and taken back on failure, so it does not stay true when the
  // wizard remains open.
  FFinished = true;
  // Saved before generation, so the doctype is remembered even if the file cannot be written.
  SaveDoctypeHistory();
  if (!GenerateHTMLFile()) {
    // Nothing was made: the wizard stays open with the user's choices.
    desktop::MessageDlg("Невозможно записать файл "_w + files::ShownPathText(FTargetPath),
                        desktop::Icon::Error, desktop::mbOK);
    FFinished = false;
    return;
  }
  // The new page is opened in the shell just for a stand-alone run that is not silent; in project
  // mode the caller is left to deal with the file.
  if (!FProjectMode && !FSilent && Shell()) Shell()->OpenFilePage(FTargetPath, -1, -1);
  // A finished wizard closes with mrCancel while the Cancel button gives mrAbort, so a caller must
  // not take mrCancel to mean that the user gave up.
  done(desktop::mrCancel);
}

void TFileWizForm::BackBtnClick() {
  BackBtn->setEnabled(false);
  NextBtn->setText(wintext::ToQt("&Далее >"_w));
  Notebook->setCurrentIndex(0);
}

void TFileWizForm::CancelBtnClick() { done(desktop::mrAbort); }

void TFileWizForm::HelpBtnClick() {
  desktop::Get().ShowHelp(Notebook->currentIndex() == 0 ? 600 : 540);
}

// QDialog sends accept and reject through this method, so Finish, Cancel and Escape all remove the
// sample page. Clearing the flag keeps the destructor from deleting it again.
void TFileWizForm::done(int result) {
  if (FSampleWritten) DeleteFile(SamplePagePath());
  FSampleWritten = false;
  QDialog::done(result);
}

void TFileWizForm::PreviewBtnClick() {
  // The popup is a replaceable function; when none is set the button does nothing.
  if (!BrowseWithSamplePopup()) return;
  const QPoint corner = PreviewBtn->mapToGlobal(PreviewBtn->rect().bottomRight());
  // The sample is written when the popup calls back, not at the click, so it reflects the controls
  // at that moment. The callback holds this form, which must still exist when it runs.
  BrowseWithSamplePopup()(corner.x(), corner.y(), [this] { WriteSamplePage(); });
}

// Builds the history from the items in the box without loading the file again, then adds the
// current text. If the box was showing the built-in list, that list becomes the saved history.
void TFileWizForm::SaveDoctypeHistory() {
  THistoryFile history("doctypes.dat", kDoctypeLimit, false);
  for (int i = 0; i < DoctypeBox->count(); ++i)
    history.Entries.push_back(wintext::FromQt(DoctypeBox->itemText(i)));
  history.Add(wintext::FromQt(DoctypeBox->currentText()));
  history.Save();
}

void TFileWizForm::UseCSSChkClick() {
  const bool css = UseCSSChk->isChecked();
  for (QWidget* widget : FCssOnly) widget->setEnabled(css);
  // Needed because CSSinFileChk is among the widgets just switched, and the file name row depends
  // on whether it is enabled.
  CSSinFileChkClick();
}

void TFileWizForm::CSSinFileChkClick() {
  // A ticked but disabled box counts as off. With style sheets switched off, the file name, its
  // button and the read-only box are disabled although the tick remains for when they are switched
  // on again.
  const bool inFile = CSSinFileChk->isChecked() && CSSinFileChk->isEnabled();
  CSSfilenameEd->setEnabled(inFile);
  CSSfilenameBtn->setEnabled(inFile);
  ExportCSSChk->setEnabled(inFile);
}

// The style file's own settings apply in read-only mode, so the tabs and the clickable sample are
// locked.
void TFileWizForm::ExportCSSChkClick() {
  const bool readOnly = ExportCSSChk->isChecked();
  DecorTabs->setEnabled(!readOnly);
  RenderPan->setEnabled(!readOnly);
}

// Leaves the import group enabled, so the box can be unticked again.
void TFileWizForm::NoDecorChkClick() {
  const bool locked = NoDecorChk->isChecked();
  GeneralGrp->setEnabled(!locked);
  DecorTabs->setEnabled(!locked);
}

// Redraws the sample from the current controls and keeps no state of its own, so it can be called
// after any change. It reads widgets of all three tabs and must not run before they are built.
void TFileWizForm::Render() {
  QPalette palette = RenderPan->palette();
  // A decoration without a background colour shows the white page a browser gives it.
  palette.setColor(QPalette::Window,
                   BgColorEd->text().isEmpty() ? QColor(Qt::white) : ToQColor(Text(BgColorEd)));
  RenderPan->setPalette(palette);
  const QString family = wintext::ToQt(FontNameBox->FontName());
  QFont font(family.isEmpty() ? QString("Times New Roman") : family);
  const int size = FontSzEd->value();
  const QString unit = FontSzBox->currentText();
  // QFont accepts no zero size, so 0, the "default" of the size box, is shown as 12 points. An em
  // counts as 12 points as well: 2 em gives 24.
  if (size == 0)
    font.setPointSize(12);
  else if (unit == "px")
    font.setPixelSize(size);
  else if (unit == "em")
    font.setPointSize(size * 12);
  else
    font.setPointSize(size);
  font.setBold(BoldChk->isChecked());
  const bool underline = UndLinkChk->isChecked();
  const bool reverse = UndHLinkChk->isChecked();
  const std::pair<QLabel*, QLineEdit*> labels[] = {{RenTextLbl, TextColorEd},
                                                   {RenLinkLbl, LinkColorEd},
                                                   {RenVlinkLbl, VLinkColorEd},
                                                   {RenALinkLbl, ALinkColorEd},
                                                   {RenHLinkLbl, HLinkColorEd}};
  for (const auto& [label, edit] : labels) {
    // A copy for each label, so that the underline of a link does not spread to the body text.
    QFont labelFont = font;
    // Body text is not underlined. Links follow the underline box, and the selected link inverts
    // it when "reverse" is ticked: underline on with reverse on gives none, off with on gives an
    // underline.
    if (label != RenTextLbl)
      labelFont.setUnderline(label == RenHLinkLbl ? underline != reverse : underline);
    label->setFont(labelFont);
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, ToQColor(Text(edit)));
    label->setPalette(text);
  }
}

// Turns the sample into a colour chooser: a double click on the panel picks the background, a
// click on a label picks the colour of its own edit. Returning true consumes the event; others go
// on to the base class.
bool TFileWizForm::eventFilter(QObject* watched, QEvent* event) {
  const bool click = event->type() == QEvent::MouseButtonRelease;
  if (watched == RenderPan && event->type() == QEvent::MouseButtonDblClick) {
    PickColorInto(BgColorEd);
    return true;
  }
  if (click) {
    const std::pair<QObject*, QLineEdit*> targets[] = {{RenTextLbl, TextColorEd},
                                                       {RenLinkLbl, LinkColorEd},
                                                       {RenVlinkLbl, VLinkColorEd},
                                                       {RenALinkLbl, ALinkColorEd},
                                                       {RenHLinkLbl, HLinkColorEd}};
    for (const auto& [label, edit] : targets) {
      // The selected-link label is disabled without style sheets, and its colour must then not be
      // changed from here either.
      if (watched == label && static_cast<QWidget*>(label)->isEnabled()) {
        PickColorInto(edit);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFileWizForm::PickColorInto(QLineEdit* edit) {
  unsigned int color = HtmlColorToColor(Text(edit));
  // The colour goes in as the starting choice and comes back changed. On cancel the edit keeps its
  // exact text; otherwise SetText raises textChanged, which redraws the sample.
  if (desktop::Get().PickColor(color)) SetText(edit, ColorToHtmlColor(color));
}

namespace {

// Gives an empty string when the dialog is cancelled, which the callers take as "keep the present
// value".
std::string BrowseFile(const std::string& folder, const std::string& filter) {
  desktop::FileDialog dialog;
  dialog.InitialDir = folder;
  dialog.Filter = filter;
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  return chosen.empty() ? std::string() : chosen.front();
}

}  // namespace

// No tick is needed here, since the button is enabled only while the style file box is ticked.
void TFileWizForm::CSSfilenameBtnClick() {
  const std::string chosen = BrowseFile(FPictureDir, AllFilesFilter());
  if (!chosen.empty()) SetText(CSSfilenameEd, chosen);
}

void TFileWizForm::BgPicFnBtnClick() {
  // The filter alternates captions and pattern lists, split by bars, with semicolons between the
  // patterns of one entry.
  const std::string chosen = BrowseFile(
      FPictureDir,
      "Рисунки|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.ico;*.emf;*.wmf|GIF|*.gif|JPEG|*.jpg;*.jpeg|"
      "PNG|*.png|Точечные рисунки|*.bmp|Значки|*.ico|Метафайлы|*.emf;*.wmf|"_w);
  if (!chosen.empty()) SetText(BgPicFnEd, chosen);
}

void TFileWizForm::BrowseHeadBtnClick() {
  const std::string chosen = BrowseFile(FHeadDir, AllFilesFilter());
  if (chosen.empty()) return;
  SetText(ToHeadFnEd, chosen);
  // The template edits are not connected to their check boxes, so choosing a file has to tick the
  // box here.
  ToHeadChk->setChecked(true);
}

void TFileWizForm::BrowseBodyBtnClick() {
  // Starts in the same folder as the head template, as both kinds are kept together.
  const std::string chosen = BrowseFile(FHeadDir, AllFilesFilter());
  if (chosen.empty()) return;
  SetText(ToBodyFnEd, chosen);
  ToBodyChk->setChecked(true);
}
