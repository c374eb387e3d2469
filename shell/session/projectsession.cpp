#include "shell/session/projectsession.h"

#include <QSplitter>
#include <QTabWidget>
#include <cerrno>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/keptrecords.h"
#include "project/model/projectlink.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/mainlayout.h"
#include "shell/messages.h"
#include "shell/pages/editorpages.h"
#include "shell/projtree.h"
#include "shellapi/myedit.h"

namespace {

// The session whose project a No to "written over?" reads again.
TProjectSession*& ReloadingSession() {
  static TProjectSession* session = nullptr;
  return session;
}

// Before the project is written over its file, which another program (or another window of this
// one) changed since this window read or wrote it: Yes writes over it, No reads the project
// again from it, Cancel (the default) leaves both. Where another put a link or a file of theirs
// at its name, the question says where it leads and whose it is; where No drops unsaved changes
// of the project, it says so.
bool MayWriteOverProjectChange(const TProject& project, const std::string& target) {
  if (!files::SameFileName(target, project.FileName) || !project.FileChangedOnDisk()) return true;
  const std::string stranger = StrangerAtProjectFile(project);
  const std::string replaced =
      stranger.empty()
          ? stranger
          : "Теперь это "_w + stranger +
                "; «Да» запишет на это место новый файл проекта, а тот файл не изменится."_w + "\n";
  const std::string loss =
      project.Modified ? "\n" + "Несохраненные изменения проекта будут потеряны."_w : "";
  const int answer = desktop::MessageDlg(
      "Файл проекта "_w + files::ShownPathText(project.FileName) +
          " изменен внешней программой!"_w + "\n" + replaced +
          "Записать поверх него изменения проекта? (Нет - перегрузить проект из файла)"_w + loss,
      desktop::Icon::Warning,
      desktop::mbYes | desktop::mbNo | desktop::mbCancel | desktop::mbDefaultCancel);
  if (answer == desktop::mrNo && ReloadingSession()) ReloadingSession()->ReloadProject();
  return answer == desktop::mrYes;
}

// The folders of the project that are not on disk: the project's own folder when it is missing,
// else each root's; their files cannot be opened, which the user is told once at the load.
void SayMissingFolders(const TProject& project) {
  std::vector<std::string> missing;
  if (!DirectoryExists(project.RootDir)) {
    missing.push_back(project.RootDir);
  } else {
    for (const auto& root : project.Roots)
      if (!DirectoryExists(root->FullFolder)) missing.push_back(root->FullFolder);
  }
  if (missing.empty()) return;
  const bool one = missing.size() == 1;
  std::string text = one ? "Папка проекта не найдена:"_w : "Папки проекта не найдены:"_w;
  for (const std::string& folder : missing) text += "\n" + files::ShownPathText(folder);
  text += one ? "\nФайлы проекта в ней не откроются, пока она не появится на диске."_w
              : "\nФайлы проекта в них не откроются, пока они не появятся на диске."_w;
  desktop::MessageDlg(text, desktop::Icon::Warning, desktop::mbOK);
}

}  // namespace

bool SaveProjectFile(const std::string& fileName) {
  TProject& project = *Program().CurrentProject;
  if (!MayWriteOverProjectChange(project, fileName.empty() ? project.FileName : fileName))
    return false;
  if (project.SaveProjectFile(fileName)) return true;
  if (files::LastWriteError() != ECANCELED)
    ShowError(
        SaveErrorText(fileName.empty() ? project.FileName : fileName, files::LastWriteFailure()));
  return false;
}

namespace {

std::string ProjectName(const TProject& project) {
  const std::string path = files::ShownPathText(project.FileName);
  return project.Alias.empty() ? path : project.Alias + " (" + path + ")";
}

}  // namespace

int AskSaveProjectChanges(const std::vector<TMyEdit*>& pages) {
  const TProject& project = *Program().CurrentProject;
  std::string text = "Сохранить изменения в проекте "_w + ProjectName(project) + "?";
  std::string unsaved;
  for (const TMyEdit* page : pages)
    if (page->IsProjectFile() && page->Modified())
      unsaved += (unsaved.empty() ? "" : ", ") + ExtractFileName(page->FileName());
  if (!unsaved.empty()) text += "\n" + "Не сохранены страницы: "_w + unsaved;
  const int answer = desktop::MessageDlg(text, desktop::Icon::Question,
                                         desktop::mbYes | desktop::mbNo | desktop::mbCancel);
  if (answer == desktop::mrNo && !KeepProjectRecords(project))
    ShowError("Не удалось записать в файл проекта "_w + files::ShownPathText(project.FileName) +
              " даты отправки на сервер, добавленные и перемещенные файлы: "_w +
              files::LastWriteFailure());
  return answer;
}

TProjectSession::TProjectSession(TMainLayout& layout, TEditorPages& pages,
                                 std::function<void()> menusChanged)
    : layout_(layout), pages_(pages), menusChanged_(std::move(menusChanged)) {
  ReloadingSession() = this;
}

