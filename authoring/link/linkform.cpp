#include "authoring/link/linkform.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "authoring/common/dialogframe.h"
#include "authoring/common/externalfile.h"
#include "authoring/common/markup.h"
#include "authoring/common/projectlink.h"
#include "authoring/common/widgets.h"
#include "authoring/tagdialogs/tagattributes.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "shell/api/shellservices.h"

const char* const kMakerSite = "www.brindlepress.com";

namespace {

const char* const kTypes[] = {"http://", "ftp://",       "mailto:",   "news:",    "file:///",
                              "file://", "javascript:", "gopher://", "telnet://"};
const char* const kFileScheme = "file:///";
constexpr std::size_t kKept = 30;

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

TLinkForm::TLinkForm(QWidget* parent) : QDialog(parent) {
  setObjectName("LinkForm");
  setWindowTitle("Create link dialog");
  TypeBox = Named(new QComboBox, "TypeBox");
  TypeBox->setEditable(true);
  for (const char* type : kTypes) TypeBox->addItem(type);
  TypeBox->setEditText("http://");
  URLEd = Named(new QComboBox, "URLEd");
  URLEd->setEditable(true);
  URLEd->setMinimumWidth(260);
  BookMarkMenu = new QMenu(this);
  BookMarkMenu->setObjectName("BookMarkMenu");
  Paste1 = BookMarkMenu->addAction("&Paste");
  Paste1->setObjectName("Paste1");
  Import1 = BookMarkMenu->addAction("&Import");
  Import1->setObjectName("Bookmarks1");
  Import1->setEnabled(false);  // filled by the bookmark loader
  URLEd->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(URLEd, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { BookMarkMenu->popup(URLEd->mapToGlobal(at)); });
  connect(Paste1, &QAction::triggered, this, &TLinkForm::Paste1Click);
  SelectUrlBtn = Named(new QPushButton("..."), "SelectUrlBtn");
  TextEd = Named(new QLineEdit, "TextEd");
  TargetBox = Named(new QComboBox, "TargetBox");
  TargetBox->setEditable(true);
  CSSClassEd = Named(new QLineEdit, "CSSClassEd");
  IdEd = Named(new QLineEdit, "IdEd");
  AndNameChk = Named(new QCheckBox("Repeat ID as &NAME"), "AndNameChk");
  TitleEd = Named(new QLineEdit, "TitleEd");

  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(URLEd, 1);
  addressRow->addWidget(SelectUrlBtn);
  auto* fields = new QFormLayout;
  fields->addRow("&URI type:", TypeBox);
  fields->addRow("&Address:", addressRow);
  fields->addRow("&Link text:", TextEd);
  fields->addRow("Ta&rget:", TargetBox);
  fields->addRow("CSS &Class:", CSSClassEd);
  fields->addRow("CSS/DOM &ID:", IdEd);
  fields->addRow("", AndNameChk);
  fields->addRow("&Tooltip:", TitleEd);
  const TDialogFrame frame = LayOutTagDialog(*this, "          A", "Please specify link properties ",
                                             fields, [] { return 1050; });
  TitlePanel = frame.TitlePanel;
  OkBtn = frame.OkBtn;
  CloseBtn = frame.CloseBtn;
  HelpBtn = frame.HelpBtn;
  connect(OkBtn, &QPushButton::clicked, this, &TLinkForm::OkBtnClick);
  connect(SelectUrlBtn, &QPushButton::clicked, this, &TLinkForm::SelectUrlBtnClick);

  FHistory.Load();
  const std::string own = StripUrlProtocol(Program().CurrentUser->URL);
  for (const std::string& fixed : {own, std::string(kMakerSite)})
    if (!fixed.empty() && IsNewURL(fixed)) FHistory.Entries.push_back(fixed);
  FillAddresses();
  FormShow();
}

TLinkForm::~TLinkForm() { FHistory.Save(); }

bool TLinkForm::IsNewURL(const std::string& text) const {
  return IsNewComboText(text, FHistory.Entries);
}

void TLinkForm::FillAddresses() {
  const QString typed = URLEd->currentText();
  URLEd->clear();
  for (const std::string& entry : FHistory.Entries) URLEd->addItem(wintext::ToQt(entry));
  URLEd->setEditText(typed);
}

void TLinkForm::FormShow() {
  ApplyLanguageFile({this}, Program().LanguageIni);
  TargetBox->clear();
  if (const TProject* project = Program().CurrentProject)
    for (const std::string& frame : project->FrameList) TargetBox->addItem(wintext::ToQt(frame));
  for (const char* target : {"_top", "_blank", "_parent", "_self"}) TargetBox->addItem(target);
  TargetBox->setEditText("");
}

void TLinkForm::SelectUrlBtnClick() {
  desktop::FileDialog dialog;
  dialog.Filter = "HTML files|*.*htm*|Web shortcuts|*.url|All files|*.*";
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  if (!chosen.empty()) UseChosenFile(chosen.front());
}

void TLinkForm::UseChosenFile(const std::string& path) {
  std::string link;
  if (Lowered(ExtractFileExt(path)) == ".url") {
    TMemIniFile shortcut(path);
    link = shortcut.ReadString("InternetShortcut", "URL", std::string("http://") + kMakerSite);
    SetText(URLEd->lineEdit(), StripUrlProtocol(link));
    const std::string type = ExtractUrlProtocol(link);
    TypeBox->setEditText(wintext::ToQt(type.empty() ? "http://" : type));
    return;
  }
  const TMyEdit* page = ActiveProjectPage();
  const TUnit* unit = page ? FindProjectUnit(page->FFileName) : nullptr;
  if (!unit) {
    // A local file outside a project is linked by its file URL.
    const std::string url = FileUrl(path);
    TypeBox->setEditText(kFileScheme);
    SetText(URLEd->lineEdit(), url.substr(std::string(kFileScheme).size()));
    return;
  }
  link = LinkFromPage(*unit, path);
  SetText(URLEd->lineEdit(), StripUrlProtocol(link));
  TypeBox->setEditText(wintext::ToQt(ExtractUrlProtocol(link)));
}

void TLinkForm::Paste1Click() {
  URLEd->setEditText(QGuiApplication::clipboard()->text());
}

std::string TLinkForm::BuildOpenTag() const {
  const std::string id = Text(IdEd);
  return "<A" +
         CommonAttributes({{"CLASS", Text(CSSClassEd)},
                           {"ID", id},
                           {"NAME", AndNameChk->isChecked() ? id : ""},
                           {"TITLE", AttrText(Text(TitleEd))},
                           {"TARGET", Text(TargetBox)}}) +
         " HREF=\"" + Text(TypeBox) + Text(URLEd) + "\">" + Text(TextEd);
}

void TLinkForm::OkBtnClick() {
  if (Shell() && Shell()->ActiveEditor()) {
    // The link replaces the selection; the caret goes past "</A>" after a link text.
    Shell()->InsertTagPair(BuildOpenTag(), "</A>", 2, 0, false);
    if (!Text(TextEd).empty()) Shell()->MoveCaretBy(4, 0);
  }
  const std::string address = Text(URLEd);
  if (!address.empty() && FHistory.Add(address) && FHistory.Entries.size() > kKept)
    FHistory.Entries.resize(kKept);  // the two fixed addresses may stand beyond the limit
  accept();
}

int RunLinkDialog(const std::string& text) {
  TLinkForm form;
  SetText(form.TextEd, text);
  return desktop::Get().RunModal(form);
}
