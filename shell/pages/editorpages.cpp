/*
 * Runs the tabbed editor pages from creation to closing. The tab widget layout_.EditPages is
 * itself the list of pages, so lookups walk its tabs. Opening goes through NewEditorPage,
 * LoadEditorFile, the tie to a project unit, the language and the tab text, then EditPagesChange;
 * saving goes through SaveEditor, which settles disk changes and encoding before it writes.
 * FUnitIndex and FRootIndex tie a page to the project, and they must be set before the language is
 * chosen or a save dates the unit. The recovery texts follow the page: watched from creation,
 * dropped on save and close.
 */
#include "shell/pages/editorpages.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <cstdio>
#include <vector>

#include "platform/core/random.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/files/files.h"
#include "platform/shown/shownname.h"
#include "platform/style/fontfamilies.h"
#include "platform/text/wintext.h"
#include "project/model/projecthelpers.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/guard.h"
#include "shell/mainlayout.h"
#include "shell/messages.h"
#include "shell/pages/diskchange.h"
#include "shell/pages/encodingchoice.h"
#include "shell/pages/keptoffer.h"
#include "shell/pages/pagehighlighters.h"
#include "shell/pages/pagerecovery.h"
#include "shell/pages/recoveryoffer.h"
#include "shell/pictures.h"
#include "shell/session/projectsession.h"
#include "shellapi/myedit.h"
#include "shellapi/pagedocument.h"

namespace {

// The 100th page still opens; the next is refused by NewEditorPage.
constexpr int kMaxPages = 100;

// The language of a file type id: ids 0 to 9 are languages, anything else plain text.
int LanguageOfType(int typeId) { return typeId >= 0 && typeId <= 9 ? typeId : -1; }

// Keys and mouse of a page run guarded: an escaping exception is reported and the page kept.
class TPageEdit : public TMyEdit {
 public:
  using TMyEdit::TMyEdit;

 protected:
  // The letters are checked after the key was handled, so the check sees the page as the key left
  // it.
  void keyPressEvent(QKeyEvent* event) override {
    RunGuarded([&] { TMyEdit::keyPressEvent(event); });
    NameLackingLetters(wintext::FromQt(event->text()));
  }
  void inputMethodEvent(QInputMethodEvent* event) override {
    // Copied before the base handler gets the event, so the check below does not depend on what
    // the handler does with it.
    const QString text = event->commitString();
    RunGuarded([&] { TMyEdit::inputMethodEvent(event); });
    NameLackingLetters(wintext::FromQt(text));
  }
  void mousePressEvent(QMouseEvent* event) override {
    RunGuarded([&] { TMyEdit::mousePressEvent(event); });
  }
};

// Why a loaded page is read-only, as the end of a sentence that begins with the file's name;
// empty for a page the user may change.
std::string ReadOnlyReason(const TPageDocument& document) {
  // Checked first: a page that is both malformed and binary is explained by its encoding.
  if (document.Malformed())
    return " объявлен в кодировке UTF-8, но содержит недопустимые в ней байты "
           "(они показаны знаком \uFFFD)."_w;
  // The offset counts from zero, the message from one: a zero byte at offset 9 is told as byte 10,
  // code 00.
  if (document.Binary()) {
    char code[8];
    std::snprintf(code, sizeof code, "%02X", document.BinaryByte());
    return " не текстовый: его байт "_w + std::to_string(document.BinaryByteAt() + 1) + " (код "_w +
           code + ") не бывает в тексте."_w;
  }
  return {};
}

}  // namespace

// Captions and patterns alternate between bars, so a piece put in the middle must end with a bar.
std::string OpenDialogFilter() {
  return AllFileTypesFilter("", "") + "Проект"_w + " (bpj)|*.bpj|" + AllFilesFilter();
}

// The window, layout and highlighters are held by reference and must outlive this object; the
// hooks are its own.
TEditorPages::TEditorPages(QMainWindow& window, TMainLayout& layout,
                           const TPageHighlighters& highlighters, TPageHooks hooks)
    : window_(window),
      layout_(layout),
      highlighters_(highlighters),
      hooks_(std::move(hooks)),
      recovery_(std::make_unique<TPageRecovery>()) {}

