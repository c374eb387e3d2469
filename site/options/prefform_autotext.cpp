// The Options dialog's AutoText and code-assistant pages: per-language list files written at once.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "controls/dialoghelpers.h"
#include "editor/control/codeedit.h"
#include "editor/highlighters/highlighter.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/storedform.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"
#include "site/common/projectfiles.h"
#include "site/options/autotextlist.h"
#include "site/options/prefform.h"

namespace {

// Where both pages write: the installation's "init\" folder for an indivisible set-up (the live
// owner's flag, which takes effect on Apply), else the user's preferences folder.
std::string ListFolder(const TTypingListPlaces& places) {
  // InitFolder is used as it stands, so it must already end in a separator, because the callers
  // append the bare file name. Only PrefFolder gets its backslash here.
  return places.AllProfiles ? places.InitFolder : IncludeTrailingBackslash(places.PrefFolder);
}

// A list file, stored in Windows-1251.
bool WriteLines(const std::string& fileName, const std::vector<std::string>& lines) {
  // Each line, the last one included, ends in CR LF, so an empty list writes an empty file.
  std::string text;
  for (const std::string& line : lines) text += storedform::TextBytes(line) + "\r\n";
  return WriteFileBytes(fileName, text, FileReaders::UserOnly);  // the user's texts
}

// The separator goes between lines and never after the last one: "a" and "b" with "\r\n" give
// "a\r\nb", and an empty list gives an empty string.
std::string Join(const std::vector<std::string_view>& lines, const char* separator) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? separator : "") + std::string(lines[i]);
  return text;
}

// The trailing stretch takes the spare width, which keeps the buttons together at the left.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  for (QPushButton* button : buttons) row->addWidget(button);
  row->addStretch();
  return row;
}

}  // namespace

// The language lists react to currentRowChanged, which setCurrentRow also emits. The keyword list
// reacts to itemClicked, which setCurrentRow does not emit, so FillKeyList calls ACKeyListClick
// itself.
void TPrefForm::BuildAutoTextPages() {
  LangListAC = NewNamed<QListWidget>("LangListAC");
  ACKeyList = NewNamed<QListWidget>("ACKeyList");
  KeywACEd = NewNamed<QLineEdit>("KeywACEd");
  DescrACEd = NewNamed<QLineEdit>("DescrACEd");
  ACMemo = NewNamed<TCodeEdit>("ACMemo");
  ACMemo->Gutter().SetVisible(false);
  ACMemo->SetScrollBars(ssNone);
  ACUpgBtn = NewNamed<QPushButton>("ACUpgBtn", "Update");
  ACAddBtn = NewNamed<QPushButton>("ACAddBtn", "Add");
  ACDelBtn = NewNamed<QPushButton>("ACDelBtn", "Remove");
  QHBoxLayout* lists = CaptionedColumns(
      {{"LangACLabel", "&Languages:", LangListAC}, {"ACKeyLabel", "&Keywords:", ACKeyList}});
  auto* fields = new QFormLayout;
  fields->addRow(NewCaption("KeywACLabel", "Key&word:", KeywACEd), KeywACEd);
  fields->addRow(NewCaption("DescrACLabel", "&Description:", DescrACEd), DescrACEd);
  fields->addRow(NewCaption("ACMemoLabel", "&Template:", ACMemo), ACMemo);
  QVBoxLayout* page = PageLayout(6);
  page->addLayout(lists, 1);
  page->addLayout(fields, 1);
  page->addLayout(ButtonRow({ACUpgBtn, ACAddBtn, ACDelBtn}));
  connect(LangListAC, &QListWidget::currentRowChanged, this, [this] { LangListACClick(); });
  connect(ACKeyList, &QListWidget::itemClicked, this, [this] { ACKeyListClick(); });
  connect(ACUpgBtn, &QPushButton::clicked, this, [this] { ACUpgBtnClick(); });
  connect(ACAddBtn, &QPushButton::clicked, this, [this] { ACAddBtnClick(); });
  connect(ACDelBtn, &QPushButton::clicked, this, [this] { ACDelBtnClick(); });

  LangListCA = NewNamed<QListWidget>("LangListCA");
  KeywCAEd = NewNamed<QLineEdit>("KeywCAEd");
  CAListEd = NewNamed<QPlainTextEdit>("CAListEd");
  CAListEd->setLineWrapMode(QPlainTextEdit::NoWrap);
  CASaveBtn = NewNamed<QPushButton>("CASaveBtn", "Save");
  CADelBtn = NewNamed<QPushButton>("CADelBtn", "Clear");
  QHBoxLayout* caTop = CaptionedColumns({{"LangCALabel", "&Languages:", LangListCA}});
  auto* caFields = new QFormLayout;
  caFields->addRow(NewCaption("KeywCALabel", "&Triggers:", KeywCAEd), KeywCAEd);
  caFields->addRow(NewCaption("CAListLabel", "&Items:", CAListEd));
  caFields->addRow(CAListEd);
  caTop->addLayout(caFields, 1);
  QVBoxLayout* caPage = PageLayout(7);
  caPage->addLayout(caTop, 1);
  caPage->addLayout(ButtonRow({CASaveBtn, CADelBtn}));
  connect(LangListCA, &QListWidget::currentRowChanged, this, [this] { LangListCAClick(); });
  connect(CASaveBtn, &QPushButton::clicked, this, [this] { CASaveBtnClick(); });
  connect(CADelBtn, &QPushButton::clicked, this, [this] { CADelBtnClick(); });
}

