// Editor pages: creating, loading, saving, backing up and closing them, and the status bar.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <cerrno>

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/guard.h"
#include "shell/mainform.h"
#include "shell/messages.h"
#include "shell/pages/pagehighlighters.h"
#include "shell/pictures.h"
#include "shell/projtree.h"
#include "shellapi/pagedocument.h"

namespace {

// Keeps the editor pages of the main window: tabs of EditPages_ that hold a TMyEdit, whose
// document carries the file name, file time and backup. NewEditorPage builds and wires a page,
// OpenFilePage fills it, SaveEditor writes it, and ClosePage settles unsaved text before the
// delete. A project page is tied to its unit by FRootIndex and FUnitIndex, both -1 for a file
// opened on its own. The view options come from FCurrentUser, so a user profile must be loaded
// before the first page is made.
constexpr int kMaxPages = 100;

void ShowError(const std::string& text) {
  desktop::MessageDlg(text, desktop::Icon::Error, desktop::mbOK);
}

// The language of a file type id: ids 0 to 9 are languages, anything else plain text.
int LanguageOfType(int typeId) { return typeId >= 0 && typeId <= 9 ? typeId : -1; }

// Keys and mouse of a page run guarded: an escaping exception is reported and the page kept.
class TPageEdit : public TMyEdit {
 public:
  using TMyEdit::TMyEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    RunGuarded([&] { TMyEdit::keyPressEvent(event); });
  }
  void mousePressEvent(QMouseEvent* event) override {
    RunGuarded([&] { TMyEdit::mousePressEvent(event); });
  }
};

}  // namespace

// Returns a snapshot, so a caller may switch or close pages while walking it; a pointer in it
// still dies with its page, which is why AppEventsActivate wraps them in QPointer.
std::vector<TMyEdit*> TMainForm::Pages() const {
  std::vector<TMyEdit*> pages;
  for (int i = 0; i < EditPages_->count(); ++i) pages.push_back(PageEditor(i));
  return pages;
}

int TMainForm::PageCount() const { return EditPages_->count(); }

TMyEdit* TMainForm::PageEditor(int index) const {
  return dynamic_cast<TMyEdit*>(EditPages_->widget(index));
}

IEditorPage* TMainForm::EditorAt(int index) const { return PageEditor(index); }

TMyEdit* TMainForm::ActiveEditor() const {
  return dynamic_cast<TMyEdit*>(EditPages_->currentWidget());
}

TMyEdit* TMainForm::EditorOfUnit(const TUnit& unit) const {
  // GetUnit takes a root index and a unit index together, so both must match; the unit index alone
  // could pick a page of another root.
  for (TMyEdit* page : Pages())
    if (page->FUnitIndex == unit.Index && page->FRootIndex == unit.RootIndex) return page;
  return nullptr;
}

int TMainForm::FindPageByFileName(const std::string& fileName) const {
  for (int i = 0; i < PageCount(); ++i)
    if (wintext::SameText(PageEditor(i)->FileName(), fileName)) return i;
  return -1;
}

bool TMainForm::GetSelectedText(std::string& text) const {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return false;
  text = editor->GetSelText();
  return true;
}

void TMainForm::SetActivePage(TMyEdit* editor) {
  ParentPages_->setCurrentIndex(0);
  EditPages_->setCurrentWidget(editor);
}

TMyEdit* TMainForm::NewEditorPage() {
  // With 99 pages open one more is made; with 100 the call shows the message and returns null,
  // which callers must check.
  if (PageCount() >= kMaxPages) {
    ShowError("Невозможно создать более "_w + std::to_string(kMaxPages) + " " + "страниц"_w + ".");
    return nullptr;
  }
  ParentPages_->setCurrentIndex(0);
  auto* editor = new TPageEdit;
  const TEditorOpt& options = FCurrentUser->EditorOpt;
  editor->Gutter().SetWidth(16);
  editor->SetRightEdge(options.RightEdge);
  editor->SetMaxUndo(100);
  QFont font(wintext::ToQt(options.FontName), options.FontSize);
  font.setStyleHint(QFont::Monospace);
  font.setBold(options.DefaultAttr.Bold);
  font.setItalic(options.DefaultAttr.Italic);
  editor->SetFont(font);
  editor->SetFontColor(options.DefaultAttr.Foreground);
  editor->SetColor(options.DefaultAttr.Background);
  // The control's own options are kept and extended. ApplyEditorView later reads this set back and
  // changes just the special characters flag, so it has to run after SetOptions.
  TCodeEditorOptions editorOptions = editor->Options() | eoAltSetsColumnMode | eoDropFiles;
  if (options.Tab2Spases)
    editorOptions |= eoTabsToSpaces;
  else
    editorOptions &= ~eoTabsToSpaces;
  editor->SetOptions(editorOptions);
  editor->SetWantTabs(options.TabStop);
  editor->SetTabWidth(4);
  editor->Document().SetFileTime(Now());
  WireEditor(editor);
  ApplyEditorView(editor);
  EditPages_->addTab(editor, wintext::ToQt("<без имени>"_w));
  // The editor's menu on a right click, once the editor is on the form.
  LinkPopupMenu(editor, EditPopup());
  EditPages_->setCurrentWidget(editor);
  editor->SetFocus();
  UpdateStatus(editor);
  return editor;
}

