#include "shell/startwin/windowlife.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

#include "bars/items/button.h"
#include "bars/model/bar.h"
#include "bars/model/lockupdate.h"
#include "bars/model/manager.h"
#include "controls/versioninfo.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/useronly.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "platform/settings/registrybatch.h"
#include "platform/text/wintext.h"
#include "platform/time/datetime.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/settingserror.h"
#include "project/settings/storedtext.h"
#include "project/settings/sysuser.h"
#include "project/settings/windowopt.h"
#include "project/tags/languagefile.h"
#include "project/tags/tagcommands.h"
#include "shell/about/programtitle.h"
#include "shell/commands/commanddesign.h"
#include "shell/commands/commanditems.h"
#include "shell/commands/commandregistry.h"
#include "shell/commands/commandtranslation.h"
#include "shell/console/consolerun.h"
#include "shell/console/paletteconsole.h"
#include "shell/guard.h"
#include "shell/mainlayout.h"
#include "shell/mimetype.h"
#include "shell/pages/diskchange.h"
#include "shell/pages/editorpages.h"
#include "shell/projtree.h"
#include "shell/session/projectsession.h"
#include "shell/startwin/passform.h"
#include "shell/startwin/splash.h"
#include "shell/views/bartoggles.h"
#include "shell/views/imagepreview.h"
#include "shell/views/mainbars.h"
#include "shell/views/mainviews.h"
#include "shellapi/myedit.h"
#include "shellapi/shellservices.h"
#include "site/options/ftpserverfiles.h"

namespace {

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

TWindowLife::TWindowLife(TParts parts, std::unique_ptr<TMemIniFile> languageIni,
                         std::vector<std::string> arguments)
    : p_(std::move(parts)), languageIni_(std::move(languageIni)), arguments_(std::move(arguments)) {
  timer_.setInterval(200);
  QObject::connect(&timer_, &QTimer::timeout, &p_.Window, [this] { Timer1Timer(); });
}

TWindowLife::~TWindowLife() {
  timer_.stop();
  Program().AppOnwer = nullptr;
  Program().SysUser = nullptr;
  Program().CurrentUser = nullptr;
  Program().LanguageIni = nullptr;
}

void TWindowLife::FormCreate() {
  SuppressActivation = true;
  p_.Window.setWindowTitle(wintext::ToQt(MainWindowTitle(TVersionInfoResource())));
  Program().FtpFolder = files::UserDataDir() + "FTP";
  // Passwords and the user's texts live there: the user's alone, also when made wider before.
  ForceUserOnlyDirectories(files::UserDataDir(), true);
  ForceUserOnlyDirectories(Program().FtpFolder, true);
  p_.SetFtpServers(SavedFtpServerNames(Program().FtpFolder));
  p_.Layout.ParentPages->setCurrentIndex(0);
  p_.Layout.NavPages->setTabVisible(1, false);

  appOwner_ = std::make_unique<TAppOnwer>();
  Program().AppOnwer = appOwner_.get();
  appOwner_->LoadSettings();
  loadedOwner_ = std::make_unique<TAppOnwer>(*appOwner_);
  TakeOverEarlierVersion();  // after the first-run check: it creates the user's key
  sysUser_ = std::make_unique<TSysUser>();
  Program().SysUser = sysUser_.get();
  // Within the screen, whose room shrinks as the scale grows.
  QScreen* screen = QGuiApplication::primaryScreen();
  p_.Window.resize(screen ? QSize(1000, 700).boundedTo(screen->availableGeometry().size())
                          : QSize(1000, 700));
  if (Program().FirstRun) {
    if (screen) p_.Window.move(screen->availableGeometry().center() - p_.Window.rect().center());
    try {
      TRegistry earlier(RegRoot::LocalMachine);
      if (earlier.OpenKeyReadOnly(kEarlierUserKey)) {
        for (const char* value : {"lof1", "lop1"}) {
          const std::string name =
              earlier.ValueExists(value) ? ReadStoreText(earlier, value) : std::string();
          if (!name.empty()) sysUser_->AddRecentFile(name);
        }
      }
    } catch (const std::exception&) {
      // The earlier version's recent files are a courtesy: without them the list starts empty.
    }
    sysUser_->UpdateRecentMenus();
  } else {
    sysUser_->LoadFromRegistry();
  }
  if (!sysUser_->StoreMainMenu) {
    TbxBar* mainMenu = p_.Bars.Bar(kMainMenuBar);
    mainMenu->Reset();
    mainMenu->SetVisible(true);
  }
  palette_ = std::make_unique<TPaletteConsole>(*p_.Window.findChild<QWidget*>("ConsoleSheet"),
                                               p_.Bars, p_.Shell, p_.ConsoleHooks);
  p_.Views.SetPalette(*palette_);
  palette_->BuildTagPalette();
  RegisterProjectMimeType(appOwner_->FilesOpt);  // failures are ignored
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &p_.Window, [this] { Quitting(); });
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &p_.Window,
                   [this](Qt::ApplicationState s) {
                     if (s == Qt::ApplicationActive) AppEventsActivate();
                     if (s == Qt::ApplicationInactive) AppEventsDeactivate();
                   });
}

