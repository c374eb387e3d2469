// The main window's start-up order (creation, first showing, the start timer), the close
// question, shutdown and the check for files changed by other programs.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

#include "bars/items/button.h"
#include "bars/model/bar.h"
#include "controls/versioninfo.h"
#include "platform/datetime.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/settingserror.h"
#include "project/settings/sysuser.h"
#include "project/settings/windowopt.h"
#include "project/tags/languagefile.h"
#include "project/tags/tagcommands.h"
#include "shell/about/programtitle.h"
#include "shell/commands/commanddesign.h"
#include "shell/commands/commanditems.h"
#include "shell/commands/commandregistry.h"
#include "shell/commands/commandtranslation.h"
#include "shell/guard.h"
#include "shell/mainform.h"
#include "shell/mimetype.h"
#include "shell/projtree.h"
#include "shell/startwin/passform.h"
#include "shell/views/bartoggles.h"
#include "shell/views/imagepreview.h"
#include "site/options/ftpserverfiles.h"

namespace {

// Runs the main window from creation to shutdown. FormCreate loads the program-wide settings and
// builds the console and palette; FormShow handles the login, loads the user profile and starts
// Timer1; Timer1Timer opens the arguments or runs the chosen start action. FormCloseQuery settles
// unsaved work and FormClose stores the settings. Program() borrows raw pointers to objects the
// window owns, so owner and pointer must change together. FSuppressActivation mutes the check for
// files changed outside.
constexpr const char* kEarlierUserKey = "\\SOFTWARE\\QVN\\BPX\\User";
constexpr const char* kEarlierUserdataKey = "\\SOFTWARE\\QVN\\BPX3\\Userdata";

// Captions the bars get when the window is first shown.
const std::vector<std::pair<const char*, const char*>>& BarCaptions() {
  static const std::vector<std::pair<const char*, const char*>> captions = {
      {kMainMenuBar, "Главное меню"},
      {"Tags Bar", "Палитра тегов"},
      {"File Bar", "Файл"},
      {"Edit Bar", "Правка"},
      {"Project Bar", "Проект"},
      {"Browse Bar", "Браузеры"},
      {"Run Bar", "Выполнение"},
      {"Channel", "Избранный"},
      {"Format", "Формат"},
      {"Tools", "Сервис"},
      {"Help", "Справка"},
      {"View", "Вид"}};
  return captions;
}

}  // namespace

void TMainForm::FormCreate() {
  // Activations are ignored from here until the first AppEventsDeactivate clears the flag.
  FSuppressActivation = true;
  setWindowTitle(wintext::ToQt(MainWindowTitle(TVersionInfoResource())));
  Program().FtpFolder = files::UserDataDir() + "FTP";
  if (!DirectoryExists(Program().FtpFolder)) ForceDirectories(Program().FtpFolder);
  SetFtpServers(SavedFtpServerNames(Program().FtpFolder));
  FHelpFile = files::ProgramDir() + "help\\index.html";
  ParentPages_->setCurrentIndex(0);
  NavPages_->setTabVisible(1, false);

  FAppOnwer = std::make_unique<TAppOnwer>();
  Program().AppOnwer = FAppOnwer.get();
  FAppOnwer->LoadSettings();
  // A copy of the settings as loaded; FormClose compares it with the live ones to see whether they
  // changed.
  FLoadedOwner = std::make_unique<TAppOnwer>(*FAppOnwer);
  TakeOverEarlierVersion();  // after the first-run check: it creates the user's key
  FSysUser = std::make_unique<TSysUser>();
  Program().SysUser = FSysUser.get();
  // Within the screen, whose room shrinks as the scale grows.
  QScreen* screen = QGuiApplication::primaryScreen();
  // A screen with 900 by 600 free gives that size instead of 1000 by 700.
  resize(screen ? QSize(1000, 700).boundedTo(screen->availableGeometry().size())
                : QSize(1000, 700));
  if (Program().FirstRun) {
    if (screen) move(screen->availableGeometry().center() - rect().center());
    try {
      TRegistry earlier(RegRoot::LocalMachine);
      if (earlier.OpenKeyReadOnly(kEarlierUserKey)) {
        for (const char* value : {"lof1", "lop1"}) {
          const std::string name =
              earlier.ValueExists(value) ? earlier.ReadString(value) : std::string();
          if (!name.empty()) FSysUser->AddRecentFile(name);
        }
      }
    } catch (const std::exception&) {
      // The earlier version's recent files are a courtesy: without them the list starts empty.
    }
    FSysUser->UpdateRecentMenus();
  } else {
    FSysUser->LoadFromRegistry();
  }
  if (!FSysUser->StoreMainMenu) {
    TbxBar* mainMenu = Bar(kMainMenuBar);
    mainMenu->Reset();
    mainMenu->SetVisible(true);
  }
  CreateConsoleAndPalette();
  BuildTagPalette();
  CreateCodeCompletion();
  RegisterProjectMimeType(FAppOnwer->FilesOpt);  // failures are ignored
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) AppEventsActivate();
    if (s == Qt::ApplicationInactive) AppEventsDeactivate();
  });
}

