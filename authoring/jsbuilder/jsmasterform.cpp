/*
 * A wizard that generates JavaScript and puts it into the page being edited. The first page
 * chooses between a function skeleton, a link to a script file and ready samples, each with its
 * own page. One builder per page leaves its result in Memo1, which OkBtnClick inserts and
 * ChkBtnClick only previews. Samples pass through PreloadMemo on the way, as lines from which the
 * leading description is cut. The controls are made in the constructor, but the sample list is
 * filled when the form is first shown.
 */
#include "authoring/jsbuilder/jsmasterform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "authoring/common/externalfile.h"
#include "authoring/common/wizardframe.h"
#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "shellapi/shellservices.h"

namespace {

// This is a plain pointer, so a literal next to it has to be wrapped in std::string before + can
// join the two.
const char* const kCrLf = "\r\n";

// Strips spaces only, not tabs: "  a b " has its first other character at 2 and its last at 4, so
// 3 characters, "a b", are kept. Text of nothing but spaces gives an empty string.
std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "var " + the names typed with ";" between them, separated by ", ", + ";".
std::string VariablesLine(const std::string& typed) {
  std::string names;
  std::size_t start = 0;
  // "a; b=1;" gives "var a, b=1;": the <= lets the loop see the empty piece after the last ";",
  // and empty pieces are dropped. Setting end to the size at the last piece keeps start = end + 1
  // from wrapping round.
  while (start <= typed.size()) {
    std::size_t end = typed.find(';', start);
    if (end == std::string::npos) end = typed.size();
    const std::string name = Trimmed(typed.substr(start, end - start));
    if (!name.empty()) names += (names.empty() ? "" : ", ") + name;
    start = end + 1;
  }
  return "var " + names + ";";
}

// Accepts both kinds of line ending: "a\r\nb\n" gives "a" and "b". A final line break adds no
// empty line, but blank lines in between are kept.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

QCheckBox* Check(const char* name, const char* caption) {
  return Named(new QCheckBox(caption), name);
}

}  // namespace

// The pages go into Book1 in the order of their titles, and OkBtnClick and ChkBtnClick switch on
// these indexes, so a page added or moved here needs the same change there. UpdateEnabling touches
// the controls of the function page and so can run only once that page is built.
TJSMasterForm::TJSMasterForm(QWidget* parent)
    : TBuilderWizard("JSMasterForm", "JavaScript Builder",
                     {{{"Добро пожаловать", "Выберите действие"},
                       {"Помощник функций", "Укажите имя функции и операторы"},
                       {"Подключение файла", "Укажите файл JavaScript"},
                       {"Вставка примера", "Отметьте шаблоны в списке"}},
                      "&Preview...",
                      "< &Back",
                      "&Next >"},
                     parent) {
  Book1->addWidget(BuildWelcomePage());
  Book1->addWidget(BuildFunctionPage());
  Book1->addWidget(BuildFilePage());
  Book1->addWidget(BuildSamplesPage());
  ShowPage(0);
  UpdateEnabling();
  resize(640, 480);
}

QWidget* TJSMasterForm::BuildWelcomePage() {
  auto* page = Named(new QWidget, "WhatMake");
  auto* layout = new QVBoxLayout(page);
  MakeRadio0 = Named(new QRadioButton("Create new &function"), "MakeRadio0");
  MakeRadio1 = Named(new QRadioButton("Attach external JavaScript file"), "MakeRadio1");
  MakeRadio2 = Named(new QRadioButton("Select function from templates"), "MakeRadio2");
  // One button is checked from the start, and buttons with the same parent exclude each other, so
  // there is always a choice. OkBtnClick asks only about the first two and takes the third as what
  // remains.
  MakeRadio0->setChecked(true);
  for (QRadioButton* radio : {MakeRadio0, MakeRadio1, MakeRadio2}) layout->addWidget(radio);
  layout->addStretch();
  return page;
}