// The earlier version's profiles keep their colours in the four-key form until the first exit.
void TWindowLife::TakeOverEarlierVersion() {
  try {
    TRegistry machine(RegRoot::LocalMachine);
    TRegistry user(RegRoot::CurrentUser);
    if (!machine.OpenKeyReadOnly(kEarlierUserdataKey)) return;
    const std::string iniFile =
        machine.ValueExists("inifile") ? ReadStoreText(machine, "inifile") : "";
    if (user.KeyExists(kUserKey)) return;
    Program().OldColorFormat = FileExists(iniFile);
    if (user.OpenKey(kUserKey, true)) user.WriteBool("UpgradeOk", true);
  } catch (const std::exception&) {
    // Unreadable settings of the earlier version: start as a fresh installation.
  }
}

void TWindowLife::FormShow() {
  Program().LanguageIni = languageIni_.get();
  if (languageIni_) {
    // The bars lay out once, after every caption changed.
    const TbxLockUpdate lock(p_.Bars.Manager());
    TranslateCommands(p_.Commands, *languageIni_, wintext::FromQt(p_.Window.objectName()));
    TranslateCategories(p_.Bars.Manager(), *languageIni_, wintext::FromQt(p_.Window.objectName()));
    ApplyLanguageFile({&p_.Window}, languageIni_.get(),
                      [this](const QObject& object) { return p_.Items.Holds(object); });
  }
  // A refused login ends the program at the next turn of the event loop, saving nothing.
  if (appOwner_->Secure) {
    if (RunLauncher("Login", {}, desktop::mrOk) != desktop::mrOk) {
      loginRefused_ = true;
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
      return;
    }
    LoginName = AcceptedLogin();
  }
  LoadUserProfile();
  HideEmptyBarsAtFirstStart();
  ApplyViewState();
  // Laid out and not yet painted: the pane collapses until a project opens.
  p_.Layout.SetNavWidth(2);
  RunLauncher("LoadOptions");
  for (const auto& [name, caption] : BarCaptions())
    if (TbxBar* bar = p_.Bars.Bar(name)) bar->SetCaption(std::string(caption));
  ReportRestoredBars();
  CheckUserStore();
  typing_.Watch(p_.Window);
  timer_.start();
}

// Named by their captions, which are set by now; a bar removed since is left out.
void TWindowLife::ReportRestoredBars() {
  std::string names;
  for (const TbxBar* bar : p_.Bars.TakeRestoredBars())
    if (p_.Bars.Manager().Bars().IndexOf(bar) >= 0)
      names += (names.empty() ? "" : ", ") + bar->Caption();
  if (names.empty()) return;
  p_.Shell.AddMessage("Сохраненные кнопки панелей повреждены, восстановлены исходные: "_w + names,
                      "", 0, 0, -1, -1);
}

void TWindowLife::Showing() {
  if (placementRestored_) return;
  placementRestored_ = true;
  RestorePlacement();
}

void TWindowLife::Shown() {
  if (shown_) return;
  shown_ = true;
  FormShow();
}

// Before the native window exists, so that the window system puts the frame where it was.
void TWindowLife::RestorePlacement() {
  if (sysUser_->MainPlacement.RestorePlacement(p_.Window))
    p_.Pages.OpenFolder() = sysUser_->MainPlacement.Path;
}

void TWindowLife::LoadUserProfile() {
  currentUser_ = std::make_unique<TCurrentUser>(appOwner_->ProfilesFile, LoginName);
  Program().CurrentUser = currentUser_.get();
  TCurrentUser& user = *currentUser_;
  user.Administrator = IsOwnerLogin(user.Alias, appOwner_->Alias) || Program().FirstRun;
  user.LoadProfile();
  if (!DirectoryExists(user.PrefFolder)) ForceUserOnlyDirectories(user.PrefFolder);
  // The find dialog's histories follow the profile.
  RunLauncher("FindHistories");
}

