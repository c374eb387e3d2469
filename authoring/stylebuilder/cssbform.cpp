/*
 * Runs a wizard that turns ticked properties into CSS text and puts it into the active editor. The
 * first page picks a branch: declarations for one tag, a list of rules, or a link to a file. The
 * rules branch loops: AddBtnClick borrows the property page, OkBtnClick appends the finished rule
 * to Memo1 and returns to the list. FDocRules tells the property page which of its two uses is
 * current, and FSubDialog cuts the wizard down to that page. BuildDeclarations and
 * BuildExternalLink make the text for both insertion and preview.
 */
#include "authoring/stylebuilder/cssbform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "authoring/common/externalfile.h"
#include "authoring/common/wizardframe.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"

namespace {

// Offered by both TagBox and ElBox, which are editable, so other names can still be typed.
// FormShow also looks the selected tag up here and forgets a tag that is not in the list.
QStringList ElementNames() {
  return {"A",        "ABBR",   "ACRONYM",    "ADDRESS",  "APPLET",   "AREA",   "B",
          "BDO",      "BIG",    "BLOCKQUOTE", "BODY",     "BR",       "BUTTON", "CAPTION",
          "CENTER",   "CITE",   "CODE",       "COL",      "COLGROUP", "DD",     "DEL",
          "DFN",      "DIR",    "DIV",        "DL",       "DT",       "EM",     "FIELDSET",
          "FONT",     "FORM",   "FRAME",      "FRAMESET", "H1",       "H2",     "H3",
          "H4",       "H5",     "H6",         "HR",       "HTML",     "I",      "IFRAME",
          "IMG",      "INPUT",  "INS",        "KBD",      "LABEL",    "LEGEND", "LI",
          "LINK",     "MAP",    "MENU",       "NOFRAMES", "NOSCRIPT", "OBJECT", "OL",
          "OPTGROUP", "OPTION", "P",          "PRE",      "Q",        "S",      "SAMP",
          "SELECT",   "SMALL",  "SPAN",       "STRIKE",   "STRONG",   "STYLE",  "SUB",
          "SUP",      "TABLE",  "TBODY",      "TD",       "TEXTAREA", "TFOOT",  "TH",
          "THEAD",    "TR",     "TT",         "U",        "UL",       "VAR"};
}

// Stores the group number that EnableByTag compares. Group 1 and group 2 are switched by the
// block-level box; group 0 is not switched by it.
template <class W>
W* Grouped(W* widget, int tag) {
  widget->setProperty("groupTag", tag);
  return widget;
}

QComboBox* List(const char* name, const QStringList& items, int tag, int index = -1) {
  auto* box = Grouped(Named(new QComboBox, name), tag);
  box->addItems(items);
  // Adding items to an empty combo box selects the first one, so the index is set explicitly. The
  // default -1 means nothing chosen, and BuildDeclarations tests for it before indexing its
  // tables.
  box->setCurrentIndex(index);
  return box;
}

QCheckBox* Check(const char* name, const char* caption, int tag = 0) {
  return Grouped(Named(new QCheckBox(caption), name), tag);
}

// Each declaration ends in "; ", so pieces can be joined in any number. BuildDeclarations drops
// the one space left at the end.
void Append(std::string& text, const char* property, const std::string& value) {
  text += property + value + "; ";
}

// Takes a pointer to member so that one null check serves every option. Without a current user
// each option counts as off.
bool UserOption(bool TSyntaxOpt::*option) {
  const TCurrentUser* user = Program().CurrentUser;
  return user && user->SyntaxOpt.*option;
}

}  // namespace

// A spin box at 12 with unit px gives "12px". The global Text needs its :: because this member
// hides it.
std::string TValueRow::Text() const { return wintext::FromQt(Spn->cleanText()) + ::Text(Unit); }

// The pages must be added in this order, because HelpContext, FormShow and the button handlers use
// their indexes: 0 welcome, 1 properties, 2 rules, 3 file. Pages and TextPage exist only after
// BuildInlinePage has run, so the tab is selected last.
TCSSBForm::TCSSBForm(QWidget* parent)
    : TBuilderWizard("CSSBForm", "Style Builder",
                     {{{"Добро пожаловать", "Выберите вид таблицы стилей"},
                       {"Определение стиля", "Укажите свойства CSS"},
                       {"Сборщик стилей", "Укажите элемент для стиля класса или селектора CSS"},
                       {"Импорт стиля", "Укажите файл CSS"}},
                      "&Preview",
                      "< Back",
                      "Next >"},
                     parent) {
  Book1->addWidget(BuildWelcomePage());
  Book1->addWidget(BuildInlinePage());
  Book1->addWidget(BuildDocLevelPage());
  Book1->addWidget(BuildFromFilePage());
  ShowPage(0);
  Pages->setCurrentWidget(TextPage);
}

