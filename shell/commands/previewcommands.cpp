/*
 * Brings the active page, a tree file or a sample to a browser, a program or the server.
 * PreparePage and TreeTarget decide which address stands for the page: its own file, a copy, or
 * the server's address after publishing. LocalAddress may then turn a prepared address into one on
 * the local web server. RunWith chooses among the sample, the tree and the page by flags that the
 * callers set beforehand and that it clears when used, so their order counts.
 */
#include "shell/commands/previewcommands.h"

#include "shell/commands/commandregistry.h"

#include <QApplication>
#include <QTreeWidgetItem>

#include "platform/desktop/desktop.h"
#include "platform/desktop/launch.h"
#include "platform/files/files.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/external/programarguments.h"
#include "shell/guard.h"
#include "shell/pages/pagelist.h"
#include "shell/preview/ieform.h"
#include "shell/preview/localaddress.h"
#include "shell/projtree.h"
#include "shell/views/mainviews.h"
#include "shellapi/runwith.h"
#include "shellapi/samplepreview.h"
#include "shellapi/shellservices.h"
#include "site/ftp/preparepasses.h"
#include "site/publishfile.h"

namespace {

// Null without an open project or for a page outside it; callers take that as an ordinary file.
TUnit* UnitOfPage(const TMyEdit& editor) {
  TProject* project = Program().CurrentProject;
  return project && editor.IsProjectFile() ? project->GetUnit(editor.FRootIndex, editor.FUnitIndex)
                                           : nullptr;
}

// A project file as the publishing command sees a page.
class TUnitPage : public IEditorPage {
 public:
  // Keeps only a reference, so the unit must outlive this object.
  explicit TUnitPage(const TUnit& unit) : unit_(unit) {}
  int UnitIndex() const override { return unit_.Index; }
  int RootIndex() const override { return unit_.RootIndex; }
  // The setters do nothing: the indexes are read from the unit, which stays as it is.
  void SetUnitIndex(int) override {}
  void SetRootIndex(int) override {}
  bool Modified() const override { return false; }
  std::string FileName() const override { return unit_.FullPath; }

 private:
  const TUnit& unit_;
};

}  // namespace

void TPreviewCommands::Register() {
  Bind({{"SwapSrcPrevBtn", [this] { c_.Views.ToggleSourcePreview(); }},
        {"IntBrowseToolM", [this] { IntBrowseToolMClick(); }},
        {"LocalModeTM", [this] { Program().CurrentUser->UseLocal = Checked("LocalModeTM"); }},
        {"Sendfile1", [this] { PublishFile(c_.Shell.ActiveEditor()); }},
        {"FTPConnect", [this] { FTPConnectClick(); }}});
}

void TPreviewCommands::SendToServer(const std::string& server) {
  SendToFtpServer(server, c_.Shell.ActiveEditor());
}

void TPreviewCommands::ParentPagesChange(int index) {
  // The first item needs no prepared page, so no copy is made for it.
  if (index == 0) return;
  std::string address;
  if (!PreparePage(TPrepareMode::Show, address)) return;
  c_.Views.ShowInPreview(address);
}

// Show: a copy of the page's text, as the page stands (an untitled page always, so the copy shown
// is its own). Run: the page's file as last saved. Server-side includes are expanded in a copy.
bool TPreviewCommands::PreparePage(TPrepareMode mode, std::string& address) {
  TMyEdit* editor = c_.Shell.ActiveEditor();
  if (!editor) return false;
  const bool untitled = editor->FileName().empty();
  const bool show = mode == TPrepareMode::Show;
  const bool expand = Program().SysUser->PreProcess == 2;
  // Shown from the server as last saved: only the user's save changes what the server gets.
  const TUnit* unit = UnitOfPage(*editor);
  // Such a page must belong to the project, be marked for upload, and FastWeb must be on; then no
  // copy is made and the address is the server's.
  const bool published = unit && Program().SysUser->FastWeb && unit->Upload;
  address = untitled ? "" : editor->FileName();
  // Show needs a copy when the page is untitled, modified or has includes to expand; Run needs one
  // only for a named page with includes to expand. A named, unmodified page without expansion thus
  // gives its own file name in both modes.
  if (!published && (show ? untitled || editor->Modified() || expand : !untitled && expand)) {
    // When the copy cannot be written, Show gives up, while Run goes on with the page's own file.
    if (c_.Shell.SaveEditor(editor, true))
      address = untitled ? c_.Pages.LastTempFile() : editor->Document().ShownCopy();
    else if (show)
      return false;
  }
  c_.Views.SkipActivationCheck();
  if (published) {
    address = Program().CurrentProject->GetUnitURL(editor->FRootIndex, editor->FUnitIndex);
    PublishFile(editor);
    return true;
  }
  // An address equal to the page's file name means no copy was made, so the expansion is skipped
  // and does not touch the user's own file.
  if (expand && address != editor->FileName())
    ExpandServerIncludes(address, untitled ? address : editor->FileName(), editor->FRootIndex,
                         editor->FUnitIndex, editor->Document().FileOwner());
  return true;
}