// Defined here because the header only declares TPageRecovery, and unique_ptr needs the whole type
// to delete it.
TEditorPages::~TEditorPages() = default;

// The leading :: reaches the free function; without it the name would find this method.
void TEditorPages::OfferLeftTexts() { ::OfferLeftTexts(*this, *recovery_); }

// A snapshot in tab order: switching pages while walking it is harmless, but a page deleted
// meanwhile leaves its pointer behind.
std::vector<TMyEdit*> TEditorPages::Pages() const {
  std::vector<TMyEdit*> pages;
  for (int i = 0; i < layout_.EditPages->count(); ++i) pages.push_back(PageEditor(i));
  return pages;
}

int TEditorPages::PageCount() const { return layout_.EditPages->count(); }

// Null for an index out of range or a tab that holds no TMyEdit. FindPageByFileName and the loops
// over Pages() use the result unchecked, so EditPages must hold nothing but editors.
TMyEdit* TEditorPages::PageEditor(int index) const {
  return dynamic_cast<TMyEdit*>(layout_.EditPages->widget(index));
}

TMyEdit* TEditorPages::ActiveEditor() const {
  return dynamic_cast<TMyEdit*>(layout_.EditPages->currentWidget());
}

// A unit is identified by its root and its index together, as in GetUnit. Null when the unit has
// no page.
TMyEdit* TEditorPages::EditorOfUnit(const TUnit& unit) const {
  for (TMyEdit* page : Pages())
    if (page->FUnitIndex == unit.Index && page->FRootIndex == unit.RootIndex) return page;
  return nullptr;
}

// Gives a tab index, -1 for none; it is stale once a tab before it is closed or moved.
int TEditorPages::FindPageByFileName(const std::string& fileName) const {
  for (int i = 0; i < PageCount(); ++i)
    if (files::SameFileName(PageEditor(i)->FileName(), fileName)) return i;
  return -1;
}

// False, with text untouched, only when no page is open; an empty selection still returns true.
bool TEditorPages::GetSelectedText(std::string& text) const {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return false;
  text = editor->GetSelText();
  return true;
}

// Both levels of tabs are switched: the editors sit under the first outer tab, and choosing the
// editor alone could leave it hidden.
void TEditorPages::SetActivePage(TMyEdit* editor) {
  layout_.ParentPages->setCurrentIndex(0);
  layout_.EditPages->setCurrentWidget(editor);
}

// Returns null after telling the user that the limit is reached. Otherwise the page is already in
// the tabs and active, but empty, nameless and without a language: the caller fills these in.
TMyEdit* TEditorPages::NewEditorPage() {
  if (PageCount() >= kMaxPages) {
    ShowError("Невозможно создать более "_w + std::to_string(kMaxPages) + " " + "страниц"_w + ".");
    return nullptr;
  }
  layout_.ParentPages->setCurrentIndex(0);
  // It has no parent until addTab hands it to the tab widget, so a return added in between would
  // have to delete it.
  auto* editor = new TPageEdit;
  const TEditorOpt& options = Program().CurrentUser->EditorOpt;
  editor->Gutter().SetWidth(16);
  editor->SetRightEdge(options.RightEdge);
  editor->SetMaxUndo(100);
  QFont font(fontfamilies::FamilyOrSystemFixed(wintext::ToQt(options.FontName)), options.FontSize);
  // Steers Qt to a fixed-width face when the named family cannot be matched.
  font.setStyleHint(QFont::Monospace);
  font.setBold(options.DefaultAttr.Bold);
  font.setItalic(options.DefaultAttr.Italic);
  editor->SetFont(font);
  editor->SetFontColor(options.DefaultAttr.Foreground);
  editor->SetColor(options.DefaultAttr.Background);
  // Starts from the control's own options and changes single bits, so the rest keep their
  // defaults; ApplyEditorView below does the same with what is set here.
  TCodeEditorOptions editorOptions =
      editor->Options() | eoAltSetsColumnMode | eoDropFiles | eoTabIndent;
  if (options.Tab2Spases)
    editorOptions |= eoTabsToSpaces;
  else
    editorOptions &= ~eoTabsToSpaces;
  editor->SetOptions(editorOptions);
  editor->SetWantTabs(options.TabStop);
  editor->SetTabWidth(4);
  // From here a status change reaches UpdateStatus though the page has no tab yet: UpdateTabImage
  // then leaves on index -1.
  WirePage(editor);
  recovery_->Watch(*editor);
  ApplyEditorView(editor);
  layout_.EditPages->addTab(editor, wintext::ToQt("<без имени>"_w));
  // Needs the page on the form, so it comes after addTab.
  hooks_.Placed(*editor);
  layout_.EditPages->setCurrentWidget(editor);
  editor->SetFocus();
  UpdateStatus(editor);
  return editor;
}