void TWindowLife::ApplyViewState() {
  const TCurrentUser& user = *currentUser_;
  p_.Layout.ImgPan->setVisible(user.MainWindowOpt.ShowImagePreview);
  p_.Layout.ImgPan->setFixedHeight(user.MainWindowOpt.ImagePanelHeight);
  p_.Commands.SetChecked("ShowGutterBtn", user.EditorOpt.ShowGutter);
  p_.Commands.SetChecked("ShowLineNumbersBtn", user.EditorOpt.ShowGutterNum);
  p_.Commands.SetChecked("ShowHiddenCharBtn", user.EditorOpt.ShowNonPrint);
  p_.Commands.SetChecked("ShowDebugTBM", user.MainWindowOpt.ShowDebugWindow);
  p_.Layout.ConPages->setVisible(user.MainWindowOpt.ShowDebugWindow);
  p_.Commands.SetChecked("SwapTabPosBtn", user.MainWindowOpt.SwapFileTabs);
  p_.Commands.Run("SwapTabPosBtn");
  p_.Commands.SetChecked("CodeCompletionBtn", user.EditorOpt.CodeInsight);
  p_.Commands.Run("CodeCompletionBtn");
  p_.Commands.SetChecked("TagCompletionBtn", user.EditorOpt.TagCompletion);
  p_.Commands.SetChecked("AutoTextBtn", user.EditorOpt.AutoText);
  for (const TBarToggle& toggle : BarToggles()) {
    p_.Commands.SetChecked(toggle.Command, user.MainWindowOpt.*toggle.Value);
    p_.Commands.Run(toggle.Command);
  }
  p_.Views.ApplyViewsState();
}

void TWindowLife::Timer1Timer() {
  // The splash covers the start until its last tick; what the start opens shows after it.
  if (SplashWindow()) {
    if (--splashTicks_ > 0) return;
    ReleaseSplash();
  }
  timer_.stop();
  ticked_ = true;
  // What a killed or crashed run left unsaved comes first.
  RunGuarded([&] { p_.Pages.OfferLeftTexts(); });
  if (!arguments_.empty()) {
    for (const std::string& argument : arguments_) p_.Session.OpenDocument(argument);
  } else {
    RunStartAction();
  }
  p_.Views.UpdateMenuStates();
  ShowTipsByMode();
  startDone_ = true;
}

void TWindowLife::RunStartAction() {
  const int doOnStart = currentUser_->DoOnStart;
  // Without a welcome window the welcome action takes the blank page.
  const int action = doOnStart == saWelcome ? RunLauncher("Welcome", {}, 1) : doOnStart * 10;
  // A copy: opening moves the name within its list.
  const auto openFirst = [this](const std::vector<std::string>& list) {
    if (list.empty()) return;
    const std::string name = list.front();
    p_.Session.OpenDocument(name);
  };
  switch (action) {
    case 0:
      break;
    case 20:
      p_.Items.Item("NewProjectFileM")->DirectClick();
      break;
    case 30:
      p_.Items.Item("NewFileM")->DirectClick();
      break;
    case 40:
      openFirst(sysUser_->RecentProjects);
      break;
    case 50:
      openFirst(sysUser_->RecentFiles);
      break;
    case 60:
      p_.Commands.Run("OpenProjectFileM");
      break;
    case 70:
      p_.Commands.Run("OpenFileM");
      break;
    default:
      p_.Commands.Run("NewBlankFM");
      p_.Session.ShowProjectSheet(Program().CurrentProject != nullptr);
  }
}

// The keys typed since the window showed go to the pages opened now. Once the user typed into
// the window, or with the pages named on the command line, which have the keyboard now, the tips
// come beside the window, leaving the keyboard where it is.
void TWindowLife::ShowTipsByMode() {
  typing_.Stop();
  if (TipsDue()) RunLauncher(typing_.Typed() || !arguments_.empty() ? "TipsAside" : "Tips");
}

bool TWindowLife::TipsDue() const {
  const int mode = sysUser_->TODMode;
  return mode == 0 || (mode == 1 && std::floor(Now()) > std::floor(sysUser_->TODDate));
}

void TWindowLife::Painted() {
  if (painted_ || ticked_ || loginRefused_) return;
  painted_ = true;
  // After the paint reached the screen.
  QTimer::singleShot(0, &p_.Window, [this] { PrepareStartWindows(); });
}

void TWindowLife::PrepareStartWindows() {
  // A first paint within the tick's own windows comes too late.
  if (ticked_) return;
  if (arguments_.empty() && currentUser_->DoOnStart == saWelcome) RunLauncher("PrepareWelcome");
  // The tips beside the named pages are made when shown (see ShowTipsByMode).
  if (TipsDue() && arguments_.empty()) RunLauncher("PrepareTips");
}

