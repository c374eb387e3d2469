// The desktop's open and save dialogs name themselves as Qt's own do, in Russian, when the caller
// gives them no title; a title the caller gives stays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/shown/qtrussian.h"
#include "platform/text/wintext.h"
#include "tests/support/test_env.h"

namespace {

class LastHandFileDialogs : public testing::Test {
 protected:
  void SetUp() override {
    desktop::Set(nullptr);  // the real services
    russian = InstallQtRussian();
    ASSERT_FALSE(russian.empty())
        << "Qt's Russian translations (qt6-translations-l10n) are missing";
  }
  void TearDown() override { desktop::Set(&testenv::Desktop()); }

  // The title of the file dialog the call shows, which is then cancelled; empty when none shows.
  static QString TitleShownBy(const std::function<void()>& call) {
    QString title;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      title = box->windowTitle();
      box->reject();
    });
    poll.start(10);
    call();
    return title;
  }

  std::vector<std::unique_ptr<QTranslator>> russian;
};

TEST_F(LastHandFileDialogs, TitleIsQtsOwnWhenTheCallerGivesNone) {
  const struct {
    const char* title;
    bool save;
    const char* shown;
  } cases[] = {
      {"", false, "Открыть"},
      {"", true, "Сохранить как"},
      {"Открыть проект", false, "Открыть проект"},
      {"Сохранить страницу", true, "Сохранить страницу"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.save ? "save, " : "open, ") + c.title);
    desktop::FileDialog dialog;
    dialog.Title = wintext::FromQt(QString::fromUtf8(c.title));
    dialog.InitialDir = testenv::FreshDir("filedialogs");
    const QString shown = TitleShownBy([&] {
      if (c.save)
        EXPECT_FALSE(desktop::Get().SaveFile(dialog));
      else
        EXPECT_TRUE(desktop::Get().OpenFiles(dialog, false).empty());
    });
    EXPECT_EQ(shown.toStdString(), c.shown);
  }
}

using WorkingDayOpenDialog = LastHandFileDialogs;

// Names typed into the open dialog come back all, also those its type filter hides and one that
// is not there (the caller says so), not only those the list shows.
TEST_F(WorkingDayOpenDialog, EveryTypedNameComesBack) {
  const std::string dir = testenv::FreshDir("openseveral");
  for (const char* name : {"a.htm", "b.htm", "notes.txt"})
    ASSERT_TRUE(WriteFileBytes(dir + name, "x"));
  desktop::FileDialog dialog;
  dialog.InitialDir = dir;
  dialog.Filter = "HTML|*.htm|";
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll.stop();
    // Typed as a user types: into the focused name field.
    auto* edit = box->findChild<QLineEdit*>("fileNameEdit");
    QApplication::setActiveWindow(box);
    edit->setFocus();
    edit->setText("\"b.htm\" \"notes.txt\" \"gone.htm\"");
    static_cast<QDialog*>(box)->accept();  // as the dialog's own button does
  });
  poll.start(10);
  const std::vector<std::string> chosen = desktop::Get().OpenFiles(dialog, true);
  std::vector<std::string> names;
  for (const std::string& file : chosen) names.push_back(ExtractFileName(file));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"b.htm", "gone.htm", "notes.txt"}));
  for (const std::string& file : chosen) EXPECT_EQ(ExtractFilePath(file), dir) << file;
}

}  // namespace