void TEditorPages::WirePage(TMyEdit* editor) {
  // The control keeps its text when a handler fails and reports the failure here.
  editor->OnError = [](TCustomCodeEdit*, const std::string& message) {
    ReportEscapedError(message);
  };
  // The handler is stored in the editor it captures, so that pointer cannot outlive the page; this
  // object must outlive it.
  editor->OnStatusChange = [this, editor](TCustomCodeEdit*, TCodeStatusChanges) {
    UpdateStatus(editor);
  };
  // Runs last, so a hook that assigns one of the handlers above replaces it.
  hooks_.Wire(*editor);
}

// The index is kept on the page because saves take the default extension from it; -1, plain text,
// becomes type 10 there.
void TEditorPages::SetEditorLanguage(TMyEdit* editor, int index) {
  editor->FLangIndex = index;
  editor->SetHighlighter(highlighters_.ForLanguage(index, Program().CurrentUser->EditorOpt.AdvHL));
}

// Gutter, line numbers and hidden characters by the user's options.
void TEditorPages::ApplyEditorView(TMyEdit* editor) {
  const TEditorOpt& options = Program().CurrentUser->EditorOpt;
  // Line numbers are drawn in the gutter, so either option shows it.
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

// Negative indexes mean that the caller knows no unit. False leaves no page behind, and the user
// has been told why.
bool TEditorPages::OpenFilePage(const std::string& fileName, int unitIndex, int rootIndex) {
  TMyEdit* editor = NewEditorPage();
  if (!editor) return false;  // it said why
  if (!LoadEditorFile(editor, fileName)) {
    // Deleting the widget also takes its tab out of the tab widget.
    delete editor;
    return false;
  }
  editor->FUnitIndex = unitIndex;
  editor->FRootIndex = rootIndex;
  // Looks for the project unit of this file and fills both indexes. It must run before
  // IsProjectFile below, which decides where the language comes from.
  if (unitIndex < 0 || rootIndex < 0) TieProjectFilePages();
  // A page outside the project goes by its extension, a project page by its unit's type. Type 3
  // gives language 3, type 10 gives -1, plain text.
  if (!editor->IsProjectFile()) {
    SetEditorLanguage(editor, LanguageOfType(Program().AppOnwer->FilesOpt.GetExtId(
                                  wintext::LowerCase(ExtractFileExt(fileName)))));
  } else if (TProject* project = Program().CurrentProject) {
    const TUnit* unit = project->GetUnit(editor->FRootIndex, editor->FUnitIndex);
    SetEditorLanguage(editor, unit ? LanguageOfType(unit->UnitType.TypeId) : -1);
  }
  SetTabText(editor);
  // NewEditorPage filled the status while the page had no name; now the name and language are
  // known, and the Activated hook sees both.
  EditPagesChange();
  Program().SysUser->AddRecentFile(fileName);
  hooks_.MenusChanged();
  return true;
}

// The stamps of the loose pages are taken once, then each unit without a page is compared with
// them. A unit takes one page at most and a page one unit: of two loose pages showing the same
// file, the first in tab order is tied and the other stays loose.
void TEditorPages::TieProjectFilePages() {
  TProject* project = Program().CurrentProject;
  if (!project) return;
  std::vector<TMyEdit*> loose;
  std::vector<files::FileStamp> stamps;
  for (TMyEdit* page : Pages()) {
    if (page->IsProjectFile() || page->FileName().empty()) continue;
    loose.push_back(page);
    stamps.push_back(files::StampOf(page->FileName()));
  }
  // The same name, or the same file on disk reached by another (a link, a mount, letter case).
  const auto shows = [&](size_t k, const TUnit& unit, const files::FileStamp& stamp) {
    // Device and inode count only when the page's file exists, so two missing files are not
    // matched by their stamps.
    return loose[k]->FileName() == unit.FullPath ||
           (stamps[k].exists && stamp.device == stamps[k].device && stamp.inode == stamps[k].inode);
  };
  size_t left = loose.size();
  for (const auto& root : project->Roots) {
    for (const auto& unit : root->Units) {
      // Tested before StampOf, so the disk is not asked about every unit when no loose page is
      // left.
      if (left == 0) return;
      if (EditorOfUnit(*unit)) continue;  // it has its page
      const files::FileStamp stamp = files::StampOf(unit->FullPath);
      for (size_t k = 0; k < loose.size(); ++k) {
        if (!loose[k] || !shows(k, *unit, stamp)) continue;
        loose[k]->FUnitIndex = unit->Index;
        loose[k]->FRootIndex = unit->RootIndex;
        unit->Open = true;
        // The slot is emptied, not erased: loose and stamps are read by the same index and must
        // stay in step.
        loose[k] = nullptr;
        --left;
        break;
      }
    }
  }
}

// The kept copy is settled before the load, since a Yes puts the former text back into the file
// and the load must read that. An empty answer leaves an earlier FCutCopy in place. A malformed or
// binary file still returns true: it opens read-only, with a message.
bool TEditorPages::LoadEditorFile(TMyEdit* editor, const std::string& fileName) {
  // A page left cut stays marked so until it is saved, also when it is loaded again.
  if (std::string cut = OfferKeptCopy(fileName); !cut.empty()) editor->FCutCopy = std::move(cut);
  if (!editor->Document().Load(fileName, Program().CurrentUser->EditorOpt.WrapOnLoad)) {
    std::string reason;  // known when the file cannot even be opened (a pipe, a device)
    // Asked only for the reason, as the load has already failed; with none, the message ends
    // without a colon.
    files::CanRead(fileName, &reason);
    ShowError(LoadErrorText(fileName) + (reason.empty() ? "" : ": " + reason));
    return false;
  }
  const std::string reason = ReadOnlyReason(editor->Document());
  if (!reason.empty())
    desktop::MessageDlg("Файл "_w + files::ShownPathText(fileName) + reason + "\n" +
                            "Страница открыта только для чтения."_w,
                        desktop::Icon::Warning, desktop::mbOK);
  return true;
}

// Four ways: a nameless page goes to Save As or, asTemp, to a random name in the temporary folder;
// a named page is written over its file or, asTemp, to a copy. True does not prove that the file
// was written: an unchanged page returns true untouched, and SaveEditorAs has its own meaning of
// true.
bool TEditorPages::SaveEditor(TMyEdit* editor, bool asTemp) {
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
    // A page without a language takes the extension of type 10.
    Program().AppOnwer->FilesOpt.GetDefExt(editor->FLangIndex >= 0 ? editor->FLangIndex : 10, ext);
    std::string name;
    // Random's bound must match the 32 characters of the string; eight of them give 32^8, or 2^40,
    // names.
    for (int i = 0; i < 8; ++i) name += "0123456789abcdefghijklmnopqrstuv"[core::Random(32)];
    target = files::TempDir() + name + "." + ext;
    written = document.SaveTemporary(target);
    // Listed only once written, so LastTempFile does not name a file whose write failed.
    if (written) tempFiles_.push_back(target);
  } else if (asTemp) {
    // The page's file holds what the user saved: the temporary save goes to a copy beside it,
    // and the page stays modified.
    const std::string copy = document.PrivateCopyName();
    // Returns past the bookkeeping below, so the recovery text is kept too. The copy is not put in
    // tempFiles_, so DeleteTempFiles does not remove it.
    if (document.WriteShownCopy(copy)) return true;
    ShowError(PageCopyErrorText(target, copy, files::LastWriteFailure()));
    return false;
  } else {
    // The file holds the text of a page the user did not change: nothing is written over it.
    if (!editor->Modified() && document.HoldsItsFile() && !RewritesUnchangedPage(*this, *editor))
      return true;
    // The disk question comes first, as a No or a reload makes the encoding question pointless.
    // The encoding choice may edit the page's declaration, so it must come before Save.
    const TWriteOver over = MayWriteOverDiskChange(*this, *editor);
    if (over == TWriteOver::Nothing || !ChooseEncodingForSave(*editor)) return false;
    written = document.Save(over == TWriteOver::Replace);
  }
  if (!written) {
    ShowError(SaveErrorText(target, files::LastWriteFailure()));
    return false;
  }
  // A temporary save of a nameless page also gets here; the user has not saved it, so its modified
  // mark and recovery text are not cleared.
  if (!asTemp) {
    // Only the file's date changes the project: an unchanged page leaves it saved.
    TProject* project = Program().CurrentProject;
    // Reads Modified, so it must stay before SetModified(false) below.
    if (project && editor->IsProjectFile() && editor->Modified()) {
      if (TUnit* unit = project->GetUnit(editor->FRootIndex, editor->FUnitIndex)) {
        unit->DateModified = Now();
        project->Modified = true;
      }
    }
    editor->SetModified(false);
    // Only now, with the text in the page's file, can the recovery text go.
    recovery_->Drop(*editor);
    // A full save mends a file left cut, so the mark leaves the tab and the status panel.
    if (!editor->FCutCopy.empty()) {
      editor->FCutCopy.clear();
      SetTabText(editor);
      UpdateStatus(editor);
    }
    UpdateTabImage(editor);
  }
  return true;
}