// FHighlighters must be filled first. The rows follow its order, and the handlers pass the row
// number on as the language index, for example to DialogHighlighter, so these lists must not be
// sorted or filtered.
void TPrefForm::FillAutoTextLanguages() {
  for (QListWidget* list : {LangListAC, LangListCA}) {
    // Without the blocker, clearing a list could run its click handler halfway through the refill.
    // It ends with the loop pass, before the rows are selected below.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const auto& highlighter : FHighlighters)
      list->addItem(wintext::ToQt(highlighter->GetLanguageName()));
  }
  LangListAC->setCurrentRow(0);
  LangListCA->setCurrentRow(0);
  LangListACClick();
  LangListCAClick();
}

// Rows and FACItems correspond one to one, so the other methods use the current row directly as an
// index. Whoever changes FACItems has to refill the list through here.
void TPrefForm::FillKeyList(int selected) {
  ACKeyList->clear();
  for (const TACitem& item : FACItems) ACKeyList->addItem(wintext::ToQt(item.Keyword));
  // The emptiness test also protects clamp, whose upper bound would otherwise be -1, below its
  // lower bound. With three items, a request for row 5 selects row 2.
  if (!FACItems.empty()) ACKeyList->setCurrentRow(std::clamp(selected, 0, ACKeyList->count() - 1));
  ACKeyListClick();
}

// Replaces FACItems with what the language's file holds, so an entry added but not yet updated
// with a keyword is gone after a change of language.
void TPrefForm::LangListACClick() {
  const int row = LangListAC->currentRow();
  if (row < 0) return;
  ACMemo->SetHighlighter(DialogHighlighter(row));
  KeywACEd->clear();
  DescrACEd->clear();
  ACMemo->SetText("");
  const auto lines = LoadAutoTextList(row, false, ProgramTypingListPlaces());
  // With no list to load, the page starts from an empty one, and FillKeyList then blanks the
  // fields.
  FACItems = lines ? ParseAutotextList(*lines) : std::vector<TACitem>();
  FillKeyList(0);
}

void TPrefForm::ACKeyListClick() {
  const int row = ACKeyList->currentRow();
  // With no row selected, an empty item stands in, so the same three assignments clear the fields.
  const TACitem shown = row >= 0 ? FACItems[static_cast<size_t>(row)] : TACitem();
  KeywACEd->setText(wintext::ToQt(shown.Keyword));
  DescrACEd->setText(wintext::ToQt(shown.Description));
  ACMemo->SetText(shown.Template);
}