// The handlers are stored in the editor they capture, so the raw pointer stays valid for them; the
// form must outlive its pages.
void TMainForm::WireEditor(TMyEdit* editor) {
  editor->OnKeyDown = [this, editor](TCustomCodeEdit*, TKeyCode& key, TShiftState) {
    int k = key;
    EditOnKeyDown(editor, k);
    key = static_cast<TKeyCode>(k);
  };
  editor->OnKeyPress = [this, editor](TCustomCodeEdit*, char& key) { EditOnKeyPress(editor, key); };
  // AppEventsActivate compares this stamp with the time of the file on disk, so an edit outdates
  // earlier changes of that file.
  editor->OnChange = [editor](TCustomCodeEdit*) { editor->Document().SetFileTime(Now()); };
  // The control keeps its text when a handler fails and reports the failure here.
  editor->OnError = [](TCustomCodeEdit*, const std::string& message) {
    ReportEscapedError(message);
  };
  editor->OnStatusChange = [this, editor](TCustomCodeEdit*, TCodeStatusChanges) {
    UpdateStatus(editor);
  };
  editor->OnReplaceText = [this, editor](TCustomCodeEdit*, const std::string& search,
                                         const std::string&, int, int, TCodeReplaceAction& action) {
    EditReplaceText(*editor, search, action);
  };
  editor->OnDropFiles = [this](TCustomCodeEdit*, int, int, const std::vector<std::string>& names) {
    for (const std::string& name : names) OpenDocument(name);
  };
  WireEditorViews(editor);
}

void TMainForm::SetEditorLanguage(TMyEdit* editor, int index) {
  editor->FLangIndex = index;
  editor->SetHighlighter(FHighlighters->ForLanguage(index, FCurrentUser->EditorOpt.AdvHL));
}

// Gutter, line numbers and hidden characters by the user's options.
void TMainForm::ApplyEditorView(TMyEdit* editor) {
  const TEditorOpt& options = FCurrentUser->EditorOpt;
  // Line numbers are drawn in the gutter, so asking for them shows it even when ShowGutter is off.
  editor->Gutter().SetVisible(options.ShowGutter || options.ShowGutterNum);
  if (options.ShowGutterNum) editor->Gutter().SetLeftOffset(2);
  editor->Gutter().SetShowLineNumbers(options.ShowGutterNum);
  TCodeEditorOptions editorOptions = editor->Options();
  if (options.ShowNonPrint)
    editorOptions |= eoShowSpecialChars;
  else
    editorOptions &= ~eoShowSpecialChars;
  editor->SetOptions(editorOptions);
}

void TMainForm::OpenDocument(const std::string& fileName) {
  if (!FileExists(fileName)) {
    ShowError("Файл не найден"_w);
    return;
  }
  ParentPages_->setCurrentIndex(0);
  std::string instead;  // the backup copy the user chose in place of a damaged project file
  // The extension is lowered first, so SITE.BPJ also counts as a project; other files get a page
  // outside the project.
  if (wintext::LowerCase(ExtractFileExt(fileName)) != ".bpj") {
    if (FindPageByFileName(fileName) >= 0) {
      desktop::ShowMessage("Файл с указанным именем уже загружен."_w);
      return;
    }
    OpenFilePage(fileName, -1, -1);  // says why when it fails
  } else {
    if (!CloseProjectForAnother()) return;
    // FProject owns the project and Program() borrows the raw pointer, so the two are set together
    // before loading starts.
    FProject = std::make_unique<TProject>("", "", "", "", true);
    Program().CurrentProject = FProject.get();
    ProjTree_->BeginBatch();
    const bool loaded = FProject->LoadProjectFile(fileName);
    ProjTree_->EndBatch();
    // Copied before CloseProjectTree, which destroys FProject and the string with it.
    instead = FProject->OpenInstead;
    if (loaded)
      ShowProjectSheet(true);
    else
      CloseProjectTree();
  }
  FSysUser->AddRecentFile(fileName);
  if (!instead.empty())
    OpenDocument(instead);
  else
    AfterProjectChange();
}

void TMainForm::AfterProjectChange() {
  if (!Program().CurrentProject) SetNavWidth(2);
  UpdateMenuStates();
}