// Nameless pages are offered Save As even when unchanged or when skipOutside is set. The first
// failed save ends the run, and the project file is then not written.
bool TEditorPages::SaveAllPages(bool skipOutside) {
  TMyEdit* active = ActiveEditor();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool ok = true;
  for (TMyEdit* page : Pages()) {
    if (page->FileName().empty()) {
      SetActivePage(page);
      // A cancelled dialog skips this page and the others go on.
      if (!SaveEditorAs()) continue;
    } else if (!page->Modified() || (skipOutside && !page->IsProjectFile())) {
      continue;  // an unchanged page's file holds its text: rewriting it would only touch it
    } else if (!SaveEditor(page, false)) {
      ok = false;
      break;
    }
  }
  // Qt stacks override cursors, so the one set above must be taken off: the loop leaves by break,
  // not return, to pass here.
  QApplication::restoreOverrideCursor();
  if (!ok) return false;
  // Save As works on the active page, so the loop may have switched; the user's page comes back.
  if (active) SetActivePage(active);
  TProject* project = Program().CurrentProject;
  // The project goes last, because saving its pages changes the dates it stores.
  return !project || SaveProjectFile(project->FileName);
}

// With ask the user decides, whatever discard says. Without it, discard closes the page unsaved,
// and neither flag saves it without the closing question.
bool TEditorPages::ClosePage(TMyEdit* editor, bool ask, bool discard) {
  if (!editor) return false;
  TPageDocument& document = editor->Document();
  // A page last saved only to a temporary file counts as unsaved.
  if (editor->Modified() || document.LastSaveTemporary()) {
    int answer = desktop::mrYes;
    if (ask) {
      answer = desktop::MessageDlg(
          "Сохранить изменения в файл "_w + files::ShownPathText(document.FileName()) + "?",
          desktop::Icon::Question, desktop::mbYes | desktop::mbNo | desktop::mbCancel);
    } else if (discard) {
      // Neither Cancel nor Yes, so the page closes without a save.
      answer = desktop::mrNone;
    }
    if (answer == desktop::mrCancel) return false;
    if (answer == desktop::mrYes) {
      SetActivePage(editor);
      // SaveEditorAs returns true also when the write was refused or failed, so the page must have
      // come out unmodified as well.
      const bool saved = document.FileName().empty() ? SaveEditorAs() && !editor->Modified()
                                                     : SaveEditor(editor, false);
      if (!saved) return false;  // the page and its text stay
    }
    // A No drops the unsaved text: only a save writes the page's file, so it stays as last saved.
  }
  TProject* project = Program().CurrentProject;
  if (project && editor->IsProjectFile()) {
    if (TUnit* unit = project->GetUnit(editor->FRootIndex, editor->FUnitIndex)) unit->Open = false;
  }
  // The highlighter and the recovery text are let go while the editor still exists; Drop needs a
  // live page.
  editor->SetHighlighter(nullptr);
  recovery_->Drop(*editor);
  delete editor;  // with the copy shown by a browser
  // After the delete, so the menus count only the pages that remain.
  hooks_.MenusChanged();
  return true;
}

