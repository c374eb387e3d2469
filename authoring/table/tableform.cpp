/*
 * Builds a TABLE element from a dialog with two pages, attributes and cell texts, and inserts it
 * into the active editor. Both pages share the OK and Cancel buttons, whose handlers look at
 * whether the grid page is hidden to decide what a click means. Cell texts reach the markup once
 * the grid page was confirmed with OK, which sets FUseGrid. OK on the main page first records
 * where the edited page lives, because preparing the background picture needs that, then builds
 * the tags, and closes the dialog if this succeeded.
 */
#include "authoring/table/tableform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "authoring/common/dialogframe.h"
#include "authoring/common/externalfile.h"
#include "authoring/common/projectlink.h"
#include "authoring/tagdialogs/tagattributes.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/tags/languagefile.h"
#include "project/text/pageencoding.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"

namespace {

const char* const kCaption = "          TABLE";
// Index into the owner's file kinds; PictureFilter checks that more than 11 kinds exist before
// using it.
constexpr int kPictureType = 11;
constexpr int kGridRows = 21;  // table rows of the grid at start (below its title row)

QSpinBox* Spin(const char* name, int low, int high, int value) {
  auto* spin = Named(new QSpinBox, name);
  // The range must come before the value: a new QSpinBox accepts 0 to 99 and would clamp anything
  // larger.
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

QComboBox* Units(const char* name) {
  auto* box = Named(new QComboBox, name);
  box->addItems({"px", "%"});
  return box;
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* widget : widgets) row->addWidget(widget);
  return row;
}

// " NAME=\"value unit\"" for a size above 0; the unit "px" is not written.
std::string SizeAttribute(const char* name, const QSpinBox* spin, const QComboBox* unit) {
  // Zero means the size is not set, so the attribute is left out altogether.
  if (spin->value() <= 0) return {};
  // A width of 50 with "%" gives WIDTH="50%", while 300 with "px" gives WIDTH="300".
  const std::string suffix = unit->currentText() == "px" ? "" : Text(unit);
  return std::string(" ") + name + "=\"" + std::to_string(spin->value()) + suffix + "\"";
}

// Puts the picture kind's name and extension list before the all-files entry. Without an owner, or
// with too few kinds, the all-files entry stands alone.
std::string PictureFilter() {
  std::string filter;
  if (const TAppOnwer* owner = Program().AppOnwer; owner && owner->FilesOpt.Count() > kPictureType)
    filter = owner->FilesOpt.Kinds[kPictureType].Name + "|" +
             owner->FilesOpt.GetExtList(kPictureType) + "|";
  return filter + AllFilesFilter();
}

}  // namespace