int TCSSBForm::HelpContext() const {
  static const int contexts[4] = {1120, 1130, 1150, 1160};
  return contexts[Book1->currentIndex()];
}

QWidget* TCSSBForm::BuildWelcomePage() {
  auto* page = Named(new QWidget, "WhatMake");
  auto* layout = new QVBoxLayout(page);
  MakeRadio0 = Named(new QRadioButton("Create &inline style sheet"), "MakeRadio0");
  MakeRadio1 = Named(new QRadioButton("Create &document-wide style sheet"), "MakeRadio1");
  MakeRadio2 = Named(new QRadioButton("Connect &external CSS file to HTML document"), "MakeRadio2");
  // The notes follow the order of the radio buttons in the loop below, which pairs them by index.
  const char* notes[] = {"Properties written into a STYLE attribute of one tag.",
                         "Rules for elements, classes and selectors of the whole document.",
                         "A LINK element or an @import rule for a style sheet file."};
  int i = 0;
  for (QRadioButton* radio : {MakeRadio0, MakeRadio1, MakeRadio2}) {
    layout->addWidget(radio);
    auto* note = Named(new QLabel(notes[i]), ("MakeLbl" + std::to_string(i)).c_str());
    ++i;
    note->setIndent(24);
    layout->addWidget(note);
    connect(radio, &QRadioButton::clicked, this, &TCSSBForm::MakeRadioClick);
  }
  layout->addStretch();
  return page;
}

QWidget* TCSSBForm::BuildInlinePage() {
  auto* page = Named(new QWidget, "Inline");
  TagChk = Named(new QCheckBox("Include tag name:"), "TagChk");
  TagBox = Named(new QComboBox, "TagBox");
  TagBox->setEditable(true);
  TagBox->addItems(ElementNames());
  TagBox->setCurrentIndex(-1);
  BlockLevel = Named(new QCheckBox("This is a block-level element"), "BlockLevel");
  // Set before the signal is connected. The property groups start out enabled, which already
  // matches a ticked box, so BlockLevelClick need not run here.
  BlockLevel->setChecked(true);
  connect(BlockLevel, &QCheckBox::clicked, this, &TCSSBForm::BlockLevelClick);
  Pages = Named(new QTabWidget, "Pages");
  Pages->addTab(BuildTextPage(), " Text ");
  Pages->addTab(BuildBoxPage(), " Box");
  auto* row = new QHBoxLayout;
  row->addWidget(TagChk);
  row->addWidget(TagBox);
  row->addWidget(BlockLevel);
  row->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(Pages, 1);
  return page;
}

// Adds one line of tick box, number and unit under the rows already on the page. The page must
// already have a QGridLayout, since the cast is unchecked. The layout makes the widgets direct
// children of the page, which EnableByTag relies on.
TValueRow TCSSBForm::ValueRow(QWidget* page, const char* name, const char* caption, int min,
                              int max, const QStringList& units, const QString& unit,
                              int groupTag) {
  const std::string base(name);
  TValueRow row{Check((base + "Chk").c_str(), caption, groupTag),
                Grouped(Named(new QSpinBox, (base + "Spn").c_str()), groupTag),
                List((base + "T").c_str(), units, groupTag)};
  row.Spn->setRange(min, max);
  row.Spn->setValue(0);
  row.Unit->setCurrentText(unit);
  auto* grid = static_cast<QGridLayout*>(page->layout());
  const int line = grid->rowCount();
  grid->addWidget(row.Chk, line, 0);
  grid->addWidget(row.Spn, line, 1);
  grid->addWidget(row.Unit, line, 2);
  // Left and top are left alone at 1, every other value at 0.
  const int idle = (base == "Left" || base == "Top") ? 1 : 0;
  // The lambda holds the widget pointer, not the row, because row is a local that is returned by
  // value.
  QCheckBox* chk = row.Chk;
  // Changing a value ticks its row, and returning to the idle value does not untick it. Indent is
  // left out because BuildTextPage gives it its own rule, and FontSize because its box is hidden
  // and the value alone decides.
  if (base != "Indent" && base != "FontSize")
    connect(row.Spn, &QSpinBox::valueChanged, this, [chk, idle](int value) {
      if (value != idle) chk->setChecked(true);
    });
  return row;
}