void TEditorPages::UpdateTabImage(TMyEdit* editor) {
  const int index = layout_.EditPages->indexOf(editor);
  // A page not yet in the tabs has no picture to set.
  if (index < 0) return;
  // Setting the picture lays the whole tab widget out again and repaints it: only on a change.
  const bool shown = !layout_.EditPages->tabIcon(index).isNull();
  // The icon itself is the record of the last state, which holds only while nothing else sets
  // icons on these tabs.
  if (shown != editor->Modified())
    layout_.EditPages->setTabIcon(index, editor->Modified() ? ModifiedPagePicture() : QIcon());
}

void TEditorPages::UpdateStatus(TMyEdit* editor) {
  // The panels belong to the active page; any other page refreshes just its tab.
  if (editor != ActiveEditor()) {
    UpdateTabImage(editor);
    return;
  }
  layout_.StatusPanels[0]->setText(
      QString("%1:%2").arg(editor->CaretY()).arg(editor->CaretColumn()));
  layout_.StatusPanels[1]->setText(editor->Modified() ? wintext::ToQt("Изменен"_w) : QString());
  layout_.StatusPanels[2]->setText(wintext::ToQt(editor->InsertMode() ? "Вставка"_w : "Замена"_w));
  // FCutCopy is a native path and is converted before it is shown, unlike the page's own name.
  layout_.StatusPanels[3]->setText(
      editor->FCutCopy.empty()
          ? files::ShownPath(editor->FileName())
          : wintext::ToQt(files::ShownPathText(editor->FileName()) +
                          " — файл неполный, прежний текст в "_w +
                          files::ShownPathText(files::FromNative(editor->FCutCopy))));
  UpdateTabImage(editor);
}

