/*
 * Turns the filled-in wizard into a project on disk. Finish drives it: it builds a project object,
 * makes that the program's current project, adds the roots and their folders, places the style
 * sheet, picture, inserted files and frame pages, then makes the index page or runs an import, and
 * saves the project file at the end. The steps share FProject and its Decoration, and later steps
 * read what earlier ones put there, so their order matters. A step that returns false or throws
 * ends the run, and the project object is dropped, though files already copied stay on disk. The
 * sample page writer at the end is separate from this chain.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/model/projecthelpers.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/syntaxopt.h"
#include "project/text/pageencoding.h"
#include "project/text/sampletext.h"
#include "project/text/textroutines.h"
#include "shellapi/htmlwizard.h"
#include "site/common/projectfiles.h"
#include "site/decor/decorpage.h"
#include "site/decor/projectpicker.h"
#include "site/dirimport/dirimportform.h"
#include "site/newproject/newprojform.h"
#include "site/newproject/wizardparts.h"

namespace {

constexpr const char* kTemplateRootAlias = "Шаблон";

// The default extension of file type 0, "html" when the table names none.
std::string PageExtension() {
  std::string ext = "html";
  // GetDefExt gets ext already holding "html", so without an AppOnwer the index page is still
  // named index.html.
  if (const TAppOnwer* owner = Program().AppOnwer) owner->FilesOpt.GetDefExt(0, ext);
  return ext;
}

// A new file of a root's top level, numbered after the root's files.
std::unique_ptr<TUnit> TopLevelUnit(const TProjectRoot& root, const std::string& name, int type,
                                    bool open) {
  // The unit is only filled in here; it joins the project when the caller passes it to AddUnit.
  // The index is the root's current file count, so a root with 3 files gives the new unit index 3.
  auto unit = std::make_unique<TUnit>();
  unit->Name = name;
  unit->RootIndex = root.RootID;
  unit->Index = root.NumUnits();
  unit->UnitType.TypeId = type;
  unit->Open = open;
  unit->FullPath = AppendBackslash(root.FullFolder) + name;
  unit->DateModified = Now();
  return unit;
}

// Returns false so that a step can show its message and fail in one statement.
bool InternalError(const std::string& text) {
  desktop::MessageDlg(text, desktop::Icon::Error, desktop::mbOK);
  return false;
}

// A file of the user's at target is replaced only after a Yes; the source itself is not another
// file.
bool MayReplace(const std::string& source, const std::string& target) {
  // The tests run from left to right: an absent target needs no question, a target that is the
  // source itself needs none either, and the rest is up to the user. Callers that generate the
  // content pass an empty source, so an existing target is then asked about.
  return !FileExists(target) || (!source.empty() && files::SameEntry(source, target)) ||
         ConfirmOverwrite(target);
}

}  // namespace

// Both accessors rely on the order in CreateRoots, which adds the main root first and the template
// root last. They need a project that already has its roots.
TProjectRoot& TNewProjForm::MainRoot() const { return *FProject->Roots.front(); }
TProjectRoot& TNewProjForm::TemplateRoot() const { return *FProject->Roots.back(); }

// Does nothing without a project. The tree is cleared and the current project pointer reset before
// the object is destroyed, so that neither goes on referring to freed memory; a current project
// other than this one is left alone.
void TNewProjForm::DiscardProject() {
  if (!FProject) return;
  if (Program().CurrentProject == FProject.get()) {
    if (IMainWindow* window = Program().MainWindow) window->ProjTree().Clear();
    Program().CurrentProject = nullptr;
  }
  FProject.reset();
}

void TNewProjForm::Finish(bool fromFramesPage) {
  // The project file is written last, after every copy: one that cannot be written stops
  // Finish before anything is made.
  if (!CheckProjectFile(ProjectFile())) return;
  // A retry after a failed Finish starts from nothing.
  DiscardProject();
  // The steps sit in one lambda so that each early return and each caught exception arrives at the
  // same cleanup below. CreateProject stays outside the try because it catches and reports its own
  // exceptions.
  const bool built = [&] {
    if (!CreateProject()) return false;
    try {
      FFinalOutput = true;
      // Runs before the roots exist because CreateRoots copies the project's decoration into each
      // root.
      StoreDecoration();
      if (!CreateRoots() || !AddStyleSheetFile()) return false;
      // Runs again because placing the background picture may have changed the text of the picture
      // box to a link, which the decoration has to take over.
      StoreDecoration();
      if (!StoreDescription() || !PrepareFrameFiles()) return false;
      // Finishing from the frames page skips the import even when its box is checked, so that the
      // index page gets made.
      const bool import = !fromFramesPage && ImportChk->isChecked();
      if (!(import ? ImportFolder() : MakeIndexPage())) return false;
      return WriteProjectFile();
    } catch (const std::exception& error) {
      // GenerateIndexPage returns nothing and reports a failed write by throwing; its message is
      // shown here.
      return InternalError(error.what());
    }
  }();
  FFinalOutput = false;
  if (!built) {
    DiscardProject();
    return;
  }
  // The name is copied out first, because DiscardProject destroys the project that holds it.
  FWrittenFile = FProject->FileName;
  DiscardProject();
  accept();
}

bool TNewProjForm::CreateProject() {
  try {
    const TCurrentUser* user = Program().CurrentUser;
    // The alias stands in only when both names are empty. With one name filled in, the joined text
    // keeps the space between them.
    const std::string author = user ? (user->First_Name.empty() && user->Last_Name.empty()
                                           ? user->Alias
                                           : user->First_Name + " " + user->Last_Name)
                                    : std::string();
    FProject = std::make_unique<TProject>(Text(ProjNameEd), author, ProjectFile(), Text(WWWEd),
                                          StorePathChk->isChecked());
    FProject->SetRootDir(PathText(DirEd));
    FProject->FTP.Assign(FFtpInfo);
    // Set from here on, so that code reached through Program() during the later steps finds the
    // new project; DiscardProject takes it back.
    Program().CurrentProject = FProject.get();
    return true;
  } catch (const std::exception&) {
    DiscardProject();
    return InternalError("Внутренняя ошибка при попытке создания проекта"_w);
  }
}

void TNewProjForm::StoreDecoration() {
  TDecoration& d = FProject->Decoration;
  const TDecorValues v = Decor->Values();
  StoreDecorValues(v, d);
  d.Description = Text(DescrEd);
  d.Keywords = Text(KeywordsEd);
  d.UseCSS = v.UseCss;
  d.DefBold = v.Bold ? 1 : 0;
  // The decoration gets the bare file name, as StoreDescription copies the file into the template
  // root: C:\parts\head.txt is stored as head.txt.
  if (HeadChk->isChecked()) d.HeadIns = ExtractFileName(PathText(HeadEd));
  if (BodyChk->isChecked()) d.BodyIns = ExtractFileName(PathText(BodyEd));
  // StoreInto writes 0 for an unchecked box, so the value held before the call is kept and put
  // back in that case.
  const int addCharset = d.AddCharset;
  Charset.StoreInto(d);
  if (!Charset.AddCharsetChk->isChecked()) d.AddCharset = addCharset;
  if (!v.ApplyCss) return;
  const std::string source = StyleSheetSource();
  d.StyleFile = ExtractFileName(source);
  // The first call comes before there is a root, so nothing is copied then. On the second call the
  // sheet has normally been placed by WriteStyleSheetFile, and the false argument leaves an
  // existing target as it is. A source without a backslash is a bare name and is not copied.
  if (FProject->NumRoots() > 0 && source.find('\\') != std::string::npos && FileExists(source))
    CopyIntoRoot(source, AppendBackslash(MainRoot().FullFolder) + d.StyleFile, false);
}

bool TNewProjForm::CreateRoots() {
  // Extra roots take their fullPath flag from the domain choice, so one of the two radio buttons
  // must be set before any of them is made.
  const bool anyExtra = std::any_of(ExtraRootChks.begin(), ExtraRootChks.end(),
                                    [](const QCheckBox* box) { return box->isChecked(); });
  if (anyExtra && !SingleDomainRadio->isChecked() && !MultiDomainRadio->isChecked())
    return InternalError("Сначала определите информацию о домене"_w);
  const auto add = [&](const std::string& alias, int type, const std::string& url, bool fullPath,
                       bool uploaded) {
    try {
      auto root = std::make_unique<TProjectRoot>();
      root->RootAlias = alias;
      root->RootType = type;
      root->Uploaded = uploaded;
      root->RootURL = url;
      root->FullPath = fullPath;
      root->RootDir = alias;
      root->Decoration = FProject->Decoration;
      // The first root keeps the file ids of the project's decoration. Later roots get -1 for
      // both, since those ids are indexes of files in the main root.
      if (FProject->NumRoots() > 0) root->Decoration.CSSFileID = root->Decoration.IMGFileID = -1;
      // A root with fullPath set does not receive the project's FTP settings.
      if (!fullPath) root->FTP.Assign(FProject->FTP);
      // The folder is made after AddRoot, through the pointer it returns, because root has been
      // moved from and the path is read from the added object.
      TProjectRoot* added = FProject->AddRoot(std::move(root), true);
      if (!ForceDirectories(added->FullFolder)) throw std::runtime_error("folder");
      return true;
    } catch (const std::exception&) {
      return InternalError("Внутренняя ошибка при попытке создания корня "_w + "\"" + alias + "\"");
    }
  };
  // A combo box with nothing selected gives -1, which max turns into the first root type.
  if (!add(Text(MainRootEd), kRootTypes[std::max(RootTypeBox->currentIndex(), 0)],
           FProject->ProjUrl, false, true))
    return false;
  // Box 0 makes a root of type 1, box 1 of type 2 and box 2 of type 3. Unchecked boxes are passed
  // over without shifting the types of the others.
  for (int i = 0; i < 3; ++i)
    if (ExtraRootChks[i]->isChecked() &&
        !add(Text(ExtraRootNameEds[i]),
             i == 0   ? 1
             : i == 1 ? 2
                      : 3,
             Text(ExtraRootHostEds[i]), SingleDomainRadio->isChecked(), true))
      return false;
  // Must stay the last root added, since TemplateRoot() takes the back of the list, also for the
  // id stored next.
  if (!add(std::string(kTemplateRootAlias), 4, "", true, false)) return false;
  FProject->TemplateRootId = TemplateRoot().RootID;
  return true;
}

bool TNewProjForm::AddStyleSheetFile() {
  const TDecorValues v = Decor->Values();
  if (!v.ApplyCss) {
    // Without a style sheet the picture is placed with no source file.
    if (!v.Picture.empty()) PlaceBackgroundPicture(nullptr);
    return true;
  }
  TProjectRoot& main = MainRoot();
  const TUnit* sheet = nullptr;
  try {
    // The sheet joins the project before the picture is placed, because PlacePicture takes it as
    // the source of the link.
    sheet = FProject->AddUnit(TopLevelUnit(main, FProject->Decoration.StyleFile, 1, false), main);
  } catch (const EProjectLimit& limit) {
    return InternalError(limit.what());
  }
  // Comes before the sheet is written, so that the picture box already holds the link when the
  // style text is built.
  if (!v.Picture.empty()) PlaceBackgroundPicture(sheet);
  if (!WriteStyleSheetFile()) return false;
  FProject->Decoration.CSSFileID = sheet->Index;
  return true;
}

void TNewProjForm::PlaceBackgroundPicture(const TUnit* source) {
  const TDecorValues v = Decor->Values();
  // A read-only sheet is copied unchanged, so no picture is placed for it.
  if (v.ApplyCss && v.ReadOnly) return;
  TUnit* placed = nullptr;
  const std::string link = PlacePicture(*FProject, MainRoot(), source, v.Picture, &placed);
  // Without a placed unit there is no index to record, and the picture box keeps its text.
  if (!placed) return;
  Decor->PictureEd->setText(wintext::ToQt(link));
  FProject->Decoration.IMGFileID = placed->Index;
}

bool TNewProjForm::WriteStyleSheetFile() {
  const TDecorValues v = Decor->Values();
  const std::string source = StyleSheetSource();
  const std::string target =
      AppendBackslash(MainRoot().FullFolder) + FProject->Decoration.StyleFile;
  // A read-only sheet is copied byte for byte instead of being built from the controls. If its
  // source does not exist, control falls through to the code below.
  if (v.ReadOnly && FileExists(source)) {
    if (files::SameEntry(source, target)) return true;  // the main root's own sheet
    return MayReplace("", target) && CopyIntoRoot(source, target, true);
  }
  if (source.empty()) return true;
  if (!MayReplace("", target)) return false;
  if (WriteFileBytes(target, BuildDecorationStyle() + "\n")) return true;
  return InternalError(CannotWriteText(target, files::LastWriteError()));
}

bool TNewProjForm::StoreDescription() {
  TDecoration& d = FProject->Decoration;
  if (KeywordsChk->isChecked()) d.Keywords = Text(KeywordsEd);
  if (DescrChk->isChecked()) d.Description = Text(DescrEd);
  TProjectRoot& templ = TemplateRoot();
  // Head and body inserts go through the same steps; field points into the decoration, so the
  // assignment in the loop updates HeadIns or BodyIns directly.
  for (auto [box, edit, field] :
       {std::tuple{HeadChk, HeadEd, &d.HeadIns}, std::tuple{BodyChk, BodyEd, &d.BodyIns}}) {
    if (!box->isChecked()) continue;
    const std::string source = PathText(edit);
    *field = ExtractFileName(source);
    auto unit = TopLevelUnit(templ, *field, 0, false);
    // The copy comes before AddUnit, so a declined or failed copy leaves no unit behind for that
    // file. The source is passed to MayReplace because the user may have picked a file that
    // already lies in the template root.
    if (!MayReplace(source, unit->FullPath) || !CopyIntoRoot(source, unit->FullPath, true))
      return false;
    try {
      FProject->AddUnit(std::move(unit), templ);
    } catch (const EProjectLimit& limit) {
      return InternalError(limit.what());
    }
  }
  Charset.StoreInto(d);
  // The main root's copy dates from CreateRoots, before the style sheet and picture had indexes,
  // so it is refreshed with the finished decoration. The other roots keep their -1 ids.
  MainRoot().Decoration = d;
  return true;
}

bool TNewProjForm::PrepareFrameFiles() {
  if (!UseFramesChk->isChecked()) return true;
  std::vector<std::pair<QLineEdit*, QLineEdit*>> shown;  // name, file
  // Tab visibility decides which frames count; text left in the boxes of hidden tabs is ignored.
  for (int n = 0; n < 4; ++n)
    if (FrameTabs->isTabVisible(n)) shown.emplace_back(Frames[n].NameEd, Frames[n].FileEd);
  if (FrameTabs->isTabVisible(4)) shown.emplace_back(HiddenNameEd, HiddenFileEd);
  TProjectRoot& main = MainRoot();
  const std::string folder = AppendBackslash(main.FullFolder);
  for (const auto& [nameEd, fileEd] : shown) {
    // The name is recorded before the file is looked at, so a frame without a file still counts. A
    // non-empty FrameList is what makes MakeIndexPage write a frameset.
    FProject->FrameList.push_back(Text(nameEd));
    // The box holds the page's SRC as typed, read from the index page in the main root; a path
    // in it is the native form.
    const std::string path = StripDoubleQuotes(files::TypedPath(fileEd->text()));
    if (path.empty()) continue;
    const std::string named = IsFullPath(path) ? path : folder + path;
    if (FileExists(named)) {
      // An existing page is taken into the project once; a page the main root already lists is not
      // picked again.
      if (!main.HasUnitPath(named)) PickIntoProject(*FProject, main, named, 0);
      continue;
    }
    // A page named in another folder is made in the main root only after a Yes, and the
    // frameset then links it there.
    const std::string target = folder + ExtractFileName(path);
    if (named == target) {
      desktop::MessageDlg("Сейчас мы сделаем файл для фрейма - "_w + ExtractFileName(path),
                          desktop::Icon::Information, desktop::mbOK);
    } else if (desktop::MessageDlg(
                   "Файл "_w + files::ShownPathText(named) + " не найден."_w + "\n" +
                       "Сделать файл для фрейма "_w + files::ShownPathText(target) + "?",
                   desktop::Icon::Warning, desktop::mbYes | desktop::mbNo) != desktop::mrYes) {
      return false;
    }
    if (!MayReplace("", target)) return false;
    // FramesetValues reads this box later, so it must hold the name the page is really made under.
    fileEd->setText(wintext::ToQt(ExtractFileName(path)));
    if (HtmlWizardLauncher())
      HtmlWizardLauncher()({true, true, &main, nullptr, "", target, FProject->Alias, true});
  }
  return true;
}

bool TNewProjForm::ImportFolder() {
  TDirImportForm import;
  import.FSourcePath = FProject->RootDir;
  import.FRoot = &MainRoot();
  import.FDir = nullptr;
  import.DepthSpn->setValue(2);
  // Nothing is read back from the dialog, so Finish goes on to write the project file however it
  // is closed.
  desktop::Get().RunModal(import);
  return true;
}

bool TNewProjForm::MakeIndexPage() {
  const std::string target = AppendBackslash(MainRoot().FullFolder) + "index." + PageExtension();
  // Filled by PrepareFrameFiles, which therefore has to run first.
  if (!FProject->FrameList.empty()) {
    if (!MayReplace("", target)) return false;
    GenerateIndexPage();
    return true;
  }
  // With no wizard registered the project is finished without an index page.
  if (!HtmlWizardLauncher()) return true;
  if (!MayReplace("", target)) return false;
  const bool show = FileWizRadio->isChecked();
  // The form gets out of the way while the page wizard is on screen; the same flag goes to the
  // launcher.
  if (show) hide();
  HtmlWizardLauncher()({true, true, &MainRoot(), nullptr, "", target, FProject->Alias, show});
  return true;
}

void TNewProjForm::GenerateIndexPage() {
  TFramesetValues values = FramesetValues();
  const TCurrentUser* user = Program().CurrentUser;
  if (user) values.Author = PageAuthor(user->First_Name, user->Last_Name, user->Alias);
  values.Title = FProject->Alias;
  values.Keywords = FProject->Decoration.Keywords;
  values.Description = FProject->Decoration.Description;
  const TSyntaxOpt& options = CurrentSyntaxOpt();
  values.DoctypeStr = options.DoctypeStr;
  values.UseXhtml = options.UseXHTML;
  std::string noFrames, bytes;
  // An unreadable file leaves the text empty, and the page is built without it.
  if (ReadFileBytes(files::ProgramDir() + "template4\\noframes.txt", bytes))
    noFrames = TextOfAnyFile(bytes);
  // Strips trailing line ends of either kind, so "text\r\n\r\n" becomes "text".
  while (!noFrames.empty() && (noFrames.back() == '\n' || noFrames.back() == '\r'))
    noFrames.pop_back();
  values.NoFrames = noFrames;
  TProjectRoot& main = MainRoot();
  auto unit = TopLevelUnit(main, "index." + PageExtension(), 0, true);
  unit->Upload = main.Uploaded;
  // Written before AddUnit, so a page that could not be written is not listed in the project, and
  // while unit still owns the path.
  if (!WriteFileBytes(unit->FullPath, BuildFramesetPage(values)))
    throw std::runtime_error(CannotWriteText(unit->FullPath, files::LastWriteError()));
  FProject->AddUnit(std::move(unit), main);
}

bool TNewProjForm::WriteProjectFile() {
  const std::string& file = FProject->FileName;
  // Clears the remembered error, so that one left by an earlier write is not reported for this
  // save.
  files::NoteWriteError(0);
  // Written whole at once: a file of the header alone would become the first backup copy.
  if (FProject->SaveProjectFile(file)) return true;
  return InternalError(CannotWriteText(file, files::LastWriteError()));
}

void TNewProjForm::WriteSamplePage() {
  const TDecorValues v = Decor->Values();
  std::string page = "<html>\r\n";
  // The same style text goes to two places: inside a style element when CSS is used, otherwise
  // straight after "<body" as part of that tag.
  if (v.UseCss)
    page += "<style type=\"text/css\"><!--\n" + BuildDecorationStyle() + "--></style>\n<body>\r\n";
  else
    page += "<body" + BuildDecorationStyle() + ">\r\n";
  page += "<h1>Hello!</h1>This is a Quorvane Loomery sample output.\r\n";
  page += "<p><a href=\"foo\">Unvisited link</a></p>\r\n";
  page += "<p><a href=\"https://www.w3.org/\">Click here for make tihs link visited!</a></p>\r\n";
  std::string sample;
  ReadSampleText(sample);
  page += sample + "\r\n</body>\r\n</html>\r\n";
  if (!WriteFileBytes(SamplePagePath(), page))
    desktop::MessageDlg("Невозможно записать файл "_w + files::ShownPathText(SamplePagePath()),
                        desktop::Icon::Error, desktop::mbOK);
}