TTableForm::TTableForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TableForm");
  setWindowTitle("Table Wizard");
  WidthSpn = Spin("WidthSpn", 0, 9999, 0);
  WidthBox = Units("WidthBox");
  HeightSpn = Spin("HeightSpn", 0, 9999, 0);
  HeightBox = Units("HeightBox");
  AlignBox = Named(new QComboBox, "AlignBox");
  AlignBox->addItems({"No align", "Left", "Right", "Center"});
  // Nothing is selected at first. BuildTableTags writes ALIGN for indexes above 0, so -1 and "No
  // align" have the same effect.
  AlignBox->setCurrentIndex(-1);
  StrictSizeChk = Named(new QCheckBox("Do not adjust cell si&zes"), "StrictSizeChk");
  ColSpn = Spin("ColSpn", 1, 9999, 1);
  RowSpn = Spin("RowSpn", 1, 9999, 1);
  // A header column holds the rows' headers; a header row the columns'.
  ColHeadChk = Named(new QCheckBox("Add ro&w headers"), "ColHeadChk");
  RowHeadChk = Named(new QCheckBox("Add col&umn headers"), "RowHeadChk");
  ColsChk = Named(new QCheckBox("&Equivalent columns width"), "ColsChk");
  LogicChk = Named(new QCheckBox("&Divide table into logical parts"), "LogicChk");
  CaptionEd = Named(new QLineEdit, "CaptionEd");
  CaptPlaceBox = Named(new QComboBox, "CaptPlaceBox");
  CaptPlaceBox->addItems({"Don't place", "On the top", "On the bottom"});
  SpacingSpn = Spin("SpacingSpn", 0, 9999, 0);
  PaddingSpn = Spin("PaddingSpn", 0, 9999, 0);
  BorderSpn = Spin("BorderSpn", 0, 9999, 0);
  BgColorEd = Named(new QLineEdit, "BgColorEd");
  BgColorBtn = Named(new QPushButton("..."), "BgColorBtn");
  BgPicFnEd = Named(new QLineEdit, "BgPicFnEd");
  BgPicBtn = Named(new QPushButton("..."), "BgPicBtn");
  EmptyChk = Named(new QCheckBox("Show em&pty cells"), "EmptyChk");
  CSSClassEd = Named(new QLineEdit, "CSSClassEd");
  IdEd = Named(new QLineEdit, "IdEd");
  GridBtn = Named(new QPushButton("Cells data..."), "GridBtn");

  MainPage = Named(new QWidget, "MainPage");
  auto* left = new QFormLayout;
  AddBuddyRow(left, "Table wid&th", WidthSpn, Row({WidthSpn, WidthBox}));
  AddBuddyRow(left, "&Minimal height:", HeightSpn, Row({HeightSpn, HeightBox}));
  left->addRow("&Alignment on page", AlignBox);
  left->addRow(StrictSizeChk);
  left->addRow("Number of &columns:", ColSpn);
  left->addRow("Number of &rows:", RowSpn);
  left->addRow(ColHeadChk);
  left->addRow(RowHeadChk);
  left->addRow(ColsChk);
  left->addRow(LogicChk);
  auto* right = new QFormLayout;
  right->addRow("Caption:", CaptionEd);
  right->addRow("Apply caption to:", CaptPlaceBox);
  // CELLSPACING is the space between cells, CELLPADDING the space to the cell border.
  right->addRow("&Space between cells:", SpacingSpn);
  right->addRow("Cell-to-&border space:", PaddingSpn);
  right->addRow("B&order width:", BorderSpn);
  AddBuddyRow(right, "Bac&kground color:", BgColorEd, Row({BgColorEd, BgColorBtn}));
  AddBuddyRow(right, "Background &image:", BgPicFnEd, Row({BgPicFnEd, BgPicBtn}));
  right->addRow(EmptyChk);
  right->addRow("CSS C&lass", CSSClassEd);
  right->addRow("CSS/DOM &Name:", IdEd);
  right->addRow(GridBtn);
  auto* columns = new QHBoxLayout(MainPage);
  columns->addLayout(left);
  columns->addLayout(right);

  GridPan = Named(new QWidget, "GridPan");
  Grid = Named(new QTableWidget(kGridRows, 3), "Grid");
  for (int c = 0; c < 3; ++c) Grid->setColumnWidth(c, 160);
  Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  LoadBtn = Named(new QPushButton("Import CSV..."), "LoadBtn");
  auto* gridLayout = new QVBoxLayout(GridPan);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->addWidget(Grid);
  gridLayout->addWidget(LoadBtn, 0, Qt::AlignLeft);
  // The explicit hide makes isHidden() true even before the dialog is shown, and OK and Cancel
  // rely on that to recognise the main page.
  GridPan->hide();

  auto* pages = new QVBoxLayout;
  pages->addWidget(MainPage);
  pages->addWidget(GridPan);
  FHint = QString::fromUtf8("Укажите свойства таблицы");
  const TDialogFrame frame = LayOutTagDialog(*this, kCaption, FHint, pages, [] { return 1100; });
  TitlePanel = frame.TitlePanel;
  OkBtn = frame.OkBtn;
  CancelBtn = frame.CloseBtn;
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn = frame.HelpBtn;
  // Removes any connection from this button to the dialog, so that a click runs CancelBtnClick
  // alone. On the grid page Cancel has to lead back to the main page, not close the dialog.
  disconnect(CancelBtn, nullptr, this, nullptr);
  connect(CancelBtn, &QPushButton::clicked, this, &TTableForm::CancelBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &TTableForm::OkBtnClick);
  connect(GridBtn, &QPushButton::clicked, this, &TTableForm::GridBtnClick);
  connect(LoadBtn, &QPushButton::clicked, this, &TTableForm::LoadBtnClick);
  connect(BgPicBtn, &QPushButton::clicked, this, &TTableForm::BgPicBtnClick);
  connect(BgColorBtn, &QPushButton::clicked, this, [this] {
    // The picker starts from the colour in the field, and the field is rewritten only when a
    // colour was picked.
    unsigned int color = HtmlColorToColor(Text(BgColorEd));
    if (desktop::Get().PickColor(color)) SetText(BgColorEd, ColorToHtmlColor(color));
  });
  ApplyLanguageFile({this}, Program().LanguageIni);
}

