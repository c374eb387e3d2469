// Another program writes or removes a page's file (a process of its own): the page never takes
// that as what it saw, says what happened, and writes only the pages the user changed.
#include <QLineEdit>
#include <QProcess>
#include <filesystem>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "shell/console/consolepanel.h"
#include "site/fileprop/filepropform2.h"
#include "site/launchers.h"
#include "tests/shell/loosepages_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

using desktop::mrCancel;
using desktop::mrNo;
using desktop::mrYes;
using testenv::Desktop;

// Runs a shell line in a process of its own, with the native paths as $1, $2, ...
void OtherProgram(const QString& line, const std::vector<std::string>& paths) {
  QStringList arguments = {"-c", line, "other"};
  for (const std::string& path : paths) arguments << QString::fromStdString(files::ToNative(path));
  ASSERT_EQ(QProcess::execute("/bin/sh", arguments), 0) << line.toStdString();
}

void WriteAsOther(const std::string& path, const std::string& text) {
  OtherProgram(QString("printf %s '%1' > \"$1\"").arg(QString::fromStdString(text)), {path});
}

std::string Shown(const std::string& winPath) { return files::ShownPathText(winPath); }

const std::string& ChangedLine() {
  static const std::string line = " изменен внешней программой!"_w;
  return line;
}

class TrueBytesOtherWriters : public LoosePagesTest {
 protected:
  void SetUp() override {
    LoosePagesTest::SetUp();
    RegisterSiteLaunchers();
  }
  void Ask(std::initializer_list<int> answers) {
    Desktop().Clear();
    Desktop().answers.assign(answers.begin(), answers.end());
  }
};

// A save under a new name that fails leaves the page on its file as it last saw it: a change
// another program made there meanwhile is asked about at the next save, not written over.
TEST_F(TrueBytesOtherWriters, AFailedSaveUnderANewNameKeepsTheChangeUnseen) {
  struct Road {
    const char* name;
    std::function<void(TMainForm&, const std::string& blocked)> saveAs;
  };
  const Road roads[] = {
      {"Save As",
       [](TMainForm& form, const std::string& blocked) {
         Desktop().fileAnswers.push_back({blocked});
         form.SaveEditorAs();
       }},
      {"File Properties' rename",
       [](TMainForm& form, const std::string& blocked) {
         Desktop().modalAnswers.push_back([blocked](QDialog& dialog) {
           auto& properties = static_cast<TFilePropForm2&>(dialog);
           properties.NameEd->setText(wintext::ToQt(ExtractFileName(blocked)));
           properties.OkBtnClick();
           return dialog.result();
         });
         form.Action("Propertyes1")->DirectClick();
       }},
  };
  int n = 0;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const std::string name = "page" + std::to_string(++n);
    TMyEdit* page = OpenNew(name + ".html", "mine");
    page->SetSelText("typed ");
    // A folder stands at the new name: the write there fails.
    const std::string blocked = dir + name + "b.html";
    std::filesystem::create_directory(files::ToNative(blocked));
    WriteAsOther(dir + name + ".html", "theirs, longer");
    Ask({});
    road.saveAs(*form, blocked);
    ASSERT_EQ(page->FileName(), dir + name + ".html");
    ASSERT_FALSE(ShownTexts().empty());
    EXPECT_EQ(ShownTexts().back().rfind("Ошибка при сохранении файла "_w, 0), 0u);

    Ask({mrCancel});
    EXPECT_FALSE(form->SaveEditor(page, false));
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_EQ(ShownTexts()[0].rfind(Shown(page->FileName()) + ChangedLine(), 0), 0u);
    EXPECT_EQ(testenv::Slurp(dir + name + ".html"), "theirs, longer");
    EXPECT_TRUE(page->Modified());
  }
}