QWidget* TJSMasterForm::BuildFunctionPage() {
  auto* page = Named(new QWidget, "ClassMake");
  auto* definition = Named(new QGroupBox("Function definition"), "DefBox");
  FNameEd = Named(new QLineEdit, "FNameEd");
  InValuesEd = Named(new QLineEdit, "InValuesEd");
  auto* defGrid = new QGridLayout(definition);
  defGrid->addWidget(Named(new QLabel("Name:"), "FNameLbl"), 0, 0);
  defGrid->addWidget(FNameEd, 0, 1);
  defGrid->addWidget(Named(new QLabel("Arguments:"), "InValuesLbl"), 0, 2);
  defGrid->addWidget(InValuesEd, 0, 3);

  auto* body = Named(new QGroupBox("Function itself"), "BodyBox");
  auto* grid = new QGridLayout(body);
  VarEd = Named(new QLineEdit, "VarEd");
  InsLoopChk = Check("InsLoopChk", "Add cycle:");
  LoopTypeBox = Named(new QComboBox, "LoopTypeBox");
  LoopTypeBox->addItems({"FOR", "DO...WHILE", "WHILE"});
  // No cycle type is chosen at first; if the cycle is ticked and this stays so, BuildFunctionBody
  // fails.
  LoopTypeBox->setCurrentIndex(-1);
  LoopCondEd = Named(new QLineEdit, "LoopCondEd");
  InsIFChk = Check("InsIFChk", "Add if");
  InsSwChk = Check("InsSwChk", "Add switch");
  grid->addWidget(Named(new QLabel("Variables (through ; )"), "VarLbl"), 0, 0);
  grid->addWidget(VarEd, 0, 1, 1, 3);
  grid->addWidget(InsLoopChk, 1, 0);
  grid->addWidget(LoopTypeBox, 1, 1);
  grid->addWidget(Named(new QLabel("Cycle conditions:"), "LoopCondLbl"), 1, 2);
  grid->addWidget(LoopCondEd, 1, 3);
  grid->addWidget(InsIFChk, 2, 0);
  grid->addWidget(InsSwChk, 2, 2);
  const char* const places[] = {"Begin", "Loop", "End"};
  const char* const ifCaptions[] = {"At start of function:  if", "Inside cycle:  if",
                                    "At end of function:  if"};
  const char* const swCaptions[] = {"At start of function:  switch", "Inside cycle:  switch",
                                    "At end of function:  switch"};
  // Builds the same set of controls for the three places a statement can go: before the cycle,
  // inside it and after it. The index in Places is what BuildFunctionBody uses to put each text in
  // its position.
  for (int i = 0; i < 3; ++i) {
    const std::string place = places[i], number = std::to_string(i + 1);
    TStatementPlace& p = Places[i];
    p.IfChk = Check(("InsIF" + place + "Chk").c_str(), ifCaptions[i]);
    p.IfEd = Named(new QLineEdit, ("InsIF" + place + "Ed").c_str());
    p.ElseChk = Check(("InsIFelseChk" + number).c_str(), "else");
    p.ElseEd = Named(new QLineEdit, ("InsIFelseEd" + number).c_str());
    p.SwChk = Check(("InsSw" + place + "Chk").c_str(), swCaptions[i]);
    p.SwEd = Named(new QLineEdit, ("InsSw" + place + "Ed").c_str());
    p.SwSpn = Named(new QSpinBox, ("InsSw" + place + "Spn").c_str());
    p.SwSpn->setRange(1, 99);
    p.DefChk = Check(("InsSwDefChk" + number).c_str(), "with default");
    // Each place takes two grid rows under the three rows of common controls: 3 and 4, then 5 and
    // 6, then 7 and 8.
    const int row = 3 + i * 2;
    grid->addWidget(p.IfChk, row, 0);
    grid->addWidget(p.IfEd, row, 1);
    grid->addWidget(p.ElseChk, row + 1, 0, Qt::AlignRight);
    grid->addWidget(p.ElseEd, row + 1, 1);
    grid->addWidget(p.SwChk, row, 2);
    grid->addWidget(p.SwEd, row, 3);
    auto* cases = new QHBoxLayout;
    cases->addWidget(Named(new QLabel("cases:"), ("CasesLbl" + number).c_str()));
    cases->addWidget(p.SwSpn);
    cases->addWidget(p.DefChk);
    grid->addLayout(cases, row + 1, 3);
    for (QCheckBox* box : {p.IfChk, p.ElseChk, p.SwChk})
      connect(box, &QCheckBox::toggled, this, &TJSMasterForm::UpdateEnabling);
  }
  // These two are the master switches for the boxes of all three places, so a change in either has
  // to refresh every place.
  for (QCheckBox* box : {InsIFChk, InsSwChk})
    connect(box, &QCheckBox::toggled, this, &TJSMasterForm::UpdateEnabling);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(definition);
  layout->addWidget(body, 1);
  return page;
}