// Takes -1 for both indexes when the file is opened outside a project. The page is created first
// and deleted again if loading fails, so false leaves no empty tab behind.
bool TMainForm::OpenFilePage(const std::string& fileName, int unitIndex, int rootIndex) {
  TMyEdit* editor = NewEditorPage();
  if (!editor) {
    ShowError("Ошибка при создании новой страницы!(2)"_w);
    return false;
  }
  if (!LoadEditorFile(editor, fileName)) {
    delete editor;
    return false;
  }
  // The backup holds the file as loaded, before a save can change it; ClosePage puts it back after
  // a No.
  editor->Document().MakeBackup();
  editor->FUnitIndex = unitIndex;
  editor->FRootIndex = rootIndex;
  // Outside a project the extension decides the language; a project page uses its unit's type, and
  // a unit that is not found gives plain text.
  if (unitIndex < 0 || rootIndex < 0) {
    SetEditorLanguage(
        editor,
        LanguageOfType(FAppOnwer->FilesOpt.GetExtId(wintext::LowerCase(ExtractFileExt(fileName)))));
  } else if (TProject* project = Program().CurrentProject) {
    const TUnit* unit = project->GetUnit(rootIndex, unitIndex);
    SetEditorLanguage(editor, unit ? LanguageOfType(unit->UnitType.TypeId) : -1);
  }
  EditPages_->setTabText(EditPages_->indexOf(editor), wintext::ToQt(ExtractFileName(fileName)));
  EditPagesChange();
  FSysUser->AddRecentFile(fileName);
  UpdateMenuStates();
  return true;
}

// Also reloads an open page for AppEventsActivate. Bytes that break UTF-8 bring a warning but
// still return true, so true does not promise an editable page.
bool TMainForm::LoadEditorFile(TMyEdit* editor, const std::string& fileName) {
  if (!editor->Document().Load(fileName, FCurrentUser->EditorOpt.WrapOnLoad)) {
    ShowError(LoadErrorText(fileName));
    return false;
  }
  if (editor->Document().Malformed())
    desktop::MessageDlg("Файл "_w + files::ShownPathText(fileName) +
                            " объявлен в кодировке UTF-8, но содержит недопустимые в ней байты "
                            "(они показаны как <DCxx>)."_w +
                            "\n" + "Страница открыта только для чтения."_w,
                        desktop::Icon::Warning, desktop::mbOK);
  return true;
}

// Writes a page to its file; with asTemp the page keeps its modified state, as the write serves a
// preview. An untitled page goes to Save As, or with asTemp to a random temporary name. A null
// editor or a failed write returns false.
bool TMainForm::SaveEditor(TMyEdit* editor, bool asTemp) {
  if (!editor) return false;
  TPageDocument& document = editor->Document();
  std::string target = document.FileName();
  bool written = false;
  if (target.empty()) {
    if (!asTemp) {
      SetActivePage(editor);  // Save As names the active page
      return SaveEditorAs();
    }
    std::string ext;
    // A plain text page has index -1 and asks for the extension of type 10, the first id past the
    // languages.
    FAppOnwer->FilesOpt.GetDefExt(editor->FLangIndex >= 0 ? editor->FLangIndex : 10, ext);
    std::string name;
    // The alphabet is ten digits and the letters a to v, 32 characters for indexes 0 to 31; eight
    // draws give 32^8, about 1.1 trillion names.
    for (int i = 0; i < 8; ++i) name += "0123456789abcdefghijklmnopqrstuv"[desktop::Random(32)];
    target = files::TempDir() + name + "." + ext;
    written = document.SaveTemporary(target);
    // PreparePage takes the last entry as the address of an untitled page, and FormClose deletes
    // the listed files.
    if (written) FTempFiles.push_back(target);
  } else {
    written = document.Save(asTemp);
  }
  if (!written) {
    ShowError(SaveErrorText(target, files::LastWriteFailure()));
    return false;
  }
  if (!asTemp) {
    // Must run before SetModified(false) below: the unit's date moves only if the page had
    // changes, while the project is marked modified by any regular save of its page.
    TProject* project = Program().CurrentProject;
    if (project && editor->IsProjectFile()) {
      if (TUnit* unit = project->GetUnit(editor->FRootIndex, editor->FUnitIndex);
          unit && editor->Modified())
        unit->DateModified = Now();
      project->Modified = true;
    }
    editor->SetModified(false);
    UpdateTabImage(editor);
  }
  return true;
}