bool TWindowLife::FormCloseQuery() {
  TProject* project = Program().CurrentProject;
  if (project && !project->IsSaved()) {
    const int answer = AskSaveProjectChanges(p_.Pages.Pages());
    if (answer == desktop::mrCancel) return false;
    if (answer == desktop::mrYes && !p_.Pages.SaveAllPages(true)) return false;
  }
  p_.Pages.ShowFirstPage();
  while (p_.Pages.PageCount() > 0) {
    TMyEdit* first = p_.Pages.PageEditor(0);
    if (!p_.Pages.ClosePage(first, !first->IsProjectFile(), first->IsProjectFile())) return false;
  }
  return true;
}

void TWindowLife::FormClose() {
  closed_ = true;
  timer_.stop();
  ReleaseSplash();  // closed before the start timer's last tick
  if (currentUser_) p_.Views.ToolbarsViewMPopup();
  if (loginRefused_) return;
  // Each save is guarded on its own: one failing store does not cost the others. The owner
  // settings are written only when they changed during the run. The user's store takes every
  // change in one write.
  TRegistryBatch userStore(RegRoot::CurrentUser);
  // What the window shows is taken first; then the window goes, and the files are written behind
  // it, however slow the disk.
  RunGuarded([&] { sysUser_->MainPlacement.SavePlacement(p_.Window, p_.Pages.OpenFolder(), -2); });
  RunGuarded([&] {
    if (!sysUser_->StoreSettings) return;
    sysUser_->SaveToRegistry();
    SaveBarLayout();
  });
  p_.Window.hide();
  p_.Pages.DeleteTempFiles();
  SaveProfiles();
  try {
    userStore.Commit();
  } catch (const ERegistryError&) {
    ReportUserStoreSaveError();
  }
}

// The owner's section is written for the session's administrator alone. A password set during
// the run, or read in the old form, reaches its key also where its profile is not saved (an
// indivisible setup, saving switched off): from then on that one opens.
void TWindowLife::SaveProfiles() {
  const bool admin = currentUser_ && currentUser_->Administrator;
  bool ownerSaved = false, userSaved = false;
  RunGuarded([&] {
    if (appOwner_->StoreSettings && !(*appOwner_ == *loadedOwner_))
      ownerSaved = appOwner_->SaveSettings(admin) && admin;
  });
  if (!currentUser_) return;
  RunGuarded([&] {
    if (!appOwner_->AllProfiles && currentUser_->StoreSettings)
      userSaved = currentUser_->SaveProfile();
  });
  RunGuarded([&] {
    if (!userSaved && currentUser_->Password.Renewed()) currentUser_->SavePassword();
    if (admin && !ownerSaved && appOwner_->Password.Renewed())
      SaveProfilePassword(appOwner_->ProfilesFile, kOwnerSection, appOwner_->Password);
  });
}

void TWindowLife::SaveBarLayout() {
  palette_->FreeTagPalette();  // its bars stay out of the stored layout
  p_.Bars.SaveLayout();
}

// The application ends with the window open (a logout, SIGTERM): no close runs, and the bars
// are stored here.
void TWindowLife::Quitting() {
  if (closed_ || loginRefused_ || !palette_) return;
  RunGuarded([&] {
    if (sysUser_->StoreSettings) SaveBarLayout();
  });
}

void TWindowLife::AppEventsActivate() {
  if (SuppressActivation) return;
  SuppressActivation = true;
  RunGuarded([&] {
    // The list is taken first: a reload lets events run, and a page may close meanwhile.
    std::vector<QPointer<TMyEdit>> pages;
    for (TMyEdit* page : p_.Pages.Pages()) pages.emplace_back(page);
    for (const QPointer<TMyEdit>& page : pages) {
      if (page && page->Document().ChangeNotAsked()) AskAboutDiskChange(p_.Pages, *page);
    }
  });
  SuppressActivation = false;
}

void TWindowLife::AppEventsDeactivate() { SuppressActivation = false; }

// Without a stored layout the bars without buttons stay hidden, whatever the profile says.
void TWindowLife::HideEmptyBarsAtFirstStart() {
  if (p_.Bars.LayoutStored()) return;
  for (const TBarToggle& toggle : BarToggles())
    if (p_.Bars.Bar(toggle.Bar)->ItemLinks().Count() == 0)
      currentUser_->MainWindowOpt.*toggle.Value = false;
}