// The earlier version's profiles keep their colours in the four-key form until the first exit.
void TMainForm::TakeOverEarlierVersion() {
  try {
    TRegistry machine(RegRoot::LocalMachine);
    TRegistry user(RegRoot::CurrentUser);
    if (!machine.OpenKeyReadOnly(kEarlierUserdataKey)) return;
    const std::string iniFile = machine.ValueExists("inifile") ? machine.ReadString("inifile") : "";
    // An existing user key means this user already has settings, so the old colour form is not
    // chosen. The key created below makes the next start return here.
    if (user.KeyExists(kUserKey)) return;
    Program().OldColorFormat = FileExists(iniFile);
    if (user.OpenKey(kUserKey, true)) user.WriteBool("UpgradeOk", true);
  } catch (const std::exception&) {
    // Unreadable settings of the earlier version: start as a fresh installation.
  }
}

void TMainForm::FormShow() {
  Program().LanguageIni = FLanguageIni.get();
  if (FLanguageIni) {
    TranslateCommands(Commands(), *FLanguageIni, wintext::FromQt(objectName()));
    ApplyLanguageFile({this}, FLanguageIni.get(),
                      [this](const QObject& object) { return FCommandItems->Holds(object); });
  }
  // A refused login ends the program at the next turn of the event loop, saving nothing.
  if (FAppOnwer->Secure) {
    if (RunLauncher("Login", {}, desktop::mrOk) != desktop::mrOk) {
      // No profile is loaded on this path: FCurrentUser stays null and Timer1 is not started.
      // FormClose sees the flag and returns before it deletes or stores anything.
      FLoginRefused = true;
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
      return;
    }
    FLoginName = AcceptedLogin();
  }
  // Needs the FLoginName set above and creates FCurrentUser, which ApplyViewState reads.
  LoadUserProfile();
  HideEmptyBarsAtFirstStart();
  ApplyViewState();
  RunLauncher("LoadOptions");
  for (const auto& [name, caption] : BarCaptions())
    if (TbxBar* bar = Bar(name)) bar->SetCaption(wintext::FromUtf8(caption));
  CheckUserStore();
  // The rest of the start waits for the event loop, when the window has been laid out.
  Timer1.start();
}

// Before the native window exists, so that the window system puts the frame where it was.
void TMainForm::RestorePlacement() {
  // The folder travels with the placement: FormClose stores both together, and without a restored
  // placement the folder keeps its value.
  if (FSysUser->MainPlacement.RestorePlacement(*this))
    FOpenDlgFolder = FSysUser->MainPlacement.Path;
}

void TMainForm::LoadUserProfile() {
  FCurrentUser = std::make_unique<TCurrentUser>(FAppOnwer->ProfilesFile, FLoginName);
  Program().CurrentUser = FCurrentUser.get();
  TCurrentUser& user = *FCurrentUser;
  user.Administrator = user.Alias == FAppOnwer->Alias || Program().FirstRun;
  user.LoadProfile();
  // Equal text and background colours would make the text invisible, so the owner's section is
  // loaded instead. The alias is swapped for that load and put back, or the user would go on under
  // the owner's name.
  if (user.EditorOpt.DefaultAttr.Background == user.EditorOpt.DefaultAttr.Foreground) {
    const std::string alias = user.Alias;
    user.Alias = kOwnerSection;
    user.LoadProfile();
    user.Alias = alias;
  }
  if (!DirectoryExists(user.PrefFolder)) ForceDirectories(user.PrefFolder);
  // The find dialog's histories follow the profile.
  RunLauncher("FindHistories");
}

