/*
 * Turns the lines of a text box into the items of an OL or UL element and inserts it into the
 * active editor. The marker table drives the choice: its rows fill the combo box, and the selected
 * index leads back to the CSS value or the TYPE value. BuildTags picks between these two forms by
 * the user's settings and by what TYPE can express.
 */
#include "authoring/tagdialogs/listform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "authoring/common/dialogframe.h"
#include "authoring/common/externalfile.h"
#include "authoring/tagdialogs/tagattributes.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/tags/languagefile.h"
#include "project/text/pageencoding.h"
#include "shellapi/shellservices.h"

namespace {

struct TMarker {
  const char* Item;
  // Starts with a space because it is appended directly to "list-style:".
  const char* Style;   // the list-style value ("" for the default)
  const char* Legacy;  // the TYPE value; nullptr: always the style form
};

// The row number is the combo box index. Moving or inserting a row means adapting kCustomImage and
// the index ranges in Ordered and Unordered.
const TMarker kMarkers[] = {
    {"(Default)", "", ""},
    {"Disc", " disc", "disc"},
    {"Circle", " circle", "circle"},
    {"Square", " square", "square"},
    {"Decimal", " decimal", "1"},
    {"Decimal leading zero", " decimal-leading-zero", nullptr},
    {"Lower roman", " lower-roman", "i"},
    {"Upper roman", " upper-roman", "I"},
    {"Lower alpha", " lower-alpha", "a"},
    {"Upper alpha", " upper-alpha", "A"},
    {"Lower latin", " lower-latin", "a"},
    {"Upper latin", " upper-latin", "A"},
    {"None", " none", nullptr},
    {"Custom image...", "", nullptr},
};
constexpr int kDefault = 0, kCustomImage = 13;

// Indexes 0 and 12, "(Default)" and "None", satisfy neither this test nor Unordered, so choosing
// them leaves the kind of list as it was.
bool Ordered(int index) { return (index >= 4 && index <= 11) || index == kCustomImage; }
bool Unordered(int index) { return index >= 1 && index <= 3; }

}  // namespace

TListForm::TListForm(const std::string& text, QWidget* parent) : QDialog(parent) {
  setObjectName("ListForm");
  setWindowTitle("Create list dialog");
  ListEd = Named(new QPlainTextEdit, "ListEd");
  ListEd->setLineWrapMode(QPlainTextEdit::NoWrap);
  ListEd->setPlainText(wintext::ToQt(text));
  LoadBtn = Named(new QPushButton("..."), "LoadBtn");
  UnOrderChk = Named(new QRadioButton("&Unordered list"), "UnOrderChk");
  OrderChk = Named(new QRadioButton("&Ordered list"), "OrderChk");
  // The group lets one button at a time be checked. Neither is checked at the start, which
  // BuildTags treats as an unordered list.
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(UnOrderChk);
  kinds->addButton(OrderChk);
  StyleBox = Named(new QComboBox, "StyleBox");
  for (const TMarker& marker : kMarkers) StyleBox->addItem(marker.Item);
  InsideChk = Named(new QCheckBox("Use inside &marker alignment"), "InsideChk");
  ClassEd = Named(new QLineEdit, "ClassEd");
  IdEd = Named(new QLineEdit, "IdEd");
  TitleEd = Named(new QLineEdit, "TitleEd");

  auto* listRow = new QHBoxLayout;
  listRow->addWidget(ListEd);
  listRow->addWidget(LoadBtn, 0, Qt::AlignTop);
  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(UnOrderChk);
  kindRow->addWidget(OrderChk);
  auto* fields = new QFormLayout;
  fields->addRow(listRow);
  fields->addRow(kindRow);
  fields->addRow(StyleBox);
  fields->addRow(InsideChk);
  fields->addRow("CSS &Class:", ClassEd);
  fields->addRow("CSS/DOM &ID:", IdEd);
  fields->addRow("&Tooltip:", TitleEd);
  const TDialogFrame frame = LayOutTagDialog(
      *this, "          LIST", QString::fromUtf8("Укажите содержимое и (или) свойства списка"),
      fields, [] { return 1040; });
  TitlePanel = frame.TitlePanel;
  OkBtn = frame.OkBtn;
  CancelBtn = frame.CloseBtn;
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn = frame.HelpBtn;
  connect(OkBtn, &QPushButton::clicked, this, &TListForm::OkBtnClick);
  connect(LoadBtn, &QPushButton::clicked, this, &TListForm::LoadBtnClick);
  ApplyLanguageFile({this}, Program().LanguageIni);
  StyleBox->setCurrentIndex(kDefault);
  // This signal comes from the user's choices alone, so setting the index in code opens no file
  // dialog. It also comes when the current entry is chosen again, which allows another image to be
  // picked.
  connect(StyleBox, &QComboBox::activated, this, &TListForm::StyleBoxChange);
}

