// Program entry: checks the installation folder, then runs the main window.
#include <QDir>
#include <QFileInfo>

#include "platform/desktop.h"
#include "platform/files.h"
#include "shell/guard.h"
#include "shell/mainform.h"
#include "site/launchers.h"

int main(int argc, char** argv) {
  TGuardedApplication app(argc, argv);
  QApplication::setApplicationName("Brindlepress BPX4");
  QApplication::setApplicationDisplayName("Loomery");
  const QString dir = QCoreApplication::applicationDirPath();
  files::SetProgramDir(files::FromNative(dir.toStdString()));
  if (!QFileInfo::exists(dir + "/debug.exe") && !QFileInfo(dir + "/init").isDir()) {
    desktop::Get().Message("Corrupt installation, please reinstall this application!", "Loomery",
                           desktop::Icon::Error, desktop::mbOK, 0);
    return 1;
  }
  desktop::Randomize();
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i)
    arguments.push_back(files::FromNative(QFileInfo(QString::fromLocal8Bit(argv[i]))
                                              .absoluteFilePath()
                                              .toStdString()));
  RegisterSiteLaunchers();
  TMainForm window(arguments);
  window.show();
  return QApplication::exec();
}
