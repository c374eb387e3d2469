// Program entry: checks the installation folder, then shows the main window.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Brindlepress BPX4");
  const QString dir = QCoreApplication::applicationDirPath();
  files::SetProgramDir(files::FromNative(dir.toStdString()));
  if (!QFileInfo::exists(dir + "/debug.exe") && !QFileInfo(dir + "/init").isDir()) {
    desktop::Get().Message("Corrupt installation, please reinstall this application!", "",
                           desktop::Icon::Error, desktop::mbOK, 0);
    return 1;
  }
  desktop::Randomize();
  QMainWindow window;
  window.setWindowTitle("Brindlepress BPX4");
  window.resize(1000, 700);
  window.show();
  return QApplication::exec();
}