// A colour row has no tick box: any text in the edit is written, and an empty edit writes nothing.
// Label and button carry the same group number as the edit, so the whole row is enabled or
// disabled together.
QLineEdit* TCSSBForm::ColorEdit(QWidget* page, const char* name, const char* caption,
                                int groupTag) {
  auto* edit = Grouped(Named(new QLineEdit, name), groupTag);
  auto* label = Grouped(Named(new QLabel(caption), (std::string(name) + "Lbl").c_str()), groupTag);
  label->setBuddy(edit);
  auto* pick =
      Grouped(Named(new QPushButton("..."), (std::string(name) + "Btn").c_str()), groupTag);
  pick->setMaximumWidth(28);
  connect(pick, &QPushButton::clicked, this, [edit] {
    // The picker starts from the colour now in the edit. If it is cancelled, the typed text stays
    // as it was.
    unsigned int color = HtmlColorToColor(Text(edit));
    if (desktop::Get().PickColor(color)) SetText(edit, ColorToHtmlColor(color));
  });
  auto* grid = static_cast<QGridLayout*>(page->layout());
  const int line = grid->rowCount();
  grid->addWidget(label, line, 0);
  grid->addWidget(edit, line, 1);
  grid->addWidget(pick, line, 2);
  return edit;
}

QWidget* TCSSBForm::BuildTextPage() {
  TextPage = Named(new QWidget, "TextPage");
  auto* grid = new QGridLayout(TextPage);
  const QStringList lengths = {"em", "pt", "px", "%"}, points = {"em", "pt", "px"};
  AlignChk = Check("AlignChk", "&Alignment:", 1);
  AlignBox = List("AlignBox", {"Default", "Left", "Right", "Center", "Justify"}, 1);
  grid->addWidget(AlignChk, 0, 0);
  grid->addWidget(AlignBox, 0, 1, 1, 2);
  Indent = ValueRow(TextPage, "Indent", "&First line offset:", 0, 100, lengths, "em", 1);
  IndentBox = List("IndentBox", {"None", "Indent", "Unindent"}, 1);
  // The row just added is the last one, so rowCount() - 1 places the list beside its number.
  grid->addWidget(IndentBox, grid->rowCount() - 1, 3);
  // The list decides, not the number: changing the offset while None or nothing is chosen leaves
  // the row unticked, because a direction is needed to write text-indent.
  auto indentRule = [this] { Indent.Chk->setChecked(IndentBox->currentIndex() > 0); };
  connect(IndentBox, &QComboBox::activated, this, indentRule);
  connect(Indent.Spn, &QSpinBox::valueChanged, this, indentRule);
  FontChk = Check("FontChk", "Font fac&e:");
  FontBox = List("FontBox", QFontDatabase::families(), 0);
  FontBox->setEditable(true);
  // An editable box may show a family name at the start. It is emptied before the connection below
  // is made, so opening the dialog does not tick the font.
  FontBox->setEditText("");
  const int fontLine = grid->rowCount();
  grid->addWidget(FontChk, fontLine, 0);
  grid->addWidget(FontBox, fontLine, 1, 1, 2);
  connect(FontBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (!text.isEmpty()) FontChk->setChecked(true);
  });
  FontSize = ValueRow(TextPage, "FontSize", "Font size:", 0, 100, {"pt", "px"}, "pt", 0);
  // The font size has no box of its own: a size above 0 is written.
  FontSize.Chk->hide();
  auto* sizeLabel = Named(new QLabel("Font si&ze:"), "FontSizeLbl");
  sizeLabel->setBuddy(FontSize.Spn);
  // The label shares the cell of the hidden tick box and takes its place on screen.
  grid->addWidget(sizeLabel, grid->rowCount() - 1, 0);
  CharTrack = ValueRow(TextPage, "CharTrack", "Symbol t&racking:", 0, 100, points, "pt", 0);
  WordTrack = ValueRow(TextPage, "WordTrack", "Word &tracking:", 0, 100, points, "pt", 0);
  ColorEd = ColorEdit(TextPage, "ColorEd", "&Color:", 0);
  BgColorEd = ColorEdit(TextPage, "BgColorEd", "Back&ground:", 0);
  ItalicCheck = Check("ItalicCheck", "&Italic");
  BoldCheck = Check("BoldCheck", "&Bold");
  UndCheck = Check("UndCheck", "&Underline");
  BlinkChk = Check("BlinkChk", "Blin&k");
  OverChk = Check("OverChk", "O&verline");
  StrCheck = Check("StrCheck", "&Line-through");
  int i = 0;
  const int decorLine = grid->rowCount();
  for (QCheckBox* box : {ItalicCheck, BoldCheck, UndCheck, BlinkChk, OverChk, StrCheck}) {
    // Three boxes to a line: the fifth, with i = 4, lands in the second line, second column.
    grid->addWidget(box, decorLine + i / 3, i % 3);
    ++i;
  }
  return TextPage;
}

