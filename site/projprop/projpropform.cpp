#include "site/projprop/projpropform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/tags/languagefile.h"
#include "shellapi/shellservices.h"
#include "site/common/dialogparts.h"
#include "site/common/languagebox.h"
#include "site/common/projectfiles.h"
#include "site/ftpsetup/ftpsetupform.h"

namespace {

std::string Unquoted(std::string name) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
    name = name.substr(1, name.size() - 2);
  return name;
}

std::string WithSlash(const std::string& url) {
  return !url.empty() && url.back() == '/' ? url : url + "/";
}

QWidget* FileRow(QLineEdit* edit, QPushButton* browse) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit);
  layout->addWidget(browse);
  return row;
}

constexpr int kFileImageBase = 3;

}  // namespace

TProjPropForm::TProjPropForm(QWidget* parent)
    : QDialog(parent), FProject(*Program().CurrentProject) {
  setObjectName("ProjPropForm");
  setWindowTitle("Project properties");
  auto* layout = new QVBoxLayout(this);
  HeadLbl = NewHeaderLabel(this);
  layout->addWidget(HeadLbl);
  Pages = NewNamed<QTabWidget>("Pages");
  QWidget* properties = BuildPropertiesPage();
  properties->setObjectName("PropSheet");
  Pages->addTab(properties, "Properties");
  auto* stats = new QWidget;
  stats->setObjectName("StatSheet");
  auto* statsLayout = new QVBoxLayout(stats);
  statsLayout->addWidget(Stats.General);
  statsLayout->addWidget(Stats.Roots);
  Pages->addTab(stats, "Statistics");
  layout->addWidget(Pages);
  auto* row = new QHBoxLayout;
  auto* ok = NewNamed<QPushButton>("OkBtn", "OK");
  auto* cancel = NewNamed<QPushButton>("CancelBtn", "Cancel");
  ApplyAllBtn = NewNamed<QPushButton>("ApplyAllBtn", "Apply &to All");
  auto* help = NewNamed<QPushButton>("HelpBtn", "&Help");
  ok->setDefault(true);
  row->addStretch();
  for (QPushButton* b : {ok, cancel, ApplyAllBtn, help}) row->addWidget(b);
  layout->addLayout(row);
  connect(ok, &QPushButton::clicked, this, &TProjPropForm::OkBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ApplyAllBtn, &QPushButton::clicked, this, &TProjPropForm::ApplyAllBtnClick);
  connect(help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(740); });
  ShowProject();
}

QWidget* TProjPropForm::BuildPropertiesPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  AliasEd = NewNamed<QLineEdit>("AliasEd");
  URLEd = NewNamed<QLineEdit>("URLEd");
  LocalURLEd = NewNamed<QLineEdit>("LocalURLEd");
  FtpBtn = NewNamed<QPushButton>("FtpBtn", "Specify...");
  form->addRow(NewCaption("AliasLbl", "Project &name (alias):", AliasEd), AliasEd);
  form->addRow(NewCaption("URLLbl", "Default &web address:", URLEd), URLEd);
  form->addRow(NewCaption("LocalURLLbl", "Project local &URL:", LocalURLEd), LocalURLEd);
  form->addRow(NewNamed<QLabel>("FtpLbl", "Default FTP settings:"), FtpBtn);
  form->addRow(NewCaption("LangLbl", "&Language of this site is:", Charset.LangBox),
               Charset.LangBox);
  form->addRow(NewCaption("CharsetLbl", "Default &charset is:", Charset.CharsetBox),
               Charset.CharsetBox);
  form->addRow(Charset.ConvertChk);
  auto* charsetInfo = new QWidget;
  auto* infoLayout = new QHBoxLayout(charsetInfo);
  infoLayout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w :
       {static_cast<QWidget*>(Charset.AddCharsetChk), static_cast<QWidget*>(Charset.OnCreateRadio),
        static_cast<QWidget*>(Charset.OnFtpRadio)})
    infoLayout->addWidget(w);
  form->addRow(charsetInfo);
  HeadChk = NewNamed<QCheckBox>("HeadChk", "H&EAD of document (select a template file):");
  HeadEd = NewNamed<QLineEdit>("HeadEd");
  BodyChk = NewNamed<QCheckBox>("BodyChk", "&BODY of document (select or create a file):");
  BodyEd = NewNamed<QLineEdit>("BodyEd");
  auto* headBtn = NewNamed<QPushButton>("HeadBtn", "...");
  auto* bodyBtn = NewNamed<QPushButton>("BodyBtn", "...");
  form->addRow(HeadChk);
  form->addRow(FileRow(HeadEd, headBtn));
  form->addRow(BodyChk);
  form->addRow(FileRow(BodyEd, bodyBtn));
  KeywordsChk = NewNamed<QCheckBox>("KeywordsChk", "Insert &keywords:");
  KeywordsEd = NewNamed<QLineEdit>("KeywordsEd");
  DescrChk = NewNamed<QCheckBox>("DescrChk", "Insert &description:");
  DescrEd = NewNamed<QLineEdit>("DescrEd");
  form->addRow(KeywordsChk, KeywordsEd);
  form->addRow(DescrChk, DescrEd);
  connect(FtpBtn, &QPushButton::clicked, this, &TProjPropForm::FtpBtnClick);
  connect(headBtn, &QPushButton::clicked, this, [this] { BrowseInsert(HeadEd); });
  connect(bodyBtn, &QPushButton::clicked, this, [this] { BrowseInsert(BodyEd); });
  return page;
}