void TMainForm::ApplyViewState() {
  const TCurrentUser& user = *FCurrentUser;
  ImgPan_->setVisible(user.MainWindowOpt.ShowImagePreview);
  ImgPan_->setFixedHeight(user.MainWindowOpt.ImagePanelHeight);
  Commands().SetChecked("ShowGutterBtn", user.EditorOpt.ShowGutter);
  Commands().SetChecked("ShowLineNumbersBtn", user.EditorOpt.ShowGutterNum);
  Commands().SetChecked("ShowHiddenCharBtn", user.EditorOpt.ShowNonPrint);
  Commands().SetChecked("ShowDebugTBM", user.MainWindowOpt.ShowDebugWindow);
  ConPages_->setVisible(user.MainWindowOpt.ShowDebugWindow);
  // The command's state is set first and its click handler called after it, as if the user had
  // just clicked.
  Commands().SetChecked("SwapTabPosBtn", user.MainWindowOpt.SwapFileTabs);
  SwapTabPosBtnClick();
  Commands().SetChecked("CodeCompletionBtn", user.EditorOpt.CodeInsight);
  CodeCompletionBtnClick();
  Commands().SetChecked("TagCompletionBtn", user.EditorOpt.TagCompletion);
  Commands().SetChecked("AutoTextBtn", user.EditorOpt.AutoText);
  // Each toggle names its option by a pointer to a member of MainWindowOpt, so this loop needs no
  // code of its own for a new bar.
  for (const TBarToggle& toggle : BarToggles()) {
    Commands().SetChecked(toggle.Command, user.MainWindowOpt.*toggle.Value);
    ToolbarToggleClick(toggle.Bar);
  }
  ApplyViewsState();
}

void TMainForm::Timer1Timer() {
  // Makes this run once; otherwise the timer could fire again while a dialog opened below runs the
  // event loop.
  Timer1.stop();
  SetNavWidth(2);  // the window is laid out by now: the pane collapses until a project opens
  if (!FArguments.empty()) {
    for (const std::string& argument : FArguments) OpenDocument(argument);
  } else {
    RunStartAction();
  }
  UpdateMenuStates();
  ShowTipsByMode();
  FStartDone = true;
}

void TMainForm::RunStartAction() {
  // Start choices and the results of the welcome window share one scale of tens: a stored 4,
  // unless that is saWelcome, becomes 40 and opens the first recent project. Values with no case
  // of their own fall to the blank page.
  const int doOnStart = FCurrentUser->DoOnStart;
  // Without a welcome window the welcome action takes the blank page.
  const int action = doOnStart == saWelcome ? RunLauncher("Welcome", {}, 1) : doOnStart * 10;
  // A copy: opening moves the name within its list.
  const auto openFirst = [this](const std::vector<std::string>& list) {
    if (list.empty()) return;
    const std::string name = list.front();
    OpenDocument(name);
  };
  switch (action) {
    case 0:
      break;
    case 20:
      Action("NewProjectFileM")->DirectClick();
      break;
    case 30:
      Action("NewFileM")->DirectClick();
      break;
    case 40:
      openFirst(FSysUser->RecentProjects);
      break;
    case 50:
      openFirst(FSysUser->RecentFiles);
      break;
    case 60:
      OpenProjectFileMClick();
      break;
    case 70:
      OpenFileMClick();
      break;
    default:
      NewBlankFMClick();
      ShowProjectSheet(Program().CurrentProject != nullptr);
  }
}

void TMainForm::ShowTipsByMode() {
  // Mode 0 shows the tips at each start, mode 1 when today is a later day than TODDate, other
  // modes not at all. The whole part of a date is its day: 45000.9 and 45001.1 are a few hours
  // apart, yet the tips appear.
  const int mode = FSysUser->TODMode;
  if (mode == 0 || (mode == 1 && std::floor(Now()) > std::floor(FSysUser->TODDate)))
    RunLauncher("Tips");
}