QWidget* TJSMasterForm::BuildFilePage() {
  auto* page = Named(new QWidget, "ProcMake");
  JSFileEd = Named(new QLineEdit, "JSFileEd");
  JSBrowsBtn = Named(new QPushButton("..."), "JSBrowsBtn");
  CopyChk = Check("CopyChk", "Copy file to new location");
  CopyChk->setChecked(true);
  ViewSrcBtn = Named(new QPushButton("View Source"), "ViewSrcBtn");
  auto* grid = new QGridLayout(page);
  grid->addWidget(Named(new QLabel("File name:"), "JSFileLbl"), 0, 0);
  grid->addWidget(JSFileEd, 0, 1);
  grid->addWidget(JSBrowsBtn, 0, 2);
  grid->addWidget(CopyChk, 1, 1);
  grid->addWidget(ViewSrcBtn, 2, 1, Qt::AlignLeft);
  grid->setRowStretch(3, 1);
  connect(JSBrowsBtn, &QPushButton::clicked, this, [this] {
    BrowseExternalFile(JSFileEd, "Файлы JavaScript|*.js|Все файлы|*.*"_w,
                       "Выберите файл, содержащий код JavaScript"_w);
  });
  connect(ViewSrcBtn, &QPushButton::clicked, this, [this] { ViewFileSource(Text(JSFileEd)); });
  return page;
}

// The list stays empty here; FormShow fills it from disk. A click on an item shows its
// description, whereas the tick decides whether it is inserted.
QWidget* TJSMasterForm::BuildSamplesPage() {
  auto* page = Named(new QWidget, "Templates");
  SamplesList = Named(new QListWidget, "SamplesList");
  DescrBox = Named(new QPlainTextEdit, "DescrBox");
  DescrBox->setReadOnly(true);
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(SamplesList, 1);
  layout->addWidget(DescrBox, 2);
  connect(SamplesList, &QListWidget::itemClicked, this, &TJSMasterForm::SamplesListClick);
  return page;
}

void TJSMasterForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (FShown) return;
  // Set before the call because FormShow may open a message box, and another show event must not
  // start it again. Later shows keep the current page and the ticks.
  FShown = true;
  FormShow();
}

std::string TJSMasterForm::SamplesFolder() { return files::ProgramDir() + "template4\\Scripts\\"; }

void TJSMasterForm::FormShow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  ShowPage(0);
  SamplesList->clear();
  // Without the folder the form still works: the list stays empty, and the other two pages don't
  // need it.
  if (!DirectoryExists(SamplesFolder())) {
    desktop::MessageDlg(
        "Ошибка при попытке доступа к шаблонам.\nВозможно, программа установлена не полностью."_w,
        desktop::Icon::Error, desktop::mbOK);
  } else {
    for (const TSearchRec& entry : ListDirectory(SamplesFolder(), "*.js")) {
      if (entry.Directory) continue;
      // The item's text also serves as the key to its file: LoadSample adds the folder and ".js"
      // to it.
      auto* item = new QListWidgetItem(wintext::ToQt(entry.Name.substr(0, entry.Name.find('.'))));
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // A list item shows its check box only once a check state has been set, so the unticked
      // state has to be given explicitly.
      item->setCheckState(Qt::Unchecked);
      SamplesList->addItem(item);
    }
  }
  const bool projectPage = ActiveProjectPage() != nullptr;
  // Hiding the box also has a meaning for BuildScriptLink, which passes on whether it is hidden.
  // Its tick is left as it was.
  CopyChk->setVisible(!projectPage);
  ViewSrcBtn->setVisible(!projectPage);
}

// Runs after every toggle and derives the whole state afresh, so the order of clicks doesn't
// matter. Turning a master switch off only disables the boxes under it; their ticks stay and count
// again when it is turned back on. That is why PlaceText asks the master switch as well as the
// tick.
void TJSMasterForm::UpdateEnabling() {
  const bool addIf = InsIFChk->isChecked(), addSwitch = InsSwChk->isChecked();
  for (const TStatementPlace& p : Places) {
    p.IfChk->setEnabled(addIf);
    p.IfEd->setEnabled(p.IfChk->isChecked());
    p.ElseChk->setEnabled(addIf && p.IfChk->isChecked());
    p.ElseEd->setEnabled(p.ElseChk->isChecked());
    p.SwChk->setEnabled(addSwitch);
    p.SwEd->setEnabled(p.SwChk->isChecked());
    p.DefChk->setEnabled(addSwitch && p.SwChk->isChecked());
  }
}