// To be called after the file name or FCutCopy changes. Qt ignores the call for a page without a
// tab.
void TEditorPages::SetTabText(TMyEdit* editor) {
  const QString name = files::ShownName(ExtractFileName(editor->FileName()));
  layout_.EditPages->setTabText(
      layout_.EditPages->indexOf(editor),
      editor->FCutCopy.empty() ? name : name + wintext::ToQt(" (неполный)"_w));
}

// False means no page or a cancelled dialog. Once a name is chosen the result is true, even if the
// name was refused or the write failed, which the user has been told; a caller that needs a
// written file must check further.
bool TEditorPages::SaveEditorAs() {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return false;
  const TFilesOpt& types = Program().AppOnwer->FilesOpt;
  desktop::FileDialog dialog;
  TPageDocument& document = editor->Document();
  int type = editor->FLangIndex;
  if (!document.FileName().empty()) {
    dialog.InitialDir = ExtractFilePath(document.FileName());
    // For a named page the type comes from its extension, not from the highlighter chosen for it.
    type = types.GetExtId(ExtractFileExt(document.FileName()));
  }
  if (type < 0) {
    dialog.DefaultExt = "txt";
    type = 10;
  } else {
    types.GetDefExt(type, dialog.DefaultExt);
  }
  dialog.Filter = AllFileTypesFilter("", "") + "Шаблоны|*.ini|"_w + AllFilesFilter();
  // The filter index counts from one and relies on the filters standing in order of type id: type
  // 0 is filter 1, plain text (type 10) is filter 11.
  dialog.FilterIndex = type + 1;
  if (!desktop::Get().SaveFile(dialog)) return false;
  const std::string chosen = AddDefaultExt(dialog.FileName, dialog.DefaultExt);
  TProject* project = Program().CurrentProject;
  // The page's text would replace the project, which SaveAllPages writes to that same file.
  if (project && files::SameFileName(chosen, project->FileName)) {
    ShowError("Нельзя сохранить страницу в файл открытого проекта "_w +
              files::ShownPathText(project->FileName) + ".");
    return true;
  }
  // A page whose unit is no longer in the project takes the other branch and moves to the new
  // name.
  if (project && editor->IsProjectFile() &&
      project->GetUnit(editor->FRootIndex, editor->FUnitIndex)) {
    // A copy under the new name: the page stays on its project file, modified as it was.
    const TCopyWrite copy = WritePageCopy(document, chosen, false);
    if (copy == TCopyWrite::Failed) ShowError(SaveErrorText(chosen, files::LastWriteFailure()));
    // Declined and Failed both stop here, before the recent files.
    if (copy != TCopyWrite::Written) return true;
  } else {
    // SaveEditor writes to the document's own name, so the new one is set first; with a name set
    // it does not call back here. The former file state is kept and put back if the save fails or
    // is declined.
    TPageDocument::TFileSeen before = document.SetFileName(chosen);
    if (!SaveEditor(editor, false)) {  // which said why
      document.PutBackFile(std::move(before));
      return true;
    }
    // The chosen name may be a file of the project.
    TieProjectFilePages();
    SetTabText(editor);
    UpdateStatus(editor);
  }
  Program().SysUser->AddRecentFile(chosen);  // only a file that was written
  return true;
}