std::string TPreviewCommands::LocalAddress(const std::string& prepared) const {
  TMyEdit* editor = c_.Shell.ActiveEditor();
  if (!editor) return prepared;
  TLocalTarget target;
  target.FileName = prepared;  // the file shown: the page's own or its copy
  if (TUnit* unit = UnitOfPage(*editor)) {
    // The prepared address of a published page is a server address, but the mapping works on
    // files, so the page's own file name takes its place.
    if (Program().SysUser->FastWeb && unit->Upload) target.FileName = editor->FileName();
    const TProjectRoot* root = Program().CurrentProject->GetRoot(editor->FRootIndex);
    target.ProjectFile = root != nullptr;
    target.Folder = unit->Folder;
    target.SubFolder = unit->SubFolder;
    if (root) {
      target.RootLocalURL = root->RootLocalURL;
      target.RootDir = root->RootDir;
    }
  }
  const std::string mapped =
      LocalHttpAddress(target, Program().SysUser->LocalBaseDir, Program().SysUser->LocalUrl);
  // Without a match the prepared address stays.
  return mapped == FileAddress(target.FileName) ? prepared : mapped;
}

void TPreviewCommands::IntBrowseToolMClick() {
  std::string address;
  if (!PreparePage(TPrepareMode::Show, address)) return;
  // The mapping comes after the preparing, because it needs the name of the copy that was just
  // made.
  if (Program().CurrentUser->UseLocal) address = LocalAddress(address);
  if (!IEForm()) {
    auto form = std::make_unique<TIEForm>();
    // Until the browser is known to have started, the form belongs to the local pointer. On
    // failure it is destroyed, IEForm() stays empty and the next click tries again.
    if (!form->IE) {
      desktop::MessageDlg(
          "Error on starting the built-in browser.\nThe browser window cannot be opened!",
          desktop::Icon::Error, desktop::mbAbort);
      return;
    }
    // From here the form is held through IEForm() and used again by later clicks.
    IEForm() = form.release();
  }
  if (IEForm()->isMinimized()) IEForm()->showNormal();
  IEForm()->show();
  IEForm()->Navigate(address);
}

bool TPreviewCommands::TreeTarget(bool browser, std::string& target) {
  TUnit* unit = TProjTree::UnitOf(c_.Tree.currentItem());
  if (!unit) return false;
  if (Program().SysUser->FastWeb && unit->Upload) {
    target = Program().CurrentProject->GetUnitURL(unit->RootIndex, unit->Index);
    const TUnitPage page(*unit);
    PublishFile(&page);
  } else {
    target = unit->FullPath;
    // A browser shows a modified page's text from its copy.
    TMyEdit* page = c_.Shell.EditorOfUnit(*unit);
    // If the copy cannot be saved, the target stays the file on disk.
    if (browser && page && page->Modified() && c_.Shell.SaveEditor(page, true))
      target = page->Document().ShownCopy();
  }
  // Lets waiting window events run before the caller starts a program.
  QApplication::processEvents();
  return true;
}

void TPreviewCommands::RunWith(bool browser, int tag) {
  std::string target;
  // A sample comes first, then the tree file whose menu is open, then the active page.
  if (SamplePreview != 0) {
    if (SamplePreview == 1 && SampleWriter) SampleWriter();
    target = SamplePagePath();
  } else if (c_.Tree.MenuOpen && c_.Tree.hasFocus()) {
    const bool usable = TreeTarget(browser, target);
    // Cleared before the early return, so that a node without a file does not leave the next call
    // aimed at the tree.
    c_.Tree.MenuOpen = false;
    if (!usable) return;
  } else {
    if (!PreparePage(browser ? TPrepareMode::Show : TPrepareMode::Run, target)) return;
    if (browser && Program().CurrentUser->UseLocal) target = LocalAddress(target);
  }
  SamplePreview = 0;
  c_.Views.SkipActivationCheck();
  const std::vector<TRunWithEntry>& list = browser ? RunWithHooks().Browsers : RunWithHooks().Apps;
  // Browser tags count from 101 and program tags from 201, so browser tag 103 is row 2. A tag
  // below its base wraps to a huge unsigned number and fails the range test below, as does one
  // past the end.
  const size_t row = static_cast<size_t>(tag - (browser ? 101 : 201));
  if (row < list.size())
    RunProgramWithArgs(list[row].Path, list[row].Folder,
                       RunWithArguments(list[row].Params, target));
  c_.Tree.MenuOpen = false;
}

void TPreviewCommands::PreviewSample(const QPoint& at, std::function<void()> write) {
  // The flag and the writer must be set before the menu opens, since RunWith reads them when a
  // browser is chosen. Both are reset afterwards, so a menu closed without a choice does not leave
  // the sample to a later command.
  SamplePreview = 1;
  SampleWriter = std::move(write);
  c_.Views.PopupBrowseWith(at);
  SamplePreview = 0;  // a chosen browser has run
  SampleWriter = nullptr;
}

void TPreviewCommands::FTPConnectClick() {
  QTreeWidgetItem* node = c_.Tree.MenuNodeSelected();
  // Only a root node can be connected; files and folders below it are ignored.
  if (!node || TProjTree::Kind(node) != TNodeKind::Root) return;
  TLaunchPlace place;
  place.Root = TProjTree::RootOf(node);
  if (place.Root) RunLauncher("BrowseFtp", place);
}