// Gives the skeletons for one place, the if before the switch, with empty bodies for the user to
// fill in. It returns an empty string when neither is ticked, so callers can join the results
// without checking.
std::string TJSMasterForm::PlaceText(const TStatementPlace& p) const {
  std::string text;
  if (InsIFChk->isChecked() && p.IfChk->isEnabled() && p.IfChk->isChecked()) {
    text += " if (" + Text(p.IfEd) + ") {" + kCrLf + "  " + kCrLf + " }";
    // An else is looked at only inside a ticked if, so its own tick alone produces nothing. With
    // "c" typed the text goes on as " else if (c) {", and with the field empty as " else {".
    if (p.ElseChk->isChecked()) {
      text += " else ";
      if (!Text(p.ElseEd).empty()) text += "if (" + Text(p.ElseEd) + ") ";
      text += std::string("{") + kCrLf + "  " + kCrLf + " } //End of if..else" + kCrLf;
    }
  }
  if (InsSwChk->isChecked() && p.SwChk->isEnabled() && p.SwChk->isChecked()) {
    text += " switch (" + Text(p.SwEd) + ") {" + kCrLf;
    // A count of 2 writes two "  case :" lines with the values left open; the default branch comes
    // on top of that count.
    for (int i = 0; i < p.SwSpn->value(); ++i) text += std::string("  case :") + kCrLf;
    if (p.DefChk->isChecked())
      text += std::string("  default :") + kCrLf + "} //End of switch" + kCrLf;
    else
      text += std::string(" }") + kCrLf;
  }
  return text;
}

// Composes Memo1 from the function page without the "function" line, which WrappedFunction adds.
// On false Memo1 keeps its earlier content, so a caller must not use it.
bool TJSMasterForm::BuildFunctionBody() {
  std::string loopStart, loopEnd;
  if (InsLoopChk->isChecked()) {
    const std::string condition = Text(LoopCondEd);
    // The cases follow the order of the items in LoopTypeBox: FOR, DO...WHILE, WHILE. For a do
    // cycle the condition belongs in the closing part, so it goes into loopEnd instead of
    // loopStart.
    switch (LoopTypeBox->currentIndex()) {
      case 0:
        loopStart = "for (" + condition + ") {" + kCrLf;
        loopEnd = std::string("} //End of for") + kCrLf;
        break;
      case 1:
        loopStart = std::string("do {") + kCrLf;
        loopEnd = "} while (" + condition + ") " + kCrLf;
        break;
      case 2:
        loopStart = "while (" + condition + ") {" + kCrLf;
        loopEnd = std::string("} //End of while") + kCrLf;
        break;
      default:
        return false;
    }
  }
  // With a WHILE cycle on "i<3" the parts are: statements at the start, "while (i<3) {", the inner
  // statements, "} //End of while", and statements at the end. Without a cycle loopStart and
  // loopEnd are empty, and the inner statements simply stand between the others.
  Memo1 = kCrLf + PlaceText(Places[0]) + loopStart + PlaceText(Places[1]) + loopEnd +
          PlaceText(Places[2]);
  // The declarations are put in front last, so they precede every statement that could use them.
  if (!Text(VarEd).empty()) Memo1 = VariablesLine(Text(VarEd)) + kCrLf + Memo1;
  return true;
}

bool TJSMasterForm::BuildScriptLink() {
  std::string reference;
  // The copy lies beside the page, so the bare name refers to it.
  if (!ExternalReference(Text(JSFileEd), !CopyChk->isHidden(), CopyChk->isChecked(),
                         CopyChk->isChecked(), reference))
    return false;
  Memo1 = "<SCRIPT SRC=\"" + reference + "\" TYPE=\"text/JavaScript\"></SCRIPT>";
  return true;
}

// Replaces PreloadMemo with the lines of the sample. On failure the lines of the previous sample
// stay there, so callers have to stop on false.
bool TJSMasterForm::LoadSample(const std::string& name) {
  std::string text;
  if (!ReadFileBytes(SamplesFolder() + name + ".js", text)) return false;
  PreloadMemo = SplitLines(text);
  return true;
}

void TJSMasterForm::ReadSampleDescription(std::string& description) {
  while (PreloadMemo.size() > 1 && PreloadMemo[1].find("*/") == std::string::npos) {
    if (PreloadMemo[1].find("Copyright") != std::string::npos) description += "\n";
    description += PreloadMemo[1] + " ";
    PreloadMemo.erase(PreloadMemo.begin() + 1);
  }
  // Drops the opening line and the closing one, which the loop left at indexes 0 and 1. The
  // minimum keeps the range valid for a sample of fewer than two lines.
  PreloadMemo.erase(PreloadMemo.begin(),
                    PreloadMemo.begin() + std::min<std::size_t>(2, PreloadMemo.size()));
}