// Group 2 marks the rows meant for block-level elements only. The padding rows have group 0 and
// stay usable for inline elements.
QWidget* TCSSBForm::BuildBoxPage() {
  BoxPage = Named(new QWidget, "BoxPage");
  auto* grid = new QGridLayout(BoxPage);
  const QStringList lengths = {"em", "pt", "px", "%"};
  Width = ValueRow(BoxPage, "Width", "&Width:", 0, 9999, lengths, "px", 2);
  Height = ValueRow(BoxPage, "Height", "Hei&ght:", 0, 9999, lengths, "px", 2);
  Left = ValueRow(BoxPage, "Left", "&Left:", -9999, 9999, lengths, "px", 2);
  Top = ValueRow(BoxPage, "Top", "&Top:", -9999, 9999, lengths, "px", 2);
  PadLeft = ValueRow(BoxPage, "PadLeft", "Padding l&eft:", 0, 100, lengths, "em", 0);
  PadRight = ValueRow(BoxPage, "PadRight", "Padding &right:", 0, 100, lengths, "em", 0);
  PadTop = ValueRow(BoxPage, "PadTop", "Padding t&op:", 0, 100, lengths, "em", 0);
  PadBottom = ValueRow(BoxPage, "PadBtn", "Padding botto&m:", 0, 100, lengths, "em", 0);
  BorderChk = Check("BorderChk", "Border:", 2);
  BorderBox = List("BorderBox",
                   {"No border", "Simple solid", "Simple double", "Dashed", "Dotted", "3D-inset",
                    "3D-outset", "3D-groove", "3D-ridge"},
                   2);
  // activated fires for a choice by the user, not for a change made in code. Choosing "No border"
  // unticks the box, so border: none is written only if the user then ticks it by hand.
  connect(BorderBox, &QComboBox::activated, this,
          [this](int index) { BorderChk->setChecked(index > 0); });
  BorderThinBox = List("BorderThinBox", {"Thin", "Medium", "Thick"}, 2);
  BorderThinBox->setEditable(true);
  BorderThinBox->setEditText("");
  int line = grid->rowCount();
  grid->addWidget(BorderChk, line, 0);
  grid->addWidget(BorderBox, line, 1);
  grid->addWidget(BorderThinBox, line, 2);
  BorderColorEd = ColorEdit(BoxPage, "BorderColorEd", "Border colo&ur:", 2);
  AbsoluteChk = Check("AbsoluteChk", "Po&sitioning:", 2);
  PositionBox = List("PositionBox", {"Absolute", "Relative", "Default", "Fixed"}, 2);
  // Choosing Default, index 2, leaves the tick as it is. With the box ticked, that entry is
  // written as position: static.
  connect(PositionBox, &QComboBox::activated, this, [this](int index) {
    if (index != 2) AbsoluteChk->setChecked(true);
  });
  line = grid->rowCount();
  grid->addWidget(AbsoluteChk, line, 0);
  grid->addWidget(PositionBox, line, 1, 1, 2);
  UnvisChk = Check("UnvisChk", "H&idden:", 2);
  grid->addWidget(UnvisChk, line + 1, 0);
  return BoxPage;
}

// The element is a tick box while class and ID are radio buttons in one group, so a selector can
// join an element with a class or with an ID, but not with both.
QWidget* TCSSBForm::BuildDocLevelPage() {
  auto* page = Named(new QWidget, "DocLevel");
  ElChk = Named(new QCheckBox("Element"), "ElChk");
  ElBox = Named(new QComboBox, "ElBox");
  ElBox->setEditable(true);
  ElBox->addItems(ElementNames());
  ElBox->setCurrentIndex(-1);
  ClassChk = Named(new QRadioButton("Class"), "ClassChk");
  IDChk = Named(new QRadioButton("Selector (ID)"), "IDChk");
  SelectorGroup = new QButtonGroup(this);
  SelectorGroup->addButton(ClassChk);
  SelectorGroup->addButton(IDChk);
  ClassEd = Named(new QLineEdit, "ClassEd");
  IDEd = Named(new QLineEdit, "IDEd");
  AddBtn = Named(new QPushButton("Define"), "AddBtn");
  ClearBtn = Named(new QPushButton("Reset"), "ClearBtn");
  Memo1 = Named(new QPlainTextEdit, "Memo1");
  // Each defined rule is one paragraph in the memo, and without wrapping it stays on one visible
  // line.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  ToStyleChk = Named(new QCheckBox("Place in the STYLE container"), "ToStyleChk");
  auto* grid = new QGridLayout(page);
  grid->addWidget(ElChk, 0, 0);
  grid->addWidget(ElBox, 0, 1);
  grid->addWidget(AddBtn, 0, 2);
  grid->addWidget(ClassChk, 1, 0);
  grid->addWidget(ClassEd, 1, 1);
  grid->addWidget(ClearBtn, 1, 2);
  grid->addWidget(IDChk, 2, 0);
  grid->addWidget(IDEd, 2, 1);
  grid->addWidget(Memo1, 3, 0, 1, 3);
  grid->addWidget(ToStyleChk, 4, 0, 1, 3);
  connect(AddBtn, &QPushButton::clicked, this, &TCSSBForm::AddBtnClick);
  connect(ClearBtn, &QPushButton::clicked, this, &TCSSBForm::ClearBtnClick);
  return page;
}

