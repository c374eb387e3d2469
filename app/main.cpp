// Program entry: checks the installation folder, then runs the main window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStyle>
#include <memory>

#include "authoring/launchers.h"
#include "bars/controls/framework.h"
#include "barsext/customize/customizedialoghost.h"
#include "look/dc.h"
#include "platform/core/random.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/quitsignals.h"
#include "platform/files/files.h"
#include "platform/shown/qtrussian.h"
#include "platform/style/qtvisualstyle.h"
#include "platform/style/textrows.h"
#include "platform/webengine/webenginebrowser.h"
#include "shell/about/aboutbox.h"
#include "shell/guard.h"
#include "shell/mainform.h"
#include "shell/srcview/srcviewform.h"
#include "shell/startwin/splash.h"
#include "shell/startwin/startlaunchers.h"
#include "site/launchers.h"
#include "site/options/optionslauncher.h"
#include "spell/launcher/spelllauncher.h"

int main(int argc, char** argv) {
  PrepareWebEngine();
  UseIntegerDeviceScale();
  TGuardedApplication app(argc, argv);
  QuitOnTerminationSignals();
  const auto qtRussian = InstallQtRussian();
  QApplication::setStyle(new TTextRowsStyle(QApplication::style()->name()));
  TQtVisualStyle visualStyle;
  InstallVisualStyle(&visualStyle);
  RegisterWebEngineBrowser(QCoreApplication::applicationDirPath());
  // Before the first form and after the last one.
  const TbxBarFramework barFramework;
  const TbxCustomizingFormHost customizingForm;
  QApplication::setApplicationName("Brindlepress BPX4");
  // No display name: Qt would append it to every window title, where narrow boxes cut both.
  const QString dir = QCoreApplication::applicationDirPath();
  files::SetProgramDir(files::FromNative(dir.toStdString()));
  if (!QFileInfo::exists(dir + "/debug.exe") && !QFileInfo(dir + "/init").isDir()) {
    desktop::Get().Message("Corrupt installation, please reinstall this application!", "Loomery",
                           desktop::Icon::Error, desktop::mbOK, 0);
    return 1;
  }
  core::Randomize();
  RegisterAboutBox();
  RegisterSourceView();
  // Made at its first use, after the language file is read.
  const auto srcView = qScopeGuard([] { delete SrcViewForm(false); });
  std::vector<std::string> arguments;
  // Taken as the bytes they are: a name in Windows-1251 bytes is no UTF-8 for Qt to decode.
  const std::string here = QFile::encodeName(QDir::currentPath()).toStdString();
  for (int i = 1; i < argc; ++i) {
    const std::string native = argv[i];
    arguments.push_back(files::FromNative(native.starts_with('/') ? native : here + "/" + native));
  }
  RegisterSiteLaunchers();
  RegisterAuthoringLaunchers();
  const TOptionsLauncher optionsLauncher;
  RegisterSpellCheck();
  SplashWindow() = new TdlgSplash;
  SplashWindow()->show();
  QApplication::processEvents();
  RegisterStartWindows();
  TMainForm window(arguments);
  window.show();
  return QApplication::exec();
}