// Joins the code of all ticked samples in list order, each after a line break. The result says
// whether anything was ticked, not whether it could be read: an unreadable sample is passed over
// and the rest still go in.
bool TJSMasterForm::CollectCheckedSamples() {
  Memo1.clear();
  bool any = false;
  for (int i = 0; i < SamplesList->count(); ++i) {
    QListWidgetItem* item = SamplesList->item(i);
    if (item->checkState() != Qt::Checked) continue;
    any = true;
    if (!LoadSample(wintext::FromQt(item->text()))) continue;
    std::string description;
    // Called here for its side effect: it cuts the description out of PreloadMemo, and the text it
    // returns is dropped.
    ReadSampleDescription(description);
    std::string code;
    // The break is added only once code has text, so blank lines at the start of a sample vanish
    // while later ones survive: "", "a", "", "b" becomes "a\n\nb".
    for (const std::string& line : PreloadMemo) code += (code.empty() ? "" : "\n") + line;
    Memo1 += "\n" + code;
  }
  return any;
}

void TJSMasterForm::SamplesListClick() {
  QListWidgetItem* item = SamplesList->currentItem();
  // If the sample can't be read, the description shown before stays in place.
  if (!item || !LoadSample(wintext::FromQt(item->text()))) return;
  std::string description;
  ReadSampleDescription(description);
  DescrBox->setPlainText(wintext::ToQt(description));
}

// Puts the function's head and end around Memo1 without changing it: "sum" with "a, b" gives
// "function sum(a, b) {", the body, and "} //end of sum". The caller chooses the line break, "\n"
// for the editor and kCrLf for the preview.
std::string TJSMasterForm::WrappedFunction(const std::string& lineBreak) const {
  const std::string name = Text(FNameEd);
  return "function " + name + "(" + Text(InValuesEd) + ") {" + lineBreak + Memo1 + lineBreak +
         "} //end of " + name;
}

// On the first page this moves on to the chosen page; on the others it builds and inserts the
// result. The dialog closes only through accept, so each earlier return leaves it open with the
// input intact. Without an active editor the generated code goes nowhere, yet the dialog still
// closes.
void TJSMasterForm::OkBtnClick() {
  TMyEdit* editor = Shell() ? Shell()->ActiveEditor() : nullptr;
  const std::string selected = editor ? editor->GetSelText() : std::string();
  switch (Book1->currentIndex()) {
    case 0:
      EnterPage(MakeRadio0->isChecked() ? 1 : MakeRadio1->isChecked() ? 2 : 3);
      return;
    case 1:
      // The body is built before the name is checked because both outcomes need it: bare when the
      // user agrees to go without a name, wrapped otherwise.
      if (!BuildFunctionBody()) {
        desktop::MessageDlg("Неверно введены параметры!"_w, desktop::Icon::Error, desktop::mbOK);
        return;
      }
      if (Text(FNameEd).empty()) {
        if (desktop::MessageDlg("Имя функции не указано.\nВсавить только операторы?"_w,
                                desktop::Icon::Warning,
                                desktop::mbYes | desktop::mbNo) != desktop::mrYes)
          return;
        if (editor) editor->EnterText(selected + Memo1);
      } else if (editor) {
        // The selected text goes in front of the new code, so it is part of what is entered.
        editor->EnterText(selected + WrappedFunction("\n"));
      }
      accept();
      return;
    case 2:
      if (!BuildScriptLink()) {
        if (!FileExists(Text(JSFileEd)))
          desktop::MessageDlg("Unknown Error", desktop::Icon::Error, desktop::mbOK);
        return;
      }
      if (Shell()) Shell()->InsertTagPair("", Memo1, 2, 0, true);
      accept();
      return;
    default:
      if (!CollectCheckedSamples()) {
        desktop::MessageDlg("Сначала выберите один из вариантов"_w, desktop::Icon::Information,
                            desktop::mbOK);
        return;
      }
      if (editor) editor->EnterText(selected + Memo1);
      accept();
  }
}

// Uses the same builders as OkBtnClick but inserts nothing and leaves the dialog open. The first
// page has nothing to show, and a failed build is passed over without a message.
void TJSMasterForm::ChkBtnClick() {
  bool built = false;
  switch (Book1->currentIndex()) {
    case 1:
      built = BuildFunctionBody();
      // The wrapped text may replace Memo1 here because each builder starts it afresh, so a later
      // OK or preview doesn't wrap it twice.
      if (built) Memo1 = WrappedFunction(kCrLf);
      break;
    case 2:
      built = BuildScriptLink();
      break;
    case 3:
      built = CollectCheckedSamples();
      break;
    default:
      break;
  }
  if (built && Shell()) Shell()->ShowSource("JS Builder", Memo1);
}

int RunJavaScriptBuilder() {
  TJSMasterForm form;
  return desktop::Get().RunModal(form);
}