bool TMainForm::SaveAllPages(bool skipOutside) {
  TMyEdit* active = ActiveEditor();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool ok = true;
  for (TMyEdit* page : Pages()) {
    if (page->FileName().empty()) {
      SetActivePage(page);
      // SaveEditorAs works on the active page, hence the switch above. A declined Save As skips
      // this page without failing the run.
      if (!SaveEditorAs()) continue;
    } else if (skipOutside && page->Modified() && !page->IsProjectFile()) {
      // Changed pages outside the project are left alone here; FormCloseQuery lets ClosePage ask
      // about them one by one afterwards.
      continue;
    } else if (!SaveEditor(page, false)) {
      ok = false;
      break;
    }
  }
  QApplication::restoreOverrideCursor();
  if (!ok) return false;
  // Save As may have switched pages, so the user's page is brought back. The project file is
  // written last, after the pages.
  if (active) SetActivePage(active);
  TProject* project = Program().CurrentProject;
  return !project || SaveProjectFile(project->FileName);
}

bool TMainForm::SaveProjectFile(const std::string& fileName) {
  TProject& project = *Program().CurrentProject;
  if (project.SaveProjectFile(fileName)) return true;
  // A save that was cancelled returns false without an error message.
  if (files::LastWriteError() != ECANCELED)
    ShowError(
        SaveErrorText(fileName.empty() ? project.FileName : fileName, files::LastWriteFailure()));
  return false;
}

// With ask the user decides; without it, discard drops the changes and neither saves nor restores,
// and with both false the page is saved. Cancel, a failed save or a failed restore returns false
// and leaves the page open. Past those points the editor is deleted and the result is that of
// DeleteBackup, so false alone does not prove that the page still exists.
bool TMainForm::ClosePage(TMyEdit* editor, bool ask, bool discard) {
  if (!editor) return false;
  TPageDocument& document = editor->Document();
  if (editor->Modified() || document.LastSaveTemporary()) {
    int answer = desktop::mrYes;
    if (ask) {
      answer = desktop::MessageDlg(
          "Сохранить изменения в файл "_w + files::ShownPathText(document.FileName()) + "?",
          desktop::Icon::Question, desktop::mbYes | desktop::mbNo | desktop::mbCancel);
    } else if (discard) {
      answer = desktop::mrNone;
    }
    if (answer == desktop::mrCancel) return false;
    if (answer == desktop::mrYes) {
      SetActivePage(editor);
      const bool saved = document.FileName().empty() ? SaveEditorAs() && !editor->Modified()
                                                     : SaveEditor(editor, false);
      if (!saved) return false;  // the page and its text stay
    }
    // A No undoes what this page wrote; another program's changes are left alone. A backup
    // that cannot be put back (a full disk) keeps the page open and the backup on disk.
    if (answer == desktop::mrNo && document.WroteFile() && !document.RestoreBackup()) {
      ShowError(RestoreErrorText(document.FileName(), document.BackupFileName(),
                                 files::LastWriteFailure()));
      return false;
    }
  }
  TProject* project = Program().CurrentProject;
  if (project && editor->IsProjectFile()) {
    if (TProjectRoot* root = project->GetRoot(editor->FRootIndex))
      if (TUnit* unit = root->FindUnitByPath(document.FileName())) unit->Open = false;
  }
  const bool result = document.DeleteBackup();
  editor->SetHighlighter(nullptr);
  delete editor;
  UpdateMenuStates();
  return result;
}

void TMainForm::UpdateTabImage(TMyEdit* editor) {
  const int index = EditPages_->indexOf(editor);
  if (index >= 0)
    EditPages_->setTabIcon(index, editor->Modified() ? ModifiedPagePicture() : QIcon());
}

void TMainForm::UpdateStatus(TMyEdit* editor) {
  // A background page can report changes too; it gets its tab icon updated while the panels keep
  // describing the active page.
  if (editor != ActiveEditor()) {
    UpdateTabImage(editor);
    return;
  }
  StatusPanels_[0]->setText(QString("%1:%2").arg(editor->CaretY()).arg(editor->CaretX()));
  StatusPanels_[1]->setText(editor->Modified() ? wintext::ToQt("Изменен"_w) : QString());
  StatusPanels_[2]->setText(wintext::ToQt(editor->InsertMode() ? "Вставка"_w : "Замена"_w));
  StatusPanels_[3]->setText(files::ShownPath(editor->FileName()));
  UpdateTabImage(editor);
}

void TMainForm::ShowStatusNote(const std::string& text) {
  constexpr int kNoteMs = 10000;
  statusBar()->showMessage(wintext::ToQt(text), kNoteMs);
}

void TMainForm::EditPagesChange() {
  TMyEdit* editor = ActiveEditor();
  if (!editor) {
    for (QLabel* panel : StatusPanels_) panel->clear();
    UpdateMenuStates();
    return;
  }
  UpdateStatus(editor);
  LoadCompletion(editor);
  SetupAutoText(editor);
  UpdateMenuStates();
}