TMyEdit* TEditorPages::NewPage() {
  TMyEdit* editor = NewEditorPage();
  // A blank page declares nothing: it is in UTF-8 in a UTF-8 project, else in Windows-1251 (what
  // a file without a declaration is read in), until its declaration names another.
  if (editor && Program().CurrentProject)
    editor->Document().TakeCodePage(
        CodePageOfCharset(Program().CurrentProject->Decoration.CodePageName) == cpUtf8 ? cpUtf8
                                                                                       : cpWin);
  // At the page limit there is no editor, and null goes on to the caller.
  if (editor) EditPagesChange();
  return editor;
}

void TEditorPages::ShowFirstPage() {
  if (PageCount() > 0) layout_.EditPages->setCurrentIndex(0);
}

// Only gutter, numbers and hidden characters are renewed; font, colours and tab settings are
// applied when a page is created.
void TEditorPages::ApplyEditorViews() {
  for (TMyEdit* page : Pages()) ApplyEditorView(page);
}

void TEditorPages::SetPageLanguage(TMyEdit* editor, int language) {
  // The new highlighter's scan of the lines collapses the selection: the user's comes back.
  const TBufferCoord begin = editor->BlockBegin();
  const TBufferCoord end = editor->BlockEnd();
  SetEditorLanguage(editor, language);
  editor->SetCaretAndSelection(editor->CaretXY(), begin, end);
  // The page is the same, but completion depends on its language.
  hooks_.Activated(editor);
}

std::string TEditorPages::LastTempFile() const {
  return tempFiles_.empty() ? std::string() : tempFiles_.back();
}

// The list is emptied whether or not each file could be deleted, so a second call does nothing.
void TEditorPages::DeleteTempFiles() {
  for (const std::string& name : tempFiles_) DeleteFile(name);
  tempFiles_.clear();
}

void TEditorPages::ShowStatusNote(const std::string& text) {
  constexpr int kNoteMs = 10000;
  window_.statusBar()->showMessage(wintext::ToQt(text), kNoteMs);
}

// Expects a page that has a file; ReloadPage is the one that checks for null and for a missing
// name.
bool TEditorPages::ReloadChangedPage(TMyEdit* editor) {
  if (!LoadEditorFile(editor, editor->FileName())) return false;
  UpdateStatus(editor);
  return true;
}

bool TEditorPages::ReloadPage(TMyEdit* editor) {
  if (!editor || editor->FileName().empty()) return false;
  return LoadEditorFile(editor, editor->FileName());
}

// With no page left the panels are cleared and the Activated hook is not called; the menus are
// told either way.
void TEditorPages::EditPagesChange() {
  TMyEdit* editor = ActiveEditor();
  if (!editor) {
    for (QLabel* panel : layout_.StatusPanels) panel->clear();
    hooks_.MenusChanged();
    return;
  }
  UpdateStatus(editor);
  hooks_.Activated(editor);
  hooks_.MenusChanged();
}