TProjectSession::~TProjectSession() {
  if (ReloadingSession() == this) ReloadingSession() = nullptr;
}

void TProjectSession::OpenDocument(const std::string& fileName) {
  if (!FileExists(fileName)) {
    ShowError(DirectoryExists(fileName)
                  ? "Это папка, а не файл: "_w + files::ShownPathText(fileName) +
                        ". Откройте страницу или файл проекта (.bpj)."_w
                  : "Файл не найден: "_w + files::ShownPathText(fileName));
    return;
  }
  layout_.ParentPages->setCurrentIndex(0);
  std::string instead;  // the backup copy the user chose in place of a damaged project file
  if (wintext::LowerCase(ExtractFileExt(fileName)) != ".bpj") {
    if (pages_.FindPageByFileName(fileName) >= 0) {
      desktop::ShowMessage("Файл с указанным именем уже загружен."_w);
      return;
    }
    pages_.OpenFilePage(fileName, -1, -1);  // says why when it fails
  } else {
    if (!CloseProjectForAnother()) return;
    instead = LoadProject(fileName);
  }
  Program().SysUser->AddRecentFile(fileName);
  if (!instead.empty())
    OpenDocument(instead);
  else
    AfterProjectChange();
}

std::string TProjectSession::LoadProject(const std::string& fileName) {
  project_ = std::make_unique<TProject>("", "", "", "", true);
  Program().CurrentProject = project_.get();
  layout_.ProjTree->BeginBatch();
  const bool loaded = project_->LoadProjectFile(fileName);
  layout_.ProjTree->EndBatch();
  std::string instead = project_->OpenInstead;
  if (loaded) {
    pages_.TieProjectFilePages();  // pages open before their project are its files' pages
    ShowProjectSheet(true);
    SayMissingFolders(*project_);
  } else {
    CloseProjectTree();
  }
  return instead;
}

void TProjectSession::ReloadProject() {
  if (!Program().CurrentProject) return;
  const std::string fileName = Program().CurrentProject->FileName;
  // The pages stay open with their text; those of the project's files are found again as it
  // loads.
  for (TMyEdit* page : pages_.Pages()) {
    page->FUnitIndex = -1;
    page->FRootIndex = -1;
  }
  CloseProjectTree();
  LoadProject(fileName);
  AfterProjectChange();
}

void TProjectSession::AfterProjectChange() {
  if (!Program().CurrentProject) layout_.SetNavWidth(2);
  menusChanged_();
}

void TProjectSession::ShowProjectSheet(bool shown) {
  layout_.NavPages->setTabVisible(1, shown);
  layout_.MainSplitter->handle(1)->setCursor(shown ? Qt::SplitHCursor : Qt::ArrowCursor);
  if (shown) {
    layout_.NavPages->setCurrentIndex(1);
    const TCurrentUser* user = Program().CurrentUser;
    const int width = user ? user->MainWindowOpt.NavPaneWidth : 160;
    layout_.SetNavWidth(width > 2 ? width : 160);
  } else {
    layout_.SetNavWidth(2);
  }
}

void TProjectSession::CloseProjectTree() {
  if (!Program().CurrentProject) return;
  layout_.ProjTree->MenuNode = nullptr;
  layout_.ProjTree->clear();
  Program().CurrentProject = nullptr;
  project_.reset();
  ShowProjectSheet(false);
  layout_.NavPages->setCurrentIndex(0);
}

void TProjectSession::DropProject() {
  CloseProjectTree();
  AfterProjectChange();
}

bool TProjectSession::CloseProjectForAnother() {
  if (!Program().CurrentProject) return true;
  const int answer =
      desktop::MessageDlg("Невозможно загрузить более одного проекта одновременно."_w + "\n" +
                              "Закрыть текущий проект и открыть новый?"_w,
                          desktop::Icon::Question, desktop::mbYes | desktop::mbNo);
  if (answer != desktop::mrYes) return false;
  CloseProjectAsking();
  return !Program().CurrentProject;
}

void TProjectSession::CloseProjectAsking() {
  TProject* project = Program().CurrentProject;
  if (!project) return;
  if (project->IsSaved()) {
    CloseProject(false);
    return;
  }
  const int answer = AskSaveProjectChanges(pages_.Pages());
  if (answer == desktop::mrYes) CloseProject(true);
  if (answer == desktop::mrNo) CloseProject(false);
}

bool TProjectSession::CloseProject(bool save) {
  pages_.ShowFirstPage();
  for (TMyEdit* page : pages_.Pages()) {
    if (!page->IsProjectFile()) continue;
    if (!pages_.ClosePage(page, false, !save)) return false;  // the failed save said why
  }
  TProject* project = Program().CurrentProject;
  if (save && project && !project->IsSaved() && !SaveProjectFile(project->FileName)) return false;
  DropProject();
  return true;
}