void TProjPropForm::ShowProject() {
  const TDecoration& d = FProject.Decoration;
  FFtpInfo = FProject.FTP;
  SetText(URLEd, FProject.ProjUrl);
  URLEd->setEnabled(!FProject.ProjUrlOne);
  SetText(LocalURLEd, FProject.ProjLocalURL);
  KeywordsChk->setChecked(!d.Keywords.empty());
  SetText(KeywordsEd, d.Keywords);
  DescrChk->setChecked(!d.Description.empty());
  SetText(DescrEd, d.Description);
  SetPathText(HeadEd, d.HeadIns);
  SetPathText(BodyEd, d.BodyIns);
  HeadChk->setChecked(!d.HeadIns.empty());
  BodyChk->setChecked(!d.BodyIns.empty());
  if (d.CodePage == 1251) SelectLanguage(Charset.LangBox, "Russian");
  SelectCharset(Charset.CharsetBox, d.CodePageName);
  Charset.AddCharsetChk->setChecked(d.AddCharset > 0);
  Charset.OnCreateRadio->setChecked(d.AddCharset != 2);
  Charset.OnFtpRadio->setChecked(d.AddCharset == 2);
  Charset.ConvertChk->setChecked(d.ConvertOnFtp);
  SetText(AliasEd, FProject.Alias);
  HeadLbl->setText(wintext::ToQt(FProject.Alias));
}

void TProjPropForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
}

void TProjPropForm::FtpBtnClick() { EditFtpSettings(FFtpInfo); }

std::string TProjPropForm::TemplateFolder() const {
  const TProjectRoot* root = FProject.GetRoot(FProject.TemplateRootId);
  return root ? ExcludeTrailingBackslash(root->FullFolder) : std::string();
}

void TProjPropForm::BrowseInsert(QLineEdit* edit) {
  desktop::FileDialog dialog;
  dialog.InitialDir = IncludeTrailingBackslash(TemplateFolder());
  dialog.Filter = AllFilesFilter();
  const auto chosen = desktop::Get().OpenFiles(dialog, false);
  if (!chosen.empty()) SetPathText(edit, chosen.front());
}

bool TProjPropForm::PlanInsert(const QCheckBox* box, const QLineEdit* edit,
                               const std::string& taken, TInsertPlan& plan) {
  const TProjectRoot* templateRoot = FProject.GetRoot(FProject.TemplateRootId);
  std::string chosen = Unquoted(PathText(edit));
  if (!templateRoot) {
    plan.Keep = true;
    return true;
  }
  if (!box->isChecked() || chosen.empty()) return true;
  plan.Name = ExtractFileName(chosen);
  plan.Target = TemplateFolder() + "\\" + plan.Name;
  const std::string& target = plan.Target;
  if (plan.Name == chosen) chosen = target;
  const bool held = templateRoot->HasUnitPath(target);
  if (held && (chosen == target || files::SameEntry(chosen, target))) return true;
  const auto refuse = [](const std::string& text) {
    desktop::MessageDlg(text, desktop::Icon::Error, desktop::mbOK);
    return false;
  };
  if (!FileExists(chosen)) return refuse("Файл "_w + files::ShownPathText(chosen) + " не найден"_w);
  if (files::SameEntry(chosen, target)) return true;  // the template folder's file, added as is
  if ((FileExists(target) || target == taken) && !ConfirmOverwrite(target)) return false;
  if (!CanWriteFile(target)) return refuse(CannotWriteText(target, files::WriteBlocker(target)));
  plan.Source = chosen;
  return true;
}

