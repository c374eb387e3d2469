/*
 * Checks the new project wizard from the typed fields to what lands on disk. A test fills in a
 * wizard on its own folder, queues the answers its dialogs will take, presses Next and reads the
 * written project back through Load, so that most expectations rest on saved state and not on the
 * wizard's memory. The desktop double records the text of each message box in order and takes
 * results from a queue of answers, while modal dialogs are handled by queued functions. Both lists
 * live through a whole test, which is why some tests clear them halfway.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <deque>

#include "controls/dialoghelpers.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/text/sampletext.h"
#include "project/text/textroutines.h"
#include "site/addfiles/addfileform.h"
#include "site/decor/decorpage.h"
#include "site/dirimport/dirimportform.h"
#include "site/ftp/ftpwork.h"
#include "site/wizard/ftpwizform.h"
#include "tests/site/newproject_fixture.h"
#include "tests/support/ftp_test_server.h"

namespace {

// Takes the shortest way through the wizard: with just the folder and the file name set, pressing
// Next must be enough to finish. The roots, units and settings checked below come from a second
// project object, so they have survived a save and a load.
TEST_F(NewProjectTest, FinishOnDefaultsWritesAProjectThatLoadsBack) {
  auto wizard = Wizard("MySite");
  EXPECT_EQ(wizard->windowTitle(), wintext::ToQt("Мастер проектов - Этап 1 из 3"_w));
  // The default path has pages 0 to 3, so the fourth press finishes and the helper returns before
  // using up its eight.
  EXPECT_EQ(NextUntilDone(*wizard), -1);
  // The folder was missing: its creation was asked and done.
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  const std::string native = files::ToNative("C:\\MySite");
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Создать директорию "_w + std::string(native) + "?");
  // The expected name goes to the native form and back, because WrittenFile answers in the
  // program's own form while the question above shows the native one.
  const std::string file = files::FromNative(native + "/project1.bpj");
  EXPECT_EQ(wizard->WrittenFile(), file);
  EXPECT_EQ(Program().CurrentProject, nullptr);  // the main window opens the written file

  auto project = Load(file);
  EXPECT_EQ(project->Alias, "Untitled");
  EXPECT_EQ(project->Author, "Ann Lee");
  EXPECT_EQ(project->ProjUrl, "http://ann.example/");
  ASSERT_EQ(project->NumRoots(), 2);
  const TProjectRoot& main = *project->Roots[0];
  const TProjectRoot& templ = *project->Roots[1];
  EXPECT_EQ(main.RootAlias, "MainRoot");
  EXPECT_EQ(main.RootType, 0);
  EXPECT_TRUE(main.Uploaded);
  EXPECT_EQ(templ.RootAlias, "Шаблон"_w);
  EXPECT_EQ(templ.RootType, 4);
  // The project finds its template root by id, so this id and TemplateRootId have to agree.
  EXPECT_EQ(templ.RootID, 1);
  EXPECT_FALSE(templ.Uploaded);
  EXPECT_EQ(project->TemplateRootId, 1);
  EXPECT_TRUE(DirectoryExists(main.FullFolder));
  EXPECT_TRUE(DirectoryExists(templ.FullFolder));

  // The style sheet and the index page the file wizard made, both units of the main root.
  ASSERT_EQ(main.NumUnits(), 2);
  EXPECT_EQ(main.Units[0]->Name, "default.css");
  EXPECT_EQ(main.Units[0]->UnitType.TypeId, 1);
  // The id matches the sheet's index among the units, so the sheet has to be added before the
  // index page.
  EXPECT_EQ(main.Decoration.CSSFileID, 0);
  // Compared byte for byte, including the bare line feed that follows the last CRLF.
  EXPECT_EQ(testenv::Slurp(main.Units[0]->FullPath),
            "BODY {\r\n background: #FFFFFF;\r\n color: #000000;}\r\nA:link {color: "
            "#0000FF}\r\nA:visited {color: #7F007F}\r\nA:active {color: #FF0000}\r\nA:hover "
            "{color: #00FF00}\r\n\n");
  EXPECT_EQ(main.Units[1]->Name, "index.html");
  EXPECT_TRUE(main.Units[1]->Open);
  // One recorded request shows that the index page was made once, and the flags show that it was
  // made without a window.
  ASSERT_EQ(fileWizardJobs.size(), 1u);
  EXPECT_FALSE(fileWizardJobs[0].Show);
  EXPECT_TRUE(fileWizardJobs[0].Silent);
  EXPECT_EQ(fileWizardJobs[0].TargetPath, main.FullFolder + "\\index.html");

  // Saved again, the loaded project writes the same file (but for its save count).
  const std::string copy = "C:\\MySite\\copy.bpj";
  // Load leaves no current project, so it is set around the save and cleared again before the
  // project object goes away.
  Program().CurrentProject = project.get();
  ASSERT_TRUE(project->SaveProjectFile(copy));
  Program().CurrentProject = nullptr;
  // The second save raises the stored count from 1 to 2; turning it back lets the two files be
  // compared whole.
  EXPECT_EQ(ReplaceText(testenv::Slurp(copy), "Project_Version=2", "Project_Version=1", true),
            testenv::Slurp(file));
}

// The wizard writes the project file whole: no backup of a header alone is left, and the first
// backup, made by the next save, holds the project as the wizard wrote it.
TEST_F(NewProjectTest, BoundedSaidTheFirstBackupHoldsTheWholeProject) {
  auto wizard = Wizard("MySite");
  ASSERT_EQ(NextUntilDone(*wizard), -1);
  const std::string file = wizard->WrittenFile();
  // For project1.bpj the backup is Backup_of_project1.bpj in the same folder.
  const std::string backup = ExtractFilePath(file) + "Backup_of_" + ExtractFileName(file);
  EXPECT_FALSE(FileExists(backup)) << testenv::Slurp(backup);
  // Read before the next save replaces the file, since this is the text the backup has to equal.
  const std::string written = testenv::Slurp(file);
  auto project = Load(file);
  Program().CurrentProject = project.get();
  EXPECT_TRUE(project->SaveProjectFile(file));
  Program().CurrentProject = nullptr;
  EXPECT_EQ(testenv::Slurp(backup), written);
  // Loading the backup shows that it is a usable project: its main root still has the style sheet
  // and the index page.
  EXPECT_EQ(Load(backup)->Roots[0]->NumUnits(), 2);
}

// Carries a new project on to the publishing dialog. The server is entered in the wizard alone, so
// a successful upload shows that the connection data went through the project file.
TEST_F(NewProjectTest, TheNewProjectPublishesToItsDefaultServer) {
  testenv::FtpTestServer server;
  ASSERT_TRUE(server.Started());
  auto wizard = Wizard("Publish");
  wizard->FFtpInfo.FTPServer = "127.0.0.1";
  wizard->FFtpInfo.FTPport = server.Port();
  wizard->FFtpInfo.FTPuser = "user";
  wizard->FFtpInfo.FTPpass = "pass";
  // The login is to be kept with the project, because the publishing dialog below is given nothing
  // of the wizard's own record.
  wizard->FFtpInfo.FTPsavepass = true;
  ASSERT_EQ(NextUntilDone(*wizard), -1);
  auto project = Load(wizard->WrittenFile());
  Program().CurrentProject = project.get();
  {
    // The inner block destroys the dialog while the project it works on is still current and
    // alive.
    TFTPWizForm publish;
    publish.NewWorker = [] {
      auto work = std::make_unique<TFTPWorkForm>();
      // Three seconds for connecting and three for idling bound the wait, so a server that does
      // not answer fails the test instead of hanging it.
      work->ConnectTimeoutMs = 3000;
      work->IdleTimeoutMs = 3000;
      return work;
    };
    publish.RefreshBtnClick();
    publish.OkBtnClick();
  }
  Program().CurrentProject = nullptr;
  // The main root goes up; the template root stays home.
  EXPECT_EQ(testenv::FileTree(server.Home()),
            testenv::FileTree(files::ToNative(project->Roots[0]->FullFolder)));
  // The count keeps two equal but empty trees from passing; the two files are the style sheet and
  // the index page.
  EXPECT_EQ(testenv::FileTree(server.Home()).size(), 2u);
}

// The typed file name is completed on leaving page 0. Another extension is replaced, a missing one
// is added, a bare name is put into the project folder and surrounding quotes are dropped:
// site.txt ends in site.bpj, and site becomes C:\NameRule\site.bpj. A name that already has the
// right extension keeps its own folder and its capitals, as mine.BPJ does.
TEST_F(NewProjectTest, ProjectFileNameRule) {
  struct Case {
    const char* typed;
    const char* expected;
  } cases[] = {{"C:\\NameRule\\site.txt", "C:\\NameRule\\site.bpj"},
               {"C:\\NameRule\\site", "C:\\NameRule\\site.bpj"},
               {"site", "C:\\NameRule\\site.bpj"},
               {"\"C:\\Elsewhere\\mine.BPJ\"", "C:\\Elsewhere\\mine.BPJ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto wizard = Wizard("NameRule");
    wizard->FilenameEd->setText(c.typed);
    wizard->NextBtnClick();
    EXPECT_EQ(wizard->PageIndex(), 1);
    // The box holds the native form after the press, so the expected path is converted before it
    // is compared.
    EXPECT_EQ(wizard->FilenameEd->text().toStdString(), files::ToNative(c.expected));
  }
  // An existing project file is overwritten only after a Yes.
  auto wizard = Wizard("NameRule");
  ASSERT_TRUE(ForceDirectories("C:\\NameRule"));
  ASSERT_TRUE(WriteFileBytes("C:\\NameRule\\project1.bpj", "x"));
  testenv::Desktop().answers = {desktop::mrNo};
  wizard->NextBtnClick();
  EXPECT_EQ(wizard->PageIndex(), 0);
  // The last entry is the one to look at, because the cases above share this list and may have
  // left questions of their own in it.
  EXPECT_EQ(testenv::Desktop().shown.back().text,
            "Файл с указанным именем уже существует."_w + "\n" + "Перезаписать?"_w);
}

// The position in the type box is not the number stored: positions 1, 2 and 3 are saved as root
// types 2, 1 and 3. The code page number follows from the charset, so UTF-8 gives 80 and KOI8-R
// gives 8, and it must be the same in the project and in its main root.
TEST_F(NewProjectTest, RootTypeAndCodePageFollowTheChoices) {
  struct Case {
    int typeIndex;
    const char* charset;
    const char* language;
    int rootType;
    int codePage;
  } cases[] = {{1, "UTF-8", "Russian", 2, 80},
               {2, "Windows-1251", "English", 1, 1251},
               {3, "KOI8-R", "Russian", 3, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charset);
    auto wizard = Wizard("Types");
    wizard->RootTypeBox->setCurrentIndex(c.typeIndex);
    wizard->Charset.CharsetBox->setCurrentText(c.charset);
    wizard->Charset.LangBox->setCurrentText(c.language);
    ASSERT_EQ(NextUntilDone(*wizard), -1);
    auto project = Load(wizard->WrittenFile());
    EXPECT_EQ(project->Roots[0]->RootType, c.rootType);
    EXPECT_EQ(project->Decoration.CodePage, c.codePage);
    EXPECT_EQ(project->Roots[0]->Decoration.CodePage, c.codePage);
    EXPECT_EQ(project->Decoration.CodePageName, c.charset);
  }
}

// Brings in files from two sources in one finish. The inserts lie outside the project folder, so
// finding them as units of the template root shows that they were copied there, while the import
// takes up what already lay in the project folder.
TEST_F(NewProjectTest, InsertFilesGoToTheTemplateRootAndImportFillsTheMainRoot) {
  auto wizard = Wizard("Imported");
  // These files must be made after the call of Wizard, which deletes the whole project folder.
  ASSERT_TRUE(ForceDirectories("C:\\Imported\\old"));
  ASSERT_TRUE(WriteFileBytes("C:\\Imported\\old\\page.html", "<p>old</p>"));
  const std::string head = testenv::FreshDir("inserts") + "head.txt";
  const std::string body = ExtractFilePath(head) + "body.txt";
  ASSERT_TRUE(WriteFileBytes(head, "<meta name=\"x\">"));
  ASSERT_TRUE(WriteFileBytes(body, "<p>footer</p>"));
  wizard->HeadChk->setChecked(true);
  wizard->HeadEd->setText(wintext::ToQt(head));
  wizard->BodyChk->setChecked(true);
  wizard->BodyEd->setText(wintext::ToQt(body));
  wizard->ImportChk->setChecked(true);
  // Plays the user in the import dialog, which opens during the finish, and accepts it with its
  // own settings. The cast relies on the import dialog being the first modal dialog opened,
  // because queued functions are matched by order and not by type.
  testenv::Desktop().modalAnswers.push_back([](QDialog& dialog) {
    auto& import = static_cast<TDirImportForm&>(dialog);
    import.show();
    import.OkBtnClick();
    return 1;
  });
  ASSERT_EQ(NextUntilDone(*wizard), -1);
  EXPECT_TRUE(fileWizardJobs.empty());  // the import replaces the index page

  auto project = Load(wizard->WrittenFile());
  const TProjectRoot& templ = *project->Roots[1];
  ASSERT_EQ(templ.NumUnits(), 2);
  EXPECT_EQ(templ.Units[0]->Name, "head.txt");
  EXPECT_EQ(templ.Units[1]->Name, "body.txt");
  EXPECT_EQ(testenv::Slurp(templ.Units[1]->FullPath), "<p>footer</p>");
  // Decorations refer to an insert by its bare name; one insert is checked on the project and the
  // other on the main root.
  EXPECT_EQ(project->Decoration.HeadIns, "head.txt");
  EXPECT_EQ(project->Roots[0]->Decoration.BodyIns, "body.txt");
  const TProjectRoot& main = *project->Roots[0];
  const auto imported = std::find_if(main.Units.begin(), main.Units.end(),
                                     [](const auto& unit) { return unit->Name == "page.html"; });
  ASSERT_NE(imported, main.Units.end());
  // The place below the imported folder is kept: old\page.html in the project folder arrives in
  // the folder old of the main root.
  EXPECT_EQ((*imported)->Folder, "old");
}

// The wizard imports the project folder, which holds the roots it has just made.
using NewProjectImportIntoItselfTest = NewProjectTest;

// The folder being imported contains the import's own target, so a careless walk would copy the
// main root into itself. OK is pressed twice on one dialog: the second pass meets the copies made
// by the first, has to ask before replacing page.html, and must count those copies as part of the
// target and not as new material.
TEST_F(NewProjectImportIntoItselfTest, EveryOkLeavesTheMainRootOutAndSaysWhatItLeftOut) {
  auto wizard = Wizard("Twice");
  ASSERT_TRUE(ForceDirectories("C:\\Twice\\old\\a\\b"));
  ASSERT_TRUE(WriteFileBytes("C:\\Twice\\old\\page.html", "<p>old</p>"));
  ASSERT_TRUE(WriteFileBytes("C:\\Twice\\old\\a\\b\\deep.html", "<p>deep</p>"));
  wizard->ImportChk->setChecked(true);
  testenv::Desktop().modalAnswers.push_back([](QDialog& dialog) {
    auto& import = static_cast<TDirImportForm&>(dialog);
    import.show();
    import.OkBtnClick();
    import.OkBtnClick();
    return 1;
  });
  testenv::Desktop().answers = {desktop::mrNo};  // the second OK asks about page.html again
  ASSERT_EQ(NextUntilDone(*wizard), -1);
  // The project folder exists already, so the wizard has no question of its own about creating it
  // and the import's single question is all that is shown.
  std::vector<std::string> questions;
  for (const auto& shown : testenv::Desktop().shown) questions.push_back(shown.text);
  EXPECT_EQ(questions, std::vector<std::string>{
                           "Перезаписать существующий файл "_w +
                           files::ShownPathText("C:\\Twice\\MainRoot\\old\\page.html") + "?"});

  auto project = Load(wizard->WrittenFile());
  const TProjectRoot& main = *project->Roots[0];
  std::vector<std::string> units;
  for (const auto& unit : main.Units) units.push_back(unit->Folder + "|" + unit->Name);
  // The text before the bar is the unit's folder, empty for the root itself. The file deep.html is
  // absent because old\a\b lies below the chosen depth.
  EXPECT_EQ(units, (std::vector<std::string>{"|default.css", "old|page.html"}));
  EXPECT_EQ(main.GetDirNames(), std::vector<std::string>{"old"});
  // A folder of this name would mean that the main root had been copied into itself.
  EXPECT_FALSE(DirectoryExists("C:\\Twice\\MainRoot\\mainroot"));

  std::vector<std::string> closing;
  for (const std::string& message : shell.messages)
    if (message.starts_with("Найдено"_w)) closing.push_back(message);
  // Each pass closes with one count, whose parts add up to its totals. First pass: deep.html and
  // default.css make 2 files; a, b, MainRoot and the empty template folder make 4 folders. In the
  // second pass the target also holds old with page.html, and the refused page.html counts as not
  // copied, which gives 4 files and 5 folders.
  EXPECT_EQ(closing,
            (std::vector<std::string>{
                "Найдено, но не импортировано — файлов: 2, папок: 4 (ниже выбранной глубины — "
                "файлов: 1, папок: 2; папка назначения — файлов: 1, папок: 1; пустые — папок: 1)"_w,
                "Найдено, но не импортировано — файлов: 4, папок: 5 (ниже выбранной глубины — "
                "файлов: 1, папок: 2; папка назначения — файлов: 2, папок: 2; пустые — папок: 1; "
                "не скопированы — файлов: 1)"_w}));
}

// The caption of the Next button depends on whether another page follows. Without frames page 3 is
// the last and the button finishes; choosing frames there adds page 4 and changes the caption at
// once. Going back from page 4 keeps the choice, so the caption stays that of a page with a
// successor.
TEST_F(NewProjectTest, PageFlowTitlesAndCaptions) {
  auto wizard = Wizard("Flow");
  wizard->NextBtnClick();
  // isVisibleTo tells whether the button would be seen if the wizard were, so it gives a useful
  // answer even while the window is not shown.
  EXPECT_TRUE(wizard->PreviewBtn->isVisibleTo(wizard.get()));
  wizard->NextBtnClick();
  EXPECT_FALSE(wizard->PreviewBtn->isVisibleTo(wizard.get()));
  wizard->NextBtnClick();
  EXPECT_EQ(wizard->PageIndex(), 3);
  EXPECT_EQ(wizard->windowTitle(), wintext::ToQt("Мастер проектов - Завершение"_w));
  EXPECT_EQ(wintext::FromQt(wizard->Buttons.NextBtn->text()), "&Готово"_w);
  // click emits the clicked signal as a user's press does, which setChecked would not.
  wizard->FramesRadio->click();
  EXPECT_EQ(wintext::FromQt(wizard->Buttons.NextBtn->text()), "&Далее >"_w);
  wizard->NextBtnClick();
  EXPECT_EQ(wizard->PageIndex(), 4);
  EXPECT_EQ(wizard->windowTitle(), wintext::ToQt("Мастер проектов - Фреймы"_w));
  wizard->BackBtnClick();
  EXPECT_EQ(wizard->PageIndex(), 3);
  EXPECT_EQ(wintext::FromQt(wizard->Buttons.NextBtn->text()), "&Далее >"_w);
}

// Runs into the checks of the frames page one after another on a single wizard and then finishes.
// The list of messages grows along the way, so the indexes below depend on the order of the
// presses: 0 is the clash of names, 1 the frame without a file, 2 the hidden frame, and 3 the
// first announcement of a page to be made.
TEST_F(NewProjectTest, FrameChecksAndTheFramesetIndexPage) {
  auto wizard = Wizard("Frames");
  wizard->FramesRadio->setChecked(true);
  wizard->ImportChk->setChecked(true);  // not consulted when finishing from the frames page
  // Four presses lead from page 0 to page 4 and stop there, before any check of the frames has
  // run.
  ASSERT_EQ(NextUntilDone(*wizard, 4), 4);
  // Choosing a layout also switches frames on; this one has a second frame but no third, as the
  // tabs show.
  wizard->FrameRadioClick(2);
  EXPECT_TRUE(wizard->UseFramesChk->isChecked());
  EXPECT_TRUE(wizard->FrameTabs->isTabVisible(1));
  EXPECT_FALSE(wizard->FrameTabs->isTabVisible(2));
  auto& shown = testenv::Desktop().shown;
  // Drops the question about creating the folder, asked on the way here, so that the indexes below
  // start at 0.
  shown.clear();

  TFrameTab& second = wizard->Frames[1];
  // The first frame is already called Frame1 by default, so this name clashes with it.
  second.NameEd->setText("Frame1");
  wizard->NextBtnClick();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Имена фреймов должны быть уникальны!"_w);
  second.NameEd->clear();  // an empty name fails without a word
  wizard->NextBtnClick();
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(wizard->PageIndex(), 4);

  second.NameEd->setText("Menu \"left\"");
  wizard->Frames[0].FileEd->setText("main.html");
  // A frame is questioned when it has no file name at all; main.html is named, and that it does
  // not exist yet raises no question. The No keeps the wizard on the page.
  testenv::Desktop().answers = {desktop::mrNo};
  wizard->NextBtnClick();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "Для Menu \"left\" имя файла не указано.\n\rПродолжить?"_w);
  EXPECT_EQ(wizard->PageIndex(), 4);

  second.FileEd->setText("menu.html");
  wizard->HiddenFrameChk->setChecked(true);
  wizard->NextBtnClick();  // the hidden frame has no file: Yes goes on
  EXPECT_EQ(shown[2].text, "Для HiddenFrame имя файла не указано.\n\rПродолжить?"_w);
  ASSERT_EQ(wizard->result(), QDialog::Accepted);

  // Each missing frame file was announced and made by the file wizard, shown.
  ASSERT_EQ(fileWizardJobs.size(), 2u);
  EXPECT_TRUE(fileWizardJobs[0].Show);
  EXPECT_EQ(ExtractFileName(fileWizardJobs[1].TargetPath), "menu.html");
  EXPECT_EQ(shown[3].text, "Сейчас мы сделаем файл для фрейма - main.html"_w);

  auto project = Load(wizard->WrittenFile());
  EXPECT_EQ(project->FrameList,
            (std::vector<std::string>{"Frame1", "Menu \"left\"", "HiddenFrame"}));
  const TProjectRoot& main = *project->Roots[0];
  // The style sheet, the two frame pages and, as the last, the index page. The hidden frame has no
  // file and so adds no unit.
  ASSERT_EQ(main.NumUnits(), 4);
  const TUnit& index = *main.Units[3];
  EXPECT_EQ(index.Name, "index.html");
  EXPECT_TRUE(index.Open);
  const std::string page = testenv::Slurp(index.FullPath);
  EXPECT_NE(page.find("<frameset cols=\"150,*\">\r\n <frame name=\"Frame1\" src=\"main.html\""),
            std::string::npos)
      << page;
  // The quotes in the frame's name have to be escaped, or the attribute would end in front of the
  // word left.
  EXPECT_NE(page.find("name=\"Menu &quot;left&quot;\""), std::string::npos);
  EXPECT_NE(page.find("<noframes>\r\n<body>"), std::string::npos);  // the shipped text
}

// The picture gets its final place while the finish is running, when the user picks a folder for
// it. Its link is therefore known late, yet it must reach both the style sheet and the stored
// decorations, and in both it must name the new place and not the one typed.
TEST_F(NewProjectTest, AnOutsidePictureIsPlacedAndTheStyleSheetLinksItWhereItLanded) {
  auto wizard = Wizard("Picture");
  const std::string picture = testenv::FreshDir("pictures") + "back.gif";
  ASSERT_TRUE(WriteFileBytes(picture, "GIF89a"));
  wizard->Decor->PictureEd->setText(wintext::ToQt(picture));
  wizard->Decor->RepeatBox->setCurrentIndex(3);
  // The user puts the picture into the main root's folder "images".
  testenv::Desktop().modalAnswers.push_back([](QDialog& dialog) {
    auto& picker = static_cast<TAddFileForm&>(dialog);
    EXPECT_FALSE(picker.OpenChk->isEnabled());
    // While the finish runs, the project being built is the current one, which lets this function
    // add a folder to it.
    TProject& project = *Program().CurrentProject;
    TProjectRoot& main = *project.Roots[0];
    auto dir = std::make_unique<TDir>();
    dir->Name = "images";
    project.AddDir(std::move(dir), main);
    // The folder is needed on disk as well as in the project, since the picture is going to be
    // copied into it.
    EXPECT_TRUE(ForceDirectories(main.FullFolder + "\\images"));
    picker.show();
    picker.DirBox->addItem("images");
    picker.DirBox->setCurrentIndex(0);
    picker.NextBtnClick();
    return picker.result();
  });
  ASSERT_EQ(NextUntilDone(*wizard), -1);
  auto project = Load(wizard->WrittenFile());
  const TProjectRoot& main = *project->Roots[0];
  ASSERT_EQ(main.NumUnits(), 3);
  const TUnit& placed = *main.Units[1];
  EXPECT_EQ(placed.Folder, "images");
  EXPECT_EQ(testenv::Slurp(placed.FullPath), "GIF89a");
  // The id is the picture's index among the units: the style sheet has 0 and the picture 1.
  EXPECT_EQ(project->Decoration.IMGFileID, 1);
  // The stored decorations keep the placement's link.
  const std::string file = testenv::Slurp(wizard->WrittenFile());
  // The link is relative to the main root and uses a forward slash, unlike the path of the folder
  // it points into.
  EXPECT_NE(file.find("[ProjMainDecor]\r\nBGColor=#FFFFFF\r\nBGImage=images/back.gif\r\n"),
            std::string::npos);
  // Index 3 of the repeat box, chosen above, is what gives no-repeat here.
  EXPECT_NE(testenv::Slurp(main.Units[0]->FullPath)
                .find("background: #FFFFFF URL(\"images/back.gif\") no-repeat;"),
            std::string::npos);
}

// A finish that fails halfway has to throw away the project it began, since the next press builds
// it from the start. Leftovers would show in the counts at the end as extra roots or a second
// style sheet.
TEST_F(NewProjectTest, AFailedFinishLeavesNoProjectAndARetryBuildsOne) {
  auto wizard = Wizard("Retry");
  // Three presses stop on page 3, in time to put an obstacle in the way of the finish.
  ASSERT_EQ(NextUntilDone(*wizard, 3), 3);
  // A folder where the style sheet goes: the sheet cannot be written.
  ASSERT_TRUE(ForceDirectories("C:\\Retry\\MainRoot\\default.css"));
  wizard->NextBtnClick();
  EXPECT_NE(wizard->result(), QDialog::Accepted);
  EXPECT_EQ(wizard->PageIndex(), 3);
  EXPECT_EQ(Program().CurrentProject, nullptr);
  EXPECT_EQ(testenv::Desktop().shown.back().icon, desktop::Icon::Error);

  ASSERT_TRUE(RemoveDir("C:\\Retry\\MainRoot\\default.css"));
  wizard->NextBtnClick();
  ASSERT_EQ(wizard->result(), QDialog::Accepted);
  auto project = Load(wizard->WrittenFile());
  EXPECT_EQ(project->NumRoots(), 2);
  EXPECT_EQ(project->Roots[0]->NumUnits(), 2);  // one style sheet, one index page
  // The first attempt broke off at the style sheet, before the index page was asked for, so the
  // file wizard has run just once.
  EXPECT_EQ(fileWizardJobs.size(), 1u);
}

// Finish replaces an index page of the main root and a same-named file of the template folder
// only after a Yes to a question naming it; a No keeps the file and the wizard open.
TEST_F(NewProjectTest, UserSaidFinishReplacesNoFileUnasked) {
  const std::string head = testenv::FreshDir("chosen") + "head.txt";
  ASSERT_TRUE(WriteFileBytes(head, "<meta name=\"new\">"));
  struct Case {
    std::deque<int> answers;
    bool headReplaced, indexReplaced;
  };
  // The template file is asked about first and the index page second, and a No ends the finish at
  // once, so the number of answers is also the number of questions expected. With Yes and then No
  // the template file has already been replaced when the wizard stops, while the index page is
  // still the user's.
  for (const Case& c :
       {Case{{desktop::mrNo}, false, false}, Case{{desktop::mrYes, desktop::mrNo}, true, false},
        Case{{desktop::mrYes, desktop::mrYes}, true, true}}) {
    SCOPED_TRACE(testing::Message()
                 << "answers " << c.answers.size() << ", last " << c.answers.back());
    auto wizard = Wizard("Kept");
    const std::string index = "C:\\Kept\\MainRoot\\index.html";
    const std::string templHead = "C:\\Kept\\"_w + "Шаблон"_w + "\\head.txt";
    // Both files have to be made after the call of Wizard, which empties the project folder.
    ASSERT_TRUE(ForceDirectories("C:\\Kept\\MainRoot"));
    ASSERT_TRUE(ForceDirectories(ExtractFilePath(templHead)));
    ASSERT_TRUE(WriteFileBytes(index, "<p>my own index</p>"));
    ASSERT_TRUE(WriteFileBytes(templHead, "<meta name=\"mine\">"));
    wizard->HeadChk->setChecked(true);
    wizard->HeadEd->setText(wintext::ToQt(head));
    ASSERT_EQ(NextUntilDone(*wizard, 3), 3);
    // Forgets whatever was shown on the way to page 3, so that the count below covers the
    // questions of the finish alone.
    testenv::Desktop().Clear();
    testenv::Desktop().answers = c.answers;
    wizard->NextBtnClick();

    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), c.answers.size());
    EXPECT_NE(shown[0].text.find(files::ShownPathText(templHead)), std::string::npos);
    if (shown.size() > 1) {
      EXPECT_NE(shown[1].text.find(files::ShownPathText(index)), std::string::npos);
    }
    EXPECT_EQ(wizard->result() == QDialog::Accepted, c.indexReplaced);
    EXPECT_EQ(testenv::Slurp(templHead),
              c.headReplaced ? "<meta name=\"new\">" : "<meta name=\"mine\">");
    // The two sides are both truth values: the user's text must be gone exactly when the index
    // page was to be replaced.
    EXPECT_EQ(testenv::Slurp(index) == "<p>my own index</p>", !c.indexReplaced);
  }
}

// A style sheet typed as a path in the native form names its file: the sheet of that name is
// written into the main root, and a sheet that cannot be written is named with the cause.
TEST_F(NewProjectTest, UserSaidAStyleSheetTypedAsAPathIsNamedAndSaysWhyItFailed) {
  // Nothing exists at the typed place. Its last part, site.css, supplies the name, and the sheet
  // is written into the main root under that name.
  const std::string typed = files::ToNative(testenv::FreshDir("sheets") + "site.css");
  for (const bool blocked : {false, true}) {
    SCOPED_TRACE(blocked);
    auto wizard = Wizard("Sheet");
    const std::string target = "C:\\Sheet\\MainRoot\\site.css";
    if (blocked) {
      // With a folder of the sheet's name in its place the file cannot be created, and the wizard
      // has a definite cause to report.
      ASSERT_TRUE(ForceDirectories(target));  // a folder where the sheet goes
    }
    wizard->Decor->CSSFileEd->setText(QString::fromStdString(typed));
    testenv::Desktop().Clear();
    // The blocked round comes as far as page 3 and fails in the finish; the other one closes the
    // wizard.
    EXPECT_EQ(NextUntilDone(*wizard), blocked ? 3 : -1);
    if (blocked) {
      ASSERT_FALSE(testenv::Desktop().shown.empty());
      EXPECT_EQ(
          testenv::Desktop().shown.back().text,
          "Невозможно записать файл "_w + files::ShownPathText(target) + ": на этом месте папка"_w);
      continue;
    }
    EXPECT_NE(testenv::Slurp(target).find("BODY {"), std::string::npos);
    auto project = Load(wizard->WrittenFile());
    EXPECT_EQ(ExtractFileName(project->Decoration.StyleFile), "site.css");
    EXPECT_EQ(project->Roots[0]->Units.at(0)->Name, "site.css");
  }
}

// A frame page typed as a path to a file that is not there is made in the main root only after
// a Yes naming both, a file of the user's there is replaced only after a Yes naming it, and the
// frameset links the page made.
TEST_F(NewProjectTest, SaidRightAFramePageNamedElsewhereIsMadeOnlyAfterAsking) {
  // The first path is typed but never written, so the page counts as missing. The second is where
  // the wizard offers to make it instead, and a file of the user's already stands there.
  const std::string drafts = testenv::FreshDir("drafts") + "main.html";
  const std::string own = "C:\\FramePath\\MainRoot\\main.html";
  struct Case {
    std::deque<int> answers;
    bool made;
  };
  // The first answer is about making the page in the main root, the second about replacing the
  // file found there. A No to either must leave that file alone.
  for (const Case& c : {Case{{desktop::mrNo}, false}, Case{{desktop::mrYes, desktop::mrNo}, false},
                        Case{{desktop::mrYes, desktop::mrYes}, true}}) {
    SCOPED_TRACE(testing::Message()
                 << "answers " << c.answers.size() << ", last " << c.answers.back());
    auto wizard = Wizard("FramePath");
    ASSERT_TRUE(ForceDirectories(ExtractFilePath(own)));
    ASSERT_TRUE(WriteFileBytes(own, "<p>my own main</p>"));
    wizard->FramesRadio->setChecked(true);
    ASSERT_EQ(NextUntilDone(*wizard, 4), 4);
    wizard->UseFramesChk->setChecked(true);
    wizard->FrameRadioClick(0);
    wizard->Frames[0].FileEd->setText(files::ShownPath(drafts));
    fileWizardJobs.clear();
    testenv::Desktop().Clear();
    testenv::Desktop().answers = c.answers;
    wizard->NextBtnClick();

    const auto& shown = testenv::Desktop().shown;
    ASSERT_EQ(shown.size(), c.answers.size());
    EXPECT_EQ(shown[0].text, "Файл "_w + files::ShownPathText(drafts) + " не найден.\n"_w +
                                 "Сделать файл для фрейма "_w + files::ShownPathText(own) + "?");
    if (shown.size() > 1) {
      EXPECT_EQ(shown[1].text,
                "Перезаписать существующий файл "_w + files::ShownPathText(own) + "?");
    }
    EXPECT_EQ(wizard->result() == QDialog::Accepted, c.made);
    // Whatever the answers, nothing may be created at the typed place outside the project.
    EXPECT_FALSE(FileExists(drafts));
    if (!c.made) {
      EXPECT_EQ(wizard->PageIndex(), 4);
      // A refusal has to take effect before the file wizard is called, because the double writes
      // to the target path straight away.
      EXPECT_TRUE(fileWizardJobs.empty());
      EXPECT_EQ(testenv::Slurp(own), "<p>my own main</p>");
      continue;
    }
    ASSERT_EQ(fileWizardJobs.size(), 1u);
    // The path was typed in its shown form, so the expected one takes the same way through
    // ShownPath and TypedPath before it is compared.
    EXPECT_EQ(fileWizardJobs[0].TargetPath, files::TypedPath(files::ShownPath(own)));
    auto project = Load(wizard->WrittenFile());
    const TProjectRoot& main = *project->Roots[0];
    // The index page is the last unit, and it must link the page made in the main root by its bare
    // name, not by the path that was typed.
    const std::string index = testenv::Slurp(main.Units.back()->FullPath);
    EXPECT_NE(index.find("src=\"main.html\""), std::string::npos) << index;
  }
}

// A style sheet typed relative to the project folder is the site's own sheet: read-only, it is
// what the main root gets; the sheet it replaces there is named in the question. A typed sheet
// that is not there is replaced by a new one only after a Yes.
TEST_F(NewProjectTest, SaidRightTheSitesOwnStyleSheetIsUsedOrTheWizardAsks) {
  const std::string target = "C:\\OwnSheet\\MainRoot\\site.css";
  struct Case {
    const char* typed;
    bool readOnly;
    std::deque<int> answers;
    std::string question;  // the first one asked
    int stopsOn;           // -1: finished
    std::string sheet;     // the main root's site.css after
  };
  const std::string replace =
      "Перезаписать существующий файл "_w + files::ShownPathText(target) + "?";
  const std::string missing = "Файл "_w + files::ShownPathText("C:\\OwnSheet\\css\\site2.css") +
                              " не найден.\n"_w + "Записать новую таблицу стилей "_w +
                              files::ShownPathText("C:\\OwnSheet\\MainRoot\\site2.css") + "?";
  // The page a No stops on tells when its question comes. Replacing the sheet in the main root is
  // asked about during the finish, so the wizard stays on page 3; a typed sheet that does not
  // exist is asked about on leaving page 1.
  for (const Case& c :
       {Case{"css/site.css", true, {desktop::mrYes}, replace, -1, "p { color: red }"},
        Case{"css/site.css", true, {desktop::mrNo}, replace, 3, "old"},
        Case{"css/site2.css", false, {desktop::mrNo}, missing, 1, "old"}}) {
    SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.answers.front()));
    auto wizard = Wizard("OwnSheet");
    // The folder css lies directly in the project folder, which is what makes the typed
    // css/site.css lead to this file.
    ASSERT_TRUE(ForceDirectories("C:\\OwnSheet\\css"));
    ASSERT_TRUE(WriteFileBytes("C:\\OwnSheet\\css\\site.css", "p { color: red }"));
    ASSERT_TRUE(ForceDirectories(ExtractFilePath(target)));
    ASSERT_TRUE(WriteFileBytes(target, "old"));
    wizard->Decor->ApplyCSSChk->setChecked(true);
    wizard->Decor->ReadOnlyChk->setChecked(c.readOnly);
    wizard->Decor->CSSFileEd->setText(c.typed);
    testenv::Desktop().Clear();
    testenv::Desktop().answers = c.answers;
    EXPECT_EQ(NextUntilDone(*wizard), c.stopsOn);
    ASSERT_FALSE(testenv::Desktop().shown.empty());
    // The first entry is the question looked for, because the project folder exists by now and its
    // creation is not asked about.
    EXPECT_EQ(testenv::Desktop().shown[0].text, c.question);
    EXPECT_EQ(testenv::Slurp(target), c.sheet);
    // The typed sheet is a source to copy from and must come through unchanged, whatever the
    // answer.
    EXPECT_EQ(testenv::Slurp("C:\\OwnSheet\\css\\site.css"), "p { color: red }");
    if (c.stopsOn < 0) {
      auto project = Load(wizard->WrittenFile());
      EXPECT_EQ(project->Roots[0]->Units.at(0)->FullPath,
                files::TypedPath(files::ShownPath(target)));
    }
  }
}

// Cancelling after a failed finish must not leave a half-built project as the current one. An
// empty WrittenFile tells the caller that there is no project to open.
TEST_F(NewProjectTest, CancelAfterAFailureLeavesNothingOpen) {
  auto wizard = Wizard("Cancelled");
  ASSERT_EQ(NextUntilDone(*wizard, 3), 3);
  // A folder in the place of the style sheet makes the following finish fail.
  ASSERT_TRUE(ForceDirectories("C:\\Cancelled\\MainRoot\\default.css"));
  wizard->NextBtnClick();
  wizard->reject();
  EXPECT_EQ(Program().CurrentProject, nullptr);
  EXPECT_TRUE(wizard->WrittenFile().empty());
}

TEST_F(NewProjectTest, SamplePageShowsTheDecorationUntilTheWizardCloses) {
  auto wizard = Wizard("Sample");
  wizard->Decor->BoldChk->setChecked(true);
  wizard->Decor->PictureEd->setText("C:\\pics\\back.gif");
  wizard->WriteSamplePage();
  const std::string page = testenv::Slurp(SamplePagePath());
  // 44 is the length of the expected opening, as 18 is that of the closing further down; a change
  // to either text needs its number changed too.
  EXPECT_EQ(page.substr(0, 44), "<html>\r\n<style type=\"text/css\"><!--\nBODY {\r\n");
  EXPECT_NE(page.find("font-weight: bold;"), std::string::npos);
  EXPECT_NE(page.find("URL(\"file:///"), std::string::npos);
  EXPECT_NE(page.find("--></style>\n<body>\r\n<h1>Hello!</h1>"), std::string::npos);
  EXPECT_NE(page.find("<li>first item</li>"), std::string::npos);  // the shipped sample text
  EXPECT_EQ(page.substr(page.size() - 18), "</body>\r\n</html>\r\n");
  // Closing the wizard, here by cancelling, also removes the sample page it wrote.
  wizard->reject();
  EXPECT_FALSE(FileExists(SamplePagePath()));
}

// The project goes into the folder the browse button put in the box, though its disk name holds
// "\\": no folders are made of the name's parts.
TEST_F(NewProjectTest, OwnedOnlyAPickedFolderWithABackslashInItsNameTakesTheProject) {
  auto wizard = Wizard("Picked");
  const std::string native = files::ToNative("C:\\Picked");
  // The doubled backslash is one character within a single folder name, which is possible where
  // the slash alone separates folders.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(native + "/my\\site")));
  // The converted path is used as it comes, both for the boxes and for the expectations, so that
  // the backslash in the name stays distinct from a separator.
  const std::string folder = files::FromNative(native + "/my\\site");
  SetPathText(wizard->DirEd, folder);
  SetPathText(wizard->FilenameEd, folder + "\\project1.bpj");
  EXPECT_EQ(NextUntilDone(*wizard), -1);
  EXPECT_EQ(wizard->WrittenFile(), folder + "\\project1.bpj");
  EXPECT_TRUE(FileExists(folder + "\\project1.bpj"));
  // A folder called my would show that the name had been split at its backslash.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(native + "/my")));
}

}  // namespace