// Every check comes before the first change to FACItems, so a rejected entry leaves both the list
// and its file as they were. The focus then goes to the field to correct.
void TPrefForm::ACUpgBtnClick() {
  const int row = ACKeyList->currentRow();
  if (row < 0) return;
  if (KeywACEd->text().isEmpty()) {
    desktop::MessageDlg(std::string("Ключевое слово не может быть пустым"), desktop::Icon::Warning,
                        desktop::mbOK);
    KeywACEd->setFocus();
    return;
  }
  // Splitting and joining again gives the template CR LF between its lines, whatever breaks the
  // edit control returned.
  TACitem item{wintext::FromQt(KeywACEd->text()), wintext::FromQt(DescrACEd->text()),
               Join(SplitTextLines(ACMemo->GetText()), "\r\n")};
  // The list file would give back less than was typed.
  if (!KeywordFitsAutotextList(item.Keyword)) {
    desktop::MessageDlg(std::string("Ключевое слово не может содержать пробелы"),
                        desktop::Icon::Warning, desktop::mbOK);
    KeywACEd->setFocus();
    return;
  }
  if (!TemplateFitsAutotextList(item.Template)) {
    desktop::MessageDlg(std::string("Строка шаблона не может начинаться с \"[\""),
                        desktop::Icon::Warning, desktop::mbOK);
    ACMemo->setFocus();
    return;
  }
  // The old entry is removed first so that the search does not meet it. upper_bound needs the rest
  // in keyword order and puts the item after equal keywords: changing "a" to "cc" in a, c, d
  // leaves c, d and gives index 1. A blank entry at the front sorts first and does not disturb
  // this.
  FACItems.erase(FACItems.begin() + row);
  const auto place = std::ranges::upper_bound(FACItems, item.Keyword, {}, &TACitem::Keyword);
  // Taken before the insertion, which may invalidate the iterator.
  const int index = static_cast<int>(place - FACItems.begin());
  FACItems.insert(place, std::move(item));
  SaveAutotextList();
  FillKeyList(index);
}

// The blank entry exists only in memory. It reaches the file once ACUpgBtnClick has given it a
// keyword and moved it to its sorted place.
void TPrefForm::ACAddBtnClick() {
  FACItems.insert(FACItems.begin(), TACitem());
  FillKeyList(0);
  KeywACEd->setFocus();
}

// The removal is written at once, without waiting for Apply, and the selection returns to the
// first row.
void TPrefForm::ACDelBtnClick() {
  const int row = ACKeyList->currentRow();
  if (row < 0) return;
  FACItems.erase(FACItems.begin() + row);
  FillKeyList(0);
  SaveAutotextList();
}

// The file is chosen by the selected language, so this must run while FACItems still belongs to
// that row. If writing fails, the error is shown and the entries stay in memory.
void TPrefForm::SaveAutotextList() {
  const TTypingListPlaces places = ProgramTypingListPlaces();
  const std::string name = AutoTextFileName(LangListAC->currentRow(), places.UseXHTML);
  // An entry added but never given a keyword is not an entry of the file.
  std::vector<TACitem> items;
  // Filtering a copy keeps the blank entry in FACItems, so it stays on the page to be filled in.
  std::ranges::copy_if(FACItems, std::back_inserter(items),
                       [](const TACitem& item) { return !item.Keyword.empty(); });
  if (!WriteLines(ListFolder(places) + name, AutotextListLines(items))) ShowAccessError();
}

void TPrefForm::LangListCAClick() {
  const int row = LangListCA->currentRow();
  if (row < 0) return;
  // Cleared before the early returns below, so a language without a readable list does not keep
  // showing the previous one's.
  KeywCAEd->clear();
  CAListEd->clear();
  const std::string fileName = CodeAssistantFileName(row, ProgramTypingListPlaces());
  // A name without a folder part counts as no list to load.
  if (ExtractFilePath(fileName).empty()) return;
  const auto list = ReadCompletionList(fileName);
  if (!list) return;
  KeywCAEd->setText(wintext::ToQt(list->TriggerChars));
  // The joined views point into the strings of list, which outlives the call.
  CAListEd->setPlainText(wintext::ToQt(Join({list->Items.begin(), list->Items.end()}, "\n")));
}

void TPrefForm::CASaveBtnClick() {
  const TTypingListPlaces places = ProgramTypingListPlaces();
  // Only the bare name is kept: the list may have been read from another folder, but it is saved
  // in the one ListFolder gives.
  const std::string name = ExtractFileName(CodeAssistantFileName(LangListCA->currentRow(), places));
  // The lines are views of the text: it lives through the loop.
  const std::string text = wintext::FromQt(CAListEd->toPlainText());
  std::vector<std::string> items;
  for (std::string_view line : SplitTextLines(text)) items.emplace_back(line);
  if (!WriteLines(ListFolder(places) + name,
                  CodeAssistantLines(wintext::FromQt(KeywCAEd->text()), items)))
    ShowAccessError();
}

// Empties only the items box. The trigger characters stay, and the file changes only when
// CASaveBtnClick runs.
void TPrefForm::CADelBtnClick() { CAListEd->clear(); }