QWidget* TCSSBForm::BuildFromFilePage() {
  auto* page = Named(new QWidget, "FromFile");
  CSSFileEd = Named(new QLineEdit, "CSSFileEd");
  CSSBrowsBtn = Named(new QPushButton("..."), "CSSBrowsBtn");
  CopyChk = Named(new QCheckBox("Copy file to new location"), "CopyChk");
  CopyChk->setChecked(true);
  ImportChk = Named(new QCheckBox("Include with @import directive"), "ImportChk");
  ViewSrcBtn = Named(new QPushButton("View Source"), "ViewSrcBtn");
  auto* label = Named(new QLabel("&File name:"), "CSSFileLbl");
  label->setBuddy(CSSFileEd);
  auto* grid = new QGridLayout(page);
  grid->addWidget(label, 0, 0);
  grid->addWidget(CSSFileEd, 0, 1);
  grid->addWidget(CSSBrowsBtn, 0, 2);
  grid->addWidget(CopyChk, 1, 1);
  grid->addWidget(ImportChk, 2, 1);
  grid->addWidget(ViewSrcBtn, 3, 1, Qt::AlignLeft);
  grid->setRowStretch(4, 1);
  connect(CSSBrowsBtn, &QPushButton::clicked, this, [this] {
    BrowseExternalFile(CSSFileEd, "Файлы CSS|*.css|Все файлы|*.*"_w,
                       "Выберите файл с таблицей стилей"_w);
  });
  connect(ViewSrcBtn, &QPushButton::clicked, this, [this] { ViewFileSource(Text(CSSFileEd)); });
  return page;
}

// A dialog can receive several show events, for instance after being hidden and shown again.
// FShown lets FormShow run for the first only, so later ones do not reset the page or the buttons.
void TCSSBForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (FShown) return;
  FShown = true;
  FormShow();
}

// Does the set-up that depends on fields the caller fills after construction, so FSubDialog and
// FSelTag must be set before the dialog is shown.
void TCSSBForm::FormShow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  // As a sub-dialog it opens on the property page with no way back to the welcome page, and OK
  // finishes at once.
  if (FSubDialog) {
    ShowPage(1);
    OkBtn->setText(wintext::ToQt("&Готово"_w));
    BackBtn->setEnabled(false);
    return;
  }
  // Nothing is chosen on the welcome page yet; MakeRadioClick enables the button.
  OkBtn->setEnabled(false);
  const bool projectPage = ActiveProjectPage() != nullptr;
  CopyChk->setVisible(!projectPage);
  ViewSrcBtn->setVisible(!projectPage);
  if (FSelTag.empty()) return;
  // The match ignores case, so a selected <p> finds the entry P.
  const int index = TagBox->findText(wintext::ToQt(FSelTag), Qt::MatchFixedString);
  if (index < 0) {
    // With FSelTag empty, InsertInline can no longer match it and takes the path that inserts a
    // new tag.
    FSelTag.clear();
    return;
  }
  TagBox->setCurrentIndex(index);
  TagChk->setChecked(true);
}

// Only direct children of the two tab pages are searched. A widget without the property reads as
// group 0, so calling this with 0 would affect those too.
void TCSSBForm::EnableByTag(int tag, bool enable) {
  for (QWidget* page : {TextPage, BoxPage})
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child->property("groupTag").toInt() == tag) child->setEnabled(enable);
}

void TCSSBForm::BlockLevelClick() {
  EnableByTag(1, BlockLevel->isChecked());
  EnableByTag(2, BlockLevel->isChecked());
}