// Derives the full table size from the spin boxes, which count data cells without headers. With 3
// columns and the row headers ticked, FColCount becomes 4.
void TTableForm::UpdateGridSize() {
  FColCount = ColSpn->value() + (ColHeadChk->isChecked() ? 1 : 0);
  FRowCount = RowSpn->value() + (RowHeadChk->isChecked() ? 1 : 0);
}

void TTableForm::GridBtnClick() {
  MainPage->hide();
  GridPan->show();
  // The counts must be refreshed before the grid is resized, since the spin boxes or header boxes
  // may have changed since the last visit. Resizing keeps the cell texts that still fit and drops
  // those outside the new size.
  UpdateGridSize();
  SetPanelCaption(TitlePanel, kCaption, QString::fromUtf8("Заполните содержимое таблицы "));
  Grid->setColumnCount(FColCount);
  Grid->setRowCount(FRowCount);
}

void TTableForm::CancelBtnClick() {
  // On the main page Cancel closes the dialog. On the grid page it just goes back and leaves
  // FUseGrid alone, so a grid that was never confirmed stays out of the markup.
  if (GridPan->isHidden()) {
    reject();
    return;
  }
  GridPan->hide();
  MainPage->show();
  SetPanelCaption(TitlePanel, kCaption, FHint);
}

// Fills the grid from its top left cell, one row for each line of the file. Cells the file does
// not reach keep their text, and an unreadable file changes nothing.
void TTableForm::ImportCsv(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return;
  std::vector<std::string> lines = SplitToList(TextOfAnyFile(bytes), "\n");
  // An empty last entry, such as a closing line break leaves, must not count as a row in the size
  // check below.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  // The question is asked when the file has more lines than the grid has rows. Yes lets rows, and
  // columns further down, grow; otherwise the loops stop at the grid's edges, so 30 lines fill 21
  // rows of a 21-row grid.
  const bool enlarge =
      static_cast<int>(lines.size()) > Grid->rowCount() &&
      desktop::MessageDlg("Импротируемая таблица больше, чем установленная. Увеличить размеры?"_w,
                          desktop::Icon::Question,
                          desktop::mbYes | desktop::mbNo) == desktop::mrYes;
  if (enlarge) Grid->setRowCount(static_cast<int>(lines.size()));
  for (int row = 0; row < static_cast<int>(lines.size()) && row < Grid->rowCount(); ++row) {
    std::string line = lines[row];
    // Files with CR LF line ends leave a CR here, which would end up in the last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The separator is chosen for each line by itself: tab first, then semicolon, then comma. The
    // line "1,5;2" is therefore split at the semicolon into "1,5" and "2", and its decimal comma
    // survives.
    const char* separator = line.find('\t') != std::string::npos  ? "\t"
                            : line.find(';') != std::string::npos ? ";"
                                                                  : ",";
    const std::vector<std::string> pieces = SplitToList(line, separator);
    // The grid widens as longer lines turn up; rows filled earlier simply have no items in the new
    // columns.
    if (enlarge && static_cast<int>(pieces.size()) > Grid->columnCount())
      Grid->setColumnCount(static_cast<int>(pieces.size()));
    for (int column = 0; column < static_cast<int>(pieces.size()) && column < Grid->columnCount();
         ++column)
      Grid->setItem(row, column, new QTableWidgetItem(wintext::ToQt(pieces[column])));
  }
}

void TTableForm::LoadBtnClick() {
  desktop::FileDialog dialog;
  dialog.Filter = "Таблицы CSV|*.csv|"_w + AllFilesFilter();
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  if (!chosen.empty()) ImportCsv(chosen.front());
}

void TTableForm::BgPicBtnClick() {
  desktop::FileDialog dialog;
  dialog.Filter = PictureFilter();
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  // The choice is stored unchanged; PrepareTableBackground may later replace it with a link
  // relative to the page.
  if (!chosen.empty()) SetText(BgPicFnEd, chosen.front());
}