bool TProjPropForm::PlaceInsert(const TInsertPlan& plan, std::string& insertName) {
  if (plan.Keep) return true;
  const std::string& target = plan.Target;
  if (!plan.Source.empty() && !CopyFile(plan.Source, target, false)) {
    desktop::MessageDlg(CannotWriteText(target, files::LastWriteError()), desktop::Icon::Error,
                        desktop::mbOK);
    return false;
  }
  insertName = plan.Name;
  TProjectRoot* templateRoot = FProject.GetRoot(FProject.TemplateRootId);
  if (plan.Name.empty() || templateRoot->HasUnitPath(target)) return true;
  auto unit = std::make_unique<TUnit>();
  unit->Name = plan.Name;
  unit->FullPath = target;
  unit->RootIndex = templateRoot->RootID;
  unit->Index = templateRoot->NumUnits();
  TUnit* added = FProject.AddUnit(std::move(unit), *templateRoot);
  FProject.Modified = true;
  if (IMainWindow* window = Program().MainWindow; window && Shell())
    if (QTreeWidgetItem* place = Shell()->FindLocationNode(added->RootIndex, "", ""))
      window->ProjTree().AddUnitNode(place, plan.Name, added,
                                     added->UnitType.TypeId + kFileImageBase);
  return true;
}

bool TProjPropForm::Store() {
  TDecoration& d = FProject.Decoration;
  TInsertPlan head, body;
  if (!PlanInsert(HeadChk, HeadEd, "", head) ||
      !PlanInsert(BodyChk, BodyEd, head.Source.empty() ? "" : head.Target, body) ||
      !PlaceInsert(head, d.HeadIns) || !PlaceInsert(body, d.BodyIns))
    return false;
  FProject.FTP = FFtpInfo;
  FProject.Alias = Text(AliasEd);
  if (URLEd->isEnabled()) FProject.ProjUrl = Text(URLEd);
  d.Keywords = KeywordsChk->isChecked() ? Text(KeywordsEd) : "";
  d.Description = DescrChk->isChecked() ? Text(DescrEd) : "";
  Charset.StoreInto(d);
  FProject.ProjLocalURL = Text(LocalURLEd);
  FProject.Modified = true;
  return true;
}

void TProjPropForm::OkBtnClick() {
  if (Store()) accept();
}

void TProjPropForm::ApplyAllBtnClick() {
  if (desktop::MessageDlg("Применить изменения ко всем корням проекта?"_w, desktop::Icon::Question,
                          desktop::mbYes | desktop::mbCancel) != desktop::mrYes)
    return;
  if (!Store()) return;
  const TDecoration& project = FProject.Decoration;
  for (const auto& root : FProject.Roots) {
    TDecoration& d = root->Decoration;
    d.HeadIns = project.HeadIns;
    d.BodyIns = project.BodyIns;
    d.Keywords = project.Keywords;
    d.Description = project.Description;
    d.CodePageName = project.CodePageName;
    d.CodePage = project.CodePage;
    d.AddCharset = project.AddCharset;
    d.ConvertOnFtp = project.ConvertOnFtp;
    root->RootLocalURL = WithSlash(FProject.ProjLocalURL) + root->RootDir;
    // A mirror is its own address and server; the template root has no address.
    if (root->IsMirror) continue;
    if (root->RootType != 4) root->RootURL = FProject.ProjUrl;
    root->FTP = FProject.FTP;
  }
  accept();
}

int RunProjPropForm() {
  const TProject* project = Program().CurrentProject;
  if (!project) return desktop::mrCancel;
  TProjPropForm form;
  form.Stats.Fill(*project);
  return desktop::Get().RunModal(form);
}