void TCSSBForm::MakeRadioClick() { OkBtn->setEnabled(true); }

// Reads the controls in a fixed order and replaces text with the result, which is empty when
// nothing applies. Ticking only Bold gives "font-weight: bold;".
void TCSSBForm::BuildDeclarations(std::string& text) const {
  std::string r;
  // Position and size are skipped for an inline element even if their boxes are still ticked,
  // because disabling a box does not untick it.
  if (BlockLevel->isChecked()) {
    const std::pair<const char*, const TValueRow*> sizes[] = {
        {"left: ", &Left}, {"top: ", &Top}, {"width: ", &Width}, {"height: ", &Height}};
    for (const auto& [property, row] : sizes)
      if (row->Chk->isChecked()) Append(r, property, row->Text());
  }
  if (AbsoluteChk->isChecked() && PositionBox->currentIndex() >= 0) {
    // The order must match the entries of PositionBox, as the index is used directly. The same
    // holds for the alignment and border tables below.
    const char* const positions[] = {"absolute", "relative", "static", "fixed"};
    Append(r, "position: ", positions[PositionBox->currentIndex()]);
  }
  // isEnabled stands for the block-level test here: group 1 is disabled for inline elements but
  // keeps its ticks.
  if (AlignChk->isChecked() && AlignChk->isEnabled() && AlignBox->currentIndex() > 0) {
    const char* const aligns[] = {"", "left", "right", "center", "justify"};
    Append(r, "text-align: ", aligns[AlignBox->currentIndex()]);
  }
  // The number itself cannot be negative, so Unindent, index 2, supplies the sign: 2 em becomes
  // "text-indent: -2em; ".
  if (Indent.Chk->isChecked() && Indent.Chk->isEnabled() && IndentBox->currentIndex() > 0)
    Append(r, "text-indent: ", (IndentBox->currentIndex() == 2 ? "-" : "") + Indent.Text());
  if (CharTrack.Chk->isChecked()) Append(r, "letter-spacing: ", CharTrack.Text());
  if (WordTrack.Chk->isChecked()) Append(r, "word-spacing: ", WordTrack.Text());
  if (UnvisChk->isChecked()) r += "visibility: hidden; ";
  const TValueRow* pads[] = {&PadLeft, &PadRight, &PadTop, &PadBottom};
  // With all four sides ticked the shorthand is used, whose values CSS reads as top, right,
  // bottom, left. The array runs left, right, top, bottom instead, to match the names in the other
  // branch.
  if (std::all_of(std::begin(pads), std::end(pads), [](auto* p) { return p->Chk->isChecked(); })) {
    Append(r, "padding: ",
           PadTop.Text() + " " + PadRight.Text() + " " + PadBottom.Text() + " " + PadLeft.Text());
  } else {
    const char* const names[] = {
        "padding-left: ", "padding-right: ", "padding-top: ", "padding-bottom: "};
    for (int i = 0; i < 4; ++i)
      if (pads[i]->Chk->isChecked()) Append(r, names[i], pads[i]->Text());
  }
  // Picked colours keep their "#": without it browsers drop the declaration.
  if (!Text(BgColorEd).empty()) Append(r, "background-color: ", Text(BgColorEd));
  if (!Text(ColorEd).empty()) Append(r, "color: ", Text(ColorEd));
  if (FontChk->isChecked() && !Text(FontBox).empty()) Append(r, "font-family: ", Text(FontBox));
  if (FontSize.Spn->value() > 0) Append(r, "font-size: ", FontSize.Text());
  if (ItalicCheck->isChecked()) r += "font-style: italic; ";
  if (BoldCheck->isChecked()) r += "font-weight: bold; ";
  std::string words;
  const std::pair<QCheckBox*, const char*> decorations[] = {{StrCheck, " line-through"},
                                                            {UndCheck, " underline"},
                                                            {OverChk, " overline"},
                                                            {BlinkChk, " blink"}};
  for (const auto& [box, word] : decorations)
    if (box->isChecked()) words += word;
  // Each word brings its own leading space, so the property has none after the colon: underline
  // and overline give "text-decoration: underline overline; ".
  if (!words.empty()) r += "text-decoration:" + words + "; ";
  if (BorderChk->isChecked()) {
    // Each style ends in a space so that the width can follow directly. Simple solid, Thin and
    // #FF0000 give "border: solid Thin #FF0000; ". With no style, width or colour the declaration
    // is left out.
    const char* const styles[] = {"none ",  "solid ",  "double ", "dashed ", "dotted ",
                                  "inset ", "outset ", "groove ", "ridge "};
    std::string border = BorderBox->currentIndex() >= 0 ? styles[BorderBox->currentIndex()] : "";
    border += Text(BorderThinBox);
    const std::string color = Text(BorderColorEd);
    if (!border.empty() && !color.empty()) border += " ";
    border += color;
    if (!border.empty()) Append(r, "border: ", border);
  }
  if (!r.empty() && r.back() == ' ') r.pop_back();
  text = r;
}