// A file another program removed is told as gone, and the page keeps its text; a save asks before
// it makes the file again. A reload question on a modified page says the unsaved text goes.
TEST_F(TrueBytesOtherWriters, AGoneFileIsToldAsGoneAndAReloadNamesTheLoss) {
  TMyEdit* page = OpenNew("gone.html", "mine");
  page->SetSelText("typed ");
  form->Life().AppEventsDeactivate();
  OtherProgram("rm \"$1\"", {dir + "gone.html"});
  Ask({});
  form->Life().AppEventsActivate();
  const std::string gone = Shown(dir + "gone.html") + " удален или перемещен внешней программой!"_w;
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_EQ(ShownTexts()[0].rfind(gone + "\n", 0), 0u);
  EXPECT_EQ(Desktop().shown[0].buttons, desktop::mbOK);
  EXPECT_EQ(page->GetText(), "typed mine");

  for (const int answer : {mrNo, mrYes}) {
    SCOPED_TRACE(answer);
    Ask({answer});
    EXPECT_EQ(form->SaveEditor(page, false), answer == mrYes);
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_EQ(ShownTexts()[0], gone + "\n" + "Записать текст страницы в этот файл заново?"_w);
    EXPECT_EQ(FileExists(dir + "gone.html"), answer == mrYes);
  }
  EXPECT_EQ(testenv::Slurp(dir + "gone.html"), "typed mine");

  // Changed again: the question says what a reload costs only while the page holds unsaved text.
  const std::string loss = "\n" + "Несохраненные изменения страницы будут потеряны."_w;
  for (const bool modified : {true, false}) {
    SCOPED_TRACE(modified);
    if (modified) page->SetSelText("more ");
    form->Life().AppEventsDeactivate();
    WriteAsOther(dir + "gone.html", modified ? "theirs" : "theirs, again");
    Ask({mrNo});
    form->Life().AppEventsActivate();
    EXPECT_EQ(ShownTexts(),
              std::vector<std::string>{Shown(dir + "gone.html") + ChangedLine() + "\n" +
                                       "Перегрузить этот файл?"_w + (modified ? loss : "")});
    if (modified) {
      Ask({mrNo});
      EXPECT_FALSE(form->SaveEditor(page, false));  // No reloads the page
      ASSERT_EQ(ShownTexts().size(), 1u);
      EXPECT_NE(ShownTexts()[0].find(loss), std::string::npos);
      EXPECT_EQ(page->GetText(), "theirs");
    }
  }
}

// Saving all pages (the File menu's, the project's) writes the pages the user changed: a page
// left unchanged keeps what another program (another window) wrote, with no question. The
// project's save leaves a changed page outside the project alone.
TEST_F(TrueBytesOtherWriters, SaveAllWritesOnlyChangedPages) {
  for (const bool skipOutside : {false, true}) {
    SCOPED_TRACE(skipOutside);
    const std::string tag = skipOutside ? "p" : "a";
    TMyEdit* changed = OpenNew(tag + "changed.html", "one");
    OpenNew(tag + "kept.html", "two");
    changed->SetSelText("typed ");
    WriteAsOther(dir + tag + "kept.html", "written elsewhere");
    Ask({mrCancel});
    EXPECT_TRUE(form->SaveAllPages(skipOutside));
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(testenv::Slurp(dir + tag + "kept.html"), "written elsewhere");
    EXPECT_EQ(testenv::Slurp(dir + tag + "changed.html"), skipOutside ? "one" : "typed one");
    EXPECT_EQ(changed->Modified(), skipOutside);
    DropPages(*form);
  }
}

// The console's savefile saves the page when the name reaches the page's own file, however it is
// spelled: the page is saved (and asks about another program's change), not copied over itself.
TEST_F(TrueBytesOtherWriters, ConsoleSavefileKnowsThePagesFileByAnySpelling) {
  std::filesystem::create_directory_symlink(files::ToNative(dir), files::ToNative(dir + "link"));
  const std::string spellings[] = {dir + ".\\page.html", dir + "link\\page.html",
                                   dir + "sub\\..\\page.html"};
  std::filesystem::create_directory(files::ToNative(dir + "sub"));
  TMyEdit* page = OpenNew("page.html", "mine");
  const auto run = [&](const std::string& name) {
    form->Life().Palette().Console()->SetText("application savefile \"" + name + "\"");
    form->Life().Palette().RunConsole();
  };
  std::string expected = "mine";
  for (const std::string& spelling : spellings) {
    SCOPED_TRACE(spelling);
    form->Pages().SetActivePage(page);
    page->SetCaretXY({1, 1});
    page->SetSelText("x");
    expected = "x" + expected;
    Ask({mrNo});
    run(spelling);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_FALSE(page->Modified());
    EXPECT_EQ(page->FileName(), dir + "page.html");
    EXPECT_EQ(testenv::Slurp(dir + "page.html"), expected);
  }

  // Another program's change is asked about as a save asks; Cancel keeps it.
  page->SetSelText("y");
  WriteAsOther(dir + "page.html", "theirs, longer");
  Ask({mrCancel});
  run(spellings[1]);
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_EQ(ShownTexts()[0].rfind(Shown(dir + "page.html") + ChangedLine(), 0), 0u);
  EXPECT_EQ(testenv::Slurp(dir + "page.html"), "theirs, longer");
  EXPECT_TRUE(page->Modified());
}

}  // namespace
}  // namespace shelltest