// False keeps the window open, but pages closed before a later Cancel stay closed.
bool TMainForm::FormCloseQuery() {
  TProject* project = Program().CurrentProject;
  if (project && !project->IsSaved()) {
    const int answer = desktop::MessageDlg("Сохранить изменения?"_w, desktop::Icon::Question,
                                           desktop::mbYes | desktop::mbNo | desktop::mbCancel);
    if (answer == desktop::mrCancel) return false;
    // Changed pages outside the project are skipped because the loop below asks about them.
    if (answer == desktop::mrYes && !SaveAllPages(true)) return false;
  }
  if (EditPages_->count() > 0) EditPages_->setCurrentIndex(0);
  while (PageCount() > 0) {
    TMyEdit* first = PageEditor(0);
    // Project pages close with discard and ask nothing; the others ask for themselves.
    if (!ClosePage(first, !first->IsProjectFile(), first->IsProjectFile())) return false;
  }
  return true;
}

void TMainForm::FormClose() {
  Timer1.stop();
  if (FCurrentUser) ToolbarsViewMPopup();
  if (FLoginRefused) return;
  // Temporary pages and expanded copies made for previews end here.
  for (const std::string& name : FTempFiles) DeleteFile(name);
  FTempFiles.clear();
  // Each save is guarded on its own: one failing store does not cost the others. The owner
  // settings are written only when they changed during the run.
  RunGuarded([&] {
    if (FAppOnwer->StoreSettings && !(*FAppOnwer == *FLoadedOwner)) FAppOnwer->SaveSettings();
  });
  RunGuarded([&] {
    if (!FAppOnwer->AllProfiles && FCurrentUser && FCurrentUser->StoreSettings)
      FCurrentUser->SaveProfile();
  });
  RunGuarded([&] { FSysUser->MainPlacement.SavePlacement(*this, FOpenDlgFolder, -2); });
  RunGuarded([&] {
    if (!FSysUser->StoreSettings) return;
    FSysUser->SaveToRegistry();
    FreeTagPalette();  // its bars stay out of the stored layout
    SaveBarLayout();
  });
}

void TMainForm::CloseProjectTree() {
  if (!Program().CurrentProject) return;
  // Clearing the tree deletes its nodes, so the remembered menu node is dropped first. The project
  // is destroyed after the tree and Program() have let go of it.
  FTreeMenuNode = nullptr;
  ProjTree_->clear();
  Program().CurrentProject = nullptr;
  FProject.reset();
  ShowProjectSheet(false);
  NavPages_->setCurrentIndex(0);
}

void TMainForm::AppEventsActivate() {
  if (FSuppressActivation) return;
  // Blocks a second check from starting inside this one, unless a deactivation clears the flag
  // meanwhile.
  FSuppressActivation = true;
  RunGuarded([&] {
    // The list is taken first: a reload lets events run, and a page may close meanwhile.
    std::vector<QPointer<TMyEdit>> pages;
    for (TMyEdit* page : Pages()) pages.emplace_back(page);
    for (const QPointer<TMyEdit>& page : pages) {
      if (!page || page->FileName().empty()) continue;
      TDateTime fileTime = 0;
      // Times are in days, so 2e-5 is about 1.7 seconds of tolerance: a file 1 second newer than
      // the stamp passes, one 3 seconds newer asks. A file whose time cannot be read asks too.
      if (FileAgeOf(page->FileName(), fileTime) && fileTime - 2e-5 <= page->Document().FileTime())
        continue;
      const int answer = desktop::MessageDlg(
          files::ShownPathText(page->FileName()) + " изменен внешней программой!"_w + "\n" +
              "Перегрузить этот файл?"_w,
          desktop::Icon::Warning, desktop::mbYes | desktop::mbNo);
      // The page may have been closed while the question was open; the QPointer is null then.
      if (!page) continue;
      if (answer == desktop::mrYes && LoadEditorFile(page, page->FileName())) {
        // The reloaded text becomes the state that a No in ClosePage goes back to.
        page->Document().MakeBackup();
        UpdateStatus(page);
      } else {
        // After a No or a failed reload the comparison restarts from now, so the same change does
        // not ask again.
        page->Document().SetFileTime(Now());
      }
    }
  });
  FSuppressActivation = false;
}

void TMainForm::AppEventsDeactivate() {
  FSuppressActivation = false;
  // Leaving the program stamps the pages, so the next check looks for changes made while it was
  // inactive.
  for (TMyEdit* page : Pages()) page->Document().SetFileTime(Now());
}