// doCopy is separate from the tick box: OkBtnClick passes the state of the box, while ChkBtnClick
// passes false to get the reference for a preview without requesting the copy. On failure text is
// left unchanged.
bool TCSSBForm::BuildExternalLink(bool doCopy, std::string& text) const {
  std::string reference;
  // isHidden reflects the setVisible call in FormShow, so the copy choice counts as not offered on
  // a project page. It does not depend on whether the wizard page is on screen.
  if (!ExternalReference(Text(CSSFileEd), !CopyChk->isHidden(), CopyChk->isChecked(), doCopy,
                         reference))
    return false;
  // The directive is CSS and not a tag, so it returns before the XHTML ending and the lower-case
  // option are applied.
  if (ImportChk->isChecked()) {
    text = "@import URL(" + reference + ");";
    return true;
  }
  text = "<LINK REL=\"stylesheet\" HREF=\"" + reference + "\" TYPE=\"text/css\"" +
         (UserOption(&TSyntaxOpt::UseXHTML) ? " />" : ">");
  if (UserOption(&TSyntaxOpt::Lowercase)) text = LowerCaseTags(text);
  return true;
}

// Acts on the current page: it either moves the wizard on or inserts the result and closes it.
// Each early return without accept keeps the dialog open with its input.
void TCSSBForm::OkBtnClick() {
  TMyEdit* editor = Shell() ? Shell()->ActiveEditor() : nullptr;
  switch (Book1->currentIndex()) {
    case 0: {
      const int page = MakeRadio0->isChecked()   ? 1
                       : MakeRadio1->isChecked() ? 2
                       : MakeRadio2->isChecked() ? 3
                                                 : 0;
      if (page == 0) return;
      EnterPage(page);
      // Records which use of the property page follows: rules for the list, or a STYLE attribute
      // for one tag.
      FDocRules = page == 2;
      return;
    }
    case 1: {
      std::string declarations;
      BuildDeclarations(declarations);
      if (declarations.empty() &&
          desktop::MessageDlg("Неверно введены параметры! Продолжить?"_w, desktop::Icon::Warning,
                              desktop::mbYes | desktop::mbNo) != desktop::mrYes)
        return;
      // Stored before the dialog closes, so the opener of a sub-dialog can read it after accept.
      // In that mode nothing is written to the editor.
      FStyleText = declarations;
      if (FSubDialog) {
        accept();
        return;
      }
      if (FDocRules) {
        // Builds the selector from the ticked parts: element P with class note and a red colour
        // gives "P.note { color: red; }".
        std::string selector = ElChk->isChecked() ? Text(ElBox) : std::string();
        if (ClassChk->isChecked()) selector += "." + Text(ClassEd);
        if (IDChk->isChecked()) selector += "#" + Text(IDEd);
        Memo1->appendPlainText(wintext::ToQt(selector + " { " + declarations + " }"));
        ShowPage(2);
        // Undoes the button and tag states set by AddBtnClick, so that the next OK on the list
        // page finishes the wizard.
        TagChk->setEnabled(true);
        TagBox->setEnabled(true);
        OkBtn->setText(wintext::ToQt("&Готово"_w));
        BackBtn->setEnabled(true);
        ChkBtn->setEnabled(false);
        return;
      }
      InsertInline(declarations);
      accept();
      return;
    }
    case 2: {
      const std::string rules = wintext::FromQt(Memo1->toPlainText());
      if (ToStyleChk->isChecked()) {
        if (Shell())
          Shell()->InsertTagPair("<STYLE TYPE=\"text/css\"><!--\n" + rules + "\n", "--></STYLE>", 2,
                                 0, true);
      } else if (editor) {
        editor->EnterText(rules);
      }
      accept();
      return;
    }
    default: {
      std::string link;
      // Without a link the page stays open, so the user can correct the file name or the choice to
      // copy.
      if (!BuildExternalLink(CopyChk->isChecked(), link)) return;
      if (editor) editor->EnterText(link);
      accept();
    }
  }
}