void TListForm::StyleBoxChange(int index) {
  if (Ordered(index)) OrderChk->setChecked(true);
  if (Unordered(index)) UnOrderChk->setChecked(true);
  if (index == kCustomImage) {
    const std::string picture =
        BrowseLinkedFile("Рисунки|*.gif;*.jpg;*.jpeg;*.png;*.bmp|"_w + AllFilesFilter(), "");
    // Cancelling the file choice keeps the image picked before.
    if (!picture.empty()) FImageFile = picture;
  }
}

void TListForm::LoadBtnClick() {
  desktop::FileDialog dialog;
  dialog.Filter = "Текст ASCII|*.txt|"_w + AllFilesFilter();
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  if (chosen.empty()) return;
  std::string text;
  if (!ReadFileBytes(chosen.front(), text)) {
    desktop::MessageDlg("Ошибка при загрузке файла "_w, desktop::Icon::Error, desktop::mbOK);
    return;
  }
  // The file's text replaces the whole list; a cancelled choice or a failed read has returned
  // before this and keeps it.
  ListEd->setPlainText(wintext::ToQt(TextOfAnyFile(text)));
}

std::pair<std::string, std::string> TListForm::BuildTags() const {
  // A combo box without a selection reports -1, which would index before the table.
  const int index = std::max(StyleBox->currentIndex(), 0);
  const TMarker& marker = kMarkers[index];
  // CSS is needed when the settings prefer it, when the marker has no TYPE value, or when the
  // marker is to stand inside, which TYPE cannot say.
  const bool css =
      Program().CurrentUser->SyntaxOpt.MostCSS || !marker.Legacy || InsideChk->isChecked();
  std::string markerText;
  if (css) {
    const std::string value =
        index == kCustomImage ? " URL(" + FImageFile + ")" : std::string(marker.Style);
    // "Square" with the inside box ticked gives STYLE="list-style: square inside;".
    markerText = " STYLE=\"list-style:" + value + (InsideChk->isChecked() ? " inside;\"" : "\"");
    // The default marker without the inside option leaves no value, so the attribute is dropped.
    if (markerText == " STYLE=\"list-style:\"") markerText.clear();
  } else if (*marker.Legacy) {
    // "Upper roman" gives TYPE="I". The default marker has an empty value and does not get here,
    // so its list carries no marker attribute.
    markerText = std::string(" TYPE=\"") + marker.Legacy + "\"";
  }
  const std::string name = OrderChk->isChecked() ? "OL" : "UL";
  std::string open =
      "<" + name + markerText +
      CommonAttributes({{"ID", Text(IdEd)}, {"CLASS", Text(ClassEd)}, {"TITLE", Text(TitleEd)}}) +
      ">\n";
  QStringList lines = ListEd->toPlainText().split('\n');
  // Splitting yields at least one entry even for an empty text, so back() is valid here, and an
  // empty box ends up with no items. Just one entry is removed: blank lines further up become
  // empty items.
  if (lines.back().isEmpty()) lines.removeLast();  // a memo's last line break ends no item
  for (QString& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
    open += " <LI>" + wintext::FromQt(line) + "</LI>\n";
  }
  return {open, "</" + name + ">"};
}

void TListForm::OkBtnClick() {
  // Without an open editor the dialog stays open and the typed list is kept.
  if (!Shell() || !Shell()->ActiveEditor()) return;
  const auto [open, close] = BuildTags();
  Shell()->InsertTagPair(open, close, 2, 0, false);
  accept();
}

int RunListDialog(const std::string& text) {
  TListForm form(text);
  return desktop::Get().RunModal(form);
}
