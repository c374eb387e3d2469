#pragma once
// The "New project" wizard: project folder and file, default decoration, description and
// charset, the next step and an optional frameset. Finish builds the project with its roots,
// style sheet, insert files and index page, writes the project file and leaves it to the caller
// to open; a failing step discards the partial project and keeps the wizard open.
#include <QDialog>
#include <array>
#include <memory>
#include <string>

#include "project/model/projectmodel.h"
#include "site/newproject/frameset.h"
#include "site/newproject/wizardparts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TDecorPage;

// The controls of one frame tab.
struct TFrameTab {
  QWidget* Tab = nullptr;
  QLineEdit* NameEd = nullptr;
  QLineEdit* FileEd = nullptr;
  QLabel* SizeLbl = nullptr;
  QLineEdit* SizeEd = nullptr;
  QCheckBox* FixedChk = nullptr;
  QComboBox* ScrollBox = nullptr;
};

class TNewProjForm : public QDialog {
  Q_OBJECT
 public:
  explicit TNewProjForm(QWidget* parent = nullptr);
  ~TNewProjForm() override;

  void NextBtnClick();
  void BackBtnClick();
  int PageIndex() const;
  // Chooses a frame layout (0 to 7) as the radio row does.
  void FrameRadioClick(int layout);
  void UseFramesClick();
  // The decoration's style text from the controls.
  std::string BuildDecorationStyle() const;
  void WriteSamplePage();
  void GenerateIndexPage();
  // The project file written by Finish; empty until then.
  const std::string& WrittenFile() const { return FWrittenFile; }

  TFTPInfo FFtpInfo;  // the default FTP settings being edited

  QStackedWidget* Notebook;
  TWizardButtons Buttons{*this};
  QPushButton* PreviewBtn;
  // "First"
  QLineEdit* DirEd;
  QLineEdit* FilenameEd;
  QLineEdit* ProjNameEd;
  QLineEdit* WWWEd;
  QPushButton* FtpBtn;
  QCheckBox* ImportChk;
  QCheckBox* StorePathChk;
  // "Decor"
  TDecorPage* Decor;
  // "Description"
  QCheckBox* KeywordsChk;
  QLineEdit* KeywordsEd;
  QCheckBox* DescrChk;
  QLineEdit* DescrEd;
  QCheckBox* HeadChk;
  QLineEdit* HeadEd;
  QCheckBox* BodyChk;
  QLineEdit* BodyEd;
  TCharsetControls Charset{"on publishing via &FTP"};
  // "ToDo"
  QRadioButton* LoadRadio;
  QRadioButton* FileWizRadio;
  QRadioButton* FramesRadio;
  // "Frames"
  QCheckBox* UseFramesChk;
  QCheckBox* HiddenFrameChk;
  std::array<QRadioButton*, 8> LayoutRadios{};
  std::array<QLabel*, 8> Thumbnails{};
  QTabWidget* FrameTabs;
  std::array<TFrameTab, 4> Frames;
  QWidget* HiddenTab;
  QLineEdit* HiddenNameEd;
  QLineEdit* HiddenFileEd;
  QWidget* NoFramesTab;
  QLineEdit* NoFramesEd;
  // "Roots" (never shown)
  QLineEdit* MainRootEd;
  QComboBox* RootTypeBox;
  QRadioButton* SingleDomainRadio;
  QRadioButton* MultiDomainRadio;
  std::array<QCheckBox*, 3> ExtraRootChks{};  // CGI, FTP, Images
  std::array<QLineEdit*, 3> ExtraRootNameEds{};
  std::array<QLineEdit*, 3> ExtraRootHostEds{};

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildFirstPage();
  QWidget* BuildDecorPage();
  QWidget* BuildDescriptionPage();
  QWidget* BuildToDoPage();
  QWidget* BuildFramesPage();
  QWidget* BuildRootsPage();
  QWidget* BuildFrameTab(int n);
  void GoToPage(int index);
  void UpdateTitle();
  // "&Далее >" when frames come next, else "&Готово".
  void UpdateNextCaption();
  void DrawThumbnails();
  int Layout() const;
  void PreviewBtnClick();
  void FtpBtnClick();
  void DirBtnClick();
  void BrowseInto(QLineEdit* edit, const std::string& folder);

  // The project file goes where the user put it, a bare name into the project folder; missing
  // folders are made after asking.
  bool CheckFolderAndFile();
  // Asks before making a missing folder; false when it is not there after.
  bool MakeFolder(const std::string& folder);
  // The file box follows a typed project folder until the user names the file.
  void DirEdEdited();
  // The project file box's path.
  std::string ProjectFile() const;
  // The style-sheet box's file: a bare name as typed, a path ("/" or "\\" between folders) in
  // full, one typed relative read from the project folder.
  std::string StyleSheetSource() const;
  // Where the sheet goes: the main root's folder and the sheet's name.
  std::string StyleSheetTarget() const;
  // False, after a message, when the project file cannot be written.
  bool CheckProjectFile(const std::string& file) const;
  bool CheckDecoration();
  bool CheckDescription();
  bool CheckFrames();

  void Finish(bool fromFramesPage);
  bool CreateProject();
  void StoreDecoration();
  bool CreateRoots();
  bool AddStyleSheetFile();
  bool WriteStyleSheetFile();
  void PlaceBackgroundPicture(const TUnit* source);
  bool StoreDescription();
  bool PrepareFrameFiles();
  bool ImportFolder();
  bool MakeIndexPage();
  bool WriteProjectFile();
  // Drops the project the wizard built, as Cancel does.
  void DiscardProject();
  TFramesetValues FramesetValues() const;
  TProjectRoot& MainRoot() const;
  TProjectRoot& TemplateRoot() const;

  std::unique_ptr<TProject> FProject;
  bool FFinalOutput = false;
  bool FFileNamed = false;  // the user typed or chose the project file
  std::string FWrittenFile;
};

// Runs the wizard modally; on Finish the main window opens the written project. The modal result.
int RunNewProjForm();