// Has three outcomes: the selected tag written again with a STYLE attribute, a new tag, or the
// bare declarations when no tag is ticked or named.
void TCSSBForm::InsertInline(const std::string& declarations) {
  const std::string tag = Text(TagBox);
  if (TagChk->isChecked() && !tag.empty()) {
    if (wintext::SameText(tag, FSelTag)) {
      if (TMyEdit* editor = Shell() ? Shell()->ActiveEditor() : nullptr)
        editor->EnterText(FTagPrefix + CaseByTagOption(tag + " STYLE=\"") + declarations + "\"" +
                          FTagRest);
      return;
    }
    const bool block = BlockLevel->isChecked();
    if (Shell())
      Shell()->InsertTagPair("<" + tag + " STYLE=\"" + declarations + "\">",
                             block ? "</" + tag + ">" : "", block ? 2 : 0, 0, true);
    return;
  }
  if (TMyEdit* editor = Shell() ? Shell()->ActiveEditor() : nullptr)
    editor->EnterText(declarations);
}

// Borrows the property page for one rule. The message comes only if neither element, class nor ID
// is ticked, and anything but Yes stays on the list.
void TCSSBForm::AddBtnClick() {
  if (!ElChk->isChecked() && !ClassChk->isChecked() && !IDChk->isChecked() &&
      desktop::MessageDlg("Не указано ни элемента, ни класса, ни селектора.\nПродолжить?"_w,
                          desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) != desktop::mrYes)
    return;
  // The selector has already been chosen on the list page, so the tag controls have no part in
  // this pass. OkBtnClick enables them again.
  TagChk->setEnabled(false);
  TagBox->setEnabled(false);
  ShowPage(1);
  OkBtn->setText(wintext::ToQt("&Далее >"_w));
  BackBtn->setEnabled(false);
  ChkBtn->setEnabled(true);
  FDocRules = true;
}

void TCSSBForm::ClearBtnClick() {
  ElChk->setChecked(false);
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // the two calls and then restored. The rules in Memo1 are not cleared.
  SelectorGroup->setExclusive(false);
  ClassChk->setChecked(false);
  IDChk->setChecked(false);
  SelectorGroup->setExclusive(true);
  ElBox->setEditText("");
  ClassEd->clear();
  IDEd->clear();
}

// Shows the text for the property or file page without inserting it or closing the dialog. A link
// that cannot be built shows nothing.
void TCSSBForm::ChkBtnClick() {
  std::string text;
  if (Book1->currentIndex() == 1) BuildDeclarations(text);
  if (Book1->currentIndex() == 3 && !BuildExternalLink(false, text)) return;
  if (Shell()) Shell()->ShowSource("CSS Builder", text);
}

// Splits a selection so that a STYLE attribute can go right after the tag name: "<P CLASS=x>"
// gives Tag "P", Prefix "<" and Rest " CLASS=x>". Text not starting with "<" is taken as a bare
// name if shorter than 12 characters.
TSelectedTag SplitSelectedTag(const std::string& text) {
  TSelectedTag result;
  if (text.empty() || text[0] != '<') {
    if (text.size() < 12) result.Tag = text;
    return result;
  }
  std::size_t end = std::string::npos;
  // The delimiters are tried in this order, and the first kind present anywhere in the text sets
  // the end.
  for (char c : {' ', '"', '\'', '/', '>'}) {
    end = text.find(c);
    if (end != std::string::npos) break;
  }
  // A position past the twelfth character counts as none.
  if (end != std::string::npos && end + 1 > 12) end = std::string::npos;
  if (end == std::string::npos) {
    // An unfinished tag such as "<TABLE" gives just the name, TABLE; Prefix and Rest stay empty.
    if (text.size() < 12) result.Tag = text.substr(1, 10);
    return result;
  }
  result.Tag = text.substr(1, end - 1);
  // For "</P>" the slash directly follows "<", so Tag is empty and the other two parts stay empty
  // as well.
  if (!result.Tag.empty()) {
    result.Rest = text.substr(end);
    result.Prefix = "<";
  }
  return result;
}

std::string CaseByTagOption(const std::string& text) {
  // Without a current user the option reads as off, so the text is upper-cased.
  return UserOption(&TSyntaxOpt::Lowercase) ? wintext::LowerCase(text) : wintext::UpperCase(text);
}

// The three parts are set before RunModal because FormShow reads FSelTag when the dialog appears.
// The form is destroyed on return, so any insertion has already been done by OkBtnClick.
int RunStyleBuilder(const std::string& text) {
  TCSSBForm form;
  const TSelectedTag selected = SplitSelectedTag(text);
  form.FSelTag = selected.Tag;
  form.FTagPrefix = selected.Prefix;
  form.FTagRest = selected.Rest;
  return desktop::Get().RunModal(form);
}