// Turns the picture's path into a link that fits the page and writes it back into the field, so
// callers must read the field again afterwards. False means that the copy next to the page was not
// made; in the other cases the build goes on, even if the path stayed as it was.
bool TTableForm::PrepareTableBackground() {
  const std::string picture = Text(BgPicFnEd);
  if (FProjectMode && FPageUnit) {
    // The project is searched first, so that a picture already in it is linked and not added a
    // second time.
    TUnit* unit = FindProjectUnit(picture);
    if (!unit && Program().CurrentProject->IsUnitPathFree(picture)) {
      const std::string added = PickIntoProject(FRoot, FDir, FSubDir, picture);
      if (!added.empty()) unit = FindProjectUnit(added);
    }
    // If the picture neither was in the project nor could be added, the field keeps the typed path
    // and the table is still built.
    if (unit) SetText(BgPicFnEd, RelativeLink(*unit, *FPageUnit));
    return true;
  }
  // A page never saved has no folder to copy into: the picture stays where it is.
  if (FPageFile.empty() || !FileExists(picture)) return true;
  const std::string target = ExtractFilePath(FPageFile) + ExtractFileName(picture);
  // A picture already beside the page needs no copy, just the shorter name. For a page
  // /site/index.html and a picture /pics/bg.png the target is /site/bg.png, and the field becomes
  // bg.png.
  if (target != picture && !CopyAsking(picture, target)) return false;
  SetText(BgPicFnEd, ExtractFileName(picture));
  return true;
}

std::string TTableForm::RowsText() const {
  const bool headRow = RowHeadChk->isChecked(), headColumn = ColHeadChk->isChecked();
  const bool logic = LogicChk->isChecked();
  // A confirmed grid gives the size itself, as an import may have enlarged it. Otherwise the
  // counts come from UpdateGridSize, which has to run before this method.
  const int rows = FUseGrid ? Grid->rowCount() : FRowCount;
  const int columns = FUseGrid ? Grid->columnCount() : FColCount;
  std::string text;
  for (int row = 0; row < rows; ++row) {
    const bool header = headRow && row == 0;
    if (logic && header) text += "<THEAD>\n";
    // The body opens at the first row that is no header: row 1 with a header row, row 0 without.
    // In a table of 3 rows with a header, THEAD encloses row 0 and TBODY rows 1 and 2.
    if (logic && row == (headRow ? 1 : 0)) text += "<TBODY>\n";
    text += "<TR>\n ";
    for (int column = 0; column < columns; ++column) {
      // The whole header row and the first cell of each row under a header column become TH.
      const char* cell = header || (headColumn && column == 0) ? "TH" : "TD";
      std::string content;
      // A cell that was never filled has no item, so the pointer is tested and the content stays
      // empty.
      if (FUseGrid)
        if (const QTableWidgetItem* item = Grid->item(row, column))
          content = wintext::FromQt(item->text());
      text += std::string("<") + cell + ">" + content + "</" + cell + ">";
    }
    text += "\n</TR>\n";
    if (logic && header) text += "</THEAD>\n";
  }
  // A table that consists of the header row alone never opened TBODY, so nothing is closed: 1 > 1
  // is false.
  if (logic && rows > (headRow ? 1 : 0)) text += "</TBODY>\n";
  return text;
}

// Assembles the opening tag, caption and rows into one text and the closing tag into the other.
// When the result is false, the first text is an unfinished tag and must not be inserted.
bool TTableForm::BuildTableTags(std::string& open, std::string& close) {
  UpdateGridSize();
  const TSyntaxOpt& syntax = Program().CurrentUser->SyntaxOpt;
  open = "<TABLE" + SizeAttribute("WIDTH", WidthSpn, WidthBox) +
         SizeAttribute("HEIGHT", HeightSpn, HeightBox);
  static const char* const kAlign[] = {"", " ALIGN=\"Left\"", " ALIGN=\"Right\"",
                                       " ALIGN=\"Center\""};
  if (AlignBox->currentIndex() > 0) open += kAlign[AlignBox->currentIndex()];
  // The number includes the header column, if there is one.
  if (ColsChk->isChecked()) open += " COLS=\"" + std::to_string(FColCount) + "\"";
  open += " BORDER=\"" + std::to_string(BorderSpn->value()) + "\" CELLSPACING=\"" +
          std::to_string(SpacingSpn->value()) + "\" CELLPADDING=\"" +
          std::to_string(PaddingSpn->value()) + "\"";
  const std::string color = Text(BgColorEd);
  // Fixed layout and visible empty cells are written as CSS here, so ticking either moves the
  // colour and picture into the STYLE attribute as well, even if the user's settings do not prefer
  // CSS.
  if (!syntax.MostCSS && !EmptyChk->isChecked() && !StrictSizeChk->isChecked()) {
    open += CommonAttributes({{"BGCOLOR", color}, {"BACKGROUND", Text(BgPicFnEd)}});
  } else {
    std::string style = " STYLE=\"";
    if (StrictSizeChk->isChecked()) style += "table-layout: fixed; ";
    if (!color.empty()) style += "background: " + color;
    if (!Text(BgPicFnEd).empty()) {
      if (!PrepareTableBackground()) return false;
      // Colour and picture share one background declaration: "#fff" and bg.png give "background:
      // #fff URL(bg.png); ". The field is read anew because the preparation may have replaced its
      // text.
      style += (color.empty() ? "background: URL(" : " URL(") + Text(BgPicFnEd) + "); ";
    } else if (!color.empty()) {
      style += "; ";
    }
    if (EmptyChk->isChecked()) style += "empty-cells: show;";
    // Each part ends in a space to separate it from the next, so the last one is cut before the
    // quote. If no part was added, the empty attribute is recognised below and dropped.
    if (style.back() == ' ') style.pop_back();
    style += "\"";
    if (style != " STYLE=\"\"" && style != " STYLE=\";\"") open += style;
  }
  if (syntax.UseXHTML) open += " summary=\"" + Text(CaptionEd) + "\"";
  open += CommonAttributes({{"CLASS", Text(CSSClassEd)}, {"ID", Text(IdEd)}}) + ">\n";
  // HTML wants CAPTION directly after the opening tag, so it precedes the rows for both
  // placements, and the ALIGN value alone tells top from bottom.
  if (CaptPlaceBox->currentIndex() > 0)
    open += std::string(CaptPlaceBox->currentIndex() == 1 ? "<CAPTION ALIGN=\"Top\">"
                                                          : "<CAPTION ALIGN=\"Bottom\">") +
            Text(CaptionEd) + "</CAPTION>\n";
  open += RowsText();
  close = "</TABLE>";
  return true;
}

bool TTableForm::BuildTableHTML() {
  std::string open, close;
  // Nothing is inserted after a failed preparation, and OkBtnClick then keeps the dialog open with
  // its values.
  if (!BuildTableTags(open, close)) return false;
  if (Shell()) Shell()->InsertTagPair(open, close, 2, 0, true);
  return true;
}

void TTableForm::OkBtnClick() {
  if (!GridPan->isHidden()) {
    GridPan->hide();
    MainPage->show();
    // From here on RowsText takes sizes and texts from the grid.
    FUseGrid = true;
    FColCount = Grid->columnCount();
    FRowCount = Grid->rowCount();
    // The grid counts headers and the spin boxes do not, so they are subtracted. A grid of 4
    // columns with a header column sets 3, from which UpdateGridSize gets 4 again.
    ColSpn->setValue(FColCount - (ColHeadChk->isChecked() ? 1 : 0));
    RowSpn->setValue(FRowCount - (RowHeadChk->isChecked() ? 1 : 0));
    SetPanelCaption(TitlePanel, kCaption, FHint);
    return;
  }
  const TMyEdit* page = Shell() ? Shell()->ActiveEditor() : nullptr;
  // Without an open editor there is nowhere to insert the table, so the dialog stays open.
  if (!page) return;
  FPageFile = page->FileName();
  if (const TMyEdit* projectPage = ActiveProjectPage()) {
    FPageUnit = FindProjectUnit(projectPage->FileName());
    // Project mode is set only together with a found page unit, because PrepareTableBackground
    // needs that unit to make the relative link. The root and folder stored here are where a new
    // picture is added.
    if (FPageUnit) {
      FProjectMode = true;
      FRoot = Program().CurrentProject->GetRoot(FPageUnit->RootIndex);
      FDir = FRoot ? FRoot->FindDir(FPageUnit->Folder) : nullptr;
      FSubDir = FPageUnit->SubFolder;
    }
  }
  if (BuildTableHTML()) accept();
}

int RunTableWizard() {
  TTableForm form;
  return desktop::Get().RunModal(form);
}
