// Outside programs on the page or the tree's file: the browser and application lists, the
// companion template and tag editors, the stand-alone FTP client and the mail program.
#include <QApplication>
#include <QRegularExpression>
#include <QTreeWidgetItem>

#include "bars/items/button.h"
#include "bars/items/subitem.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/launch.h"
#include "platform/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "project/settings/currentuser.h"
#include "project/settings/sysuser.h"
#include "shell/external/programarguments.h"
#include "shell/guard.h"
#include "shell/mainform.h"
#include "shell/projtree.h"
#include "shellapi/runwith.h"
#include "shellapi/samplepreview.h"
#include "site/publishfile.h"

namespace {

// A project file as the publishing command sees a page.
class TUnitPage : public IEditorPage {
 public:
  // Keeps a reference, not a copy, so the unit must outlive this object. TreeTarget builds one on
  // the stack just for its publishing call.
  explicit TUnitPage(const TUnit& unit) : unit_(unit) {}
  int UnitIndex() const override { return unit_.Index; }
  int RootIndex() const override { return unit_.RootIndex; }
  // The index setters do nothing because the unit is held const: publishing through this adapter
  // cannot move a file within the project.
  void SetUnitIndex(int) override {}
  void SetRootIndex(int) override {}
  // There is no editor text behind this adapter that could be unsaved; TreeTarget calls SaveEditor
  // on an open, modified page before building it.
  bool Modified() const override { return false; }
  std::string FileName() const override { return unit_.FullPath; }

 private:
  const TUnit& unit_;
};

// The longest page text handed to the mail program as one argument.
constexpr size_t kMaxMailText = 128 * 1024;

}  // namespace

// Works out what to open for the tree's current item and returns false when that item has no unit.
// With FastWeb on and the unit marked for upload, the target is the unit's URL and the file is
// published first, so that the browser has something to fetch. Otherwise it is the full path on
// disk.
bool TMainForm::TreeTarget(std::string& target) {
  TUnit* unit = TProjTree::UnitOf(ProjTree_->currentItem());
  if (!unit) return false;
  if (TMyEdit* page = EditorOfUnit(*unit); page && page->Modified()) SaveEditor(page, true);
  if (FSysUser->FastWeb && unit->Upload) {
    target = Program().CurrentProject->GetUnitURL(unit->RootIndex, unit->Index);
    const TUnitPage page(*unit);
    PublishFile(&page);
  } else {
    target = unit->FullPath;
  }
  QApplication::processEvents();
  return true;
}

// Picks the target from one of three sources, in this order: a sample waiting for preview, the
// tree's file when the command came from the tree menu, and otherwise the active page. The order
// matters because the sample popup shows the same browser items as the main menu, and only
// FSamplePreview tells the two uses apart.
void TMainForm::RunFromList(bool browser, int tag) {
  std::string target;
  if (FSamplePreview != 0) {
    // The sample is written at this point, once a browser has been chosen, so dismissing the popup
    // writes nothing.
    if (FSamplePreview == 1 && FSampleWriter) FSampleWriter();
    target = SamplePagePath();
  } else if (FTreeMenuOpen && ProjTree_->hasFocus()) {
    const bool usable = TreeTarget(target);
    // Cleared before the early return, so that a tree item without a file does not leave the next
    // command aimed at the tree.
    FTreeMenuOpen = false;
    if (!usable) return;
  } else {
    if (!PreparePage(browser ? TPrepareMode::Show : TPrepareMode::Run, target)) return;
    if (browser && FCurrentUser->UseLocal) target = LocalAddress(target);
  }
  FSamplePreview = 0;
  FSuppressActivation = true;
  const std::vector<TRunWithEntry>& list = browser ? RunWithHooks().Browsers : RunWithHooks().Apps;
  // Tags count from 101 for browsers and from 201 for applications: tag 103 is browser row 2 and
  // tag 201 is application row 0. A tag below its base turns into a huge unsigned number, so the
  // single comparison below rejects it as well as a tag past the end.
  const size_t row = static_cast<size_t>(tag - (browser ? 101 : 201));
  if (row < list.size())
    RunProgramWithArgs(list[row].Path, list[row].Folder,
                       RunWithArguments(list[row].Params, target));
  FTreeMenuOpen = false;
}

void TMainForm::OverBr2MClick(int tag) { RunFromList(true, tag); }
void TMainForm::OverApp2MClick(int tag) { RunFromList(false, tag); }

void TMainForm::RebuildRunWithMenus() {
  struct List {
    const char* menu;
    const char* bar;
    const char* name;
    const std::vector<TRunWithEntry>* rows;
    bool browser;
  };
  for (const List& list :
       {List{"Tools/&Browse with", "Browse Bar", "BrowserItem", &RunWithHooks().Browsers, true},
        List{"Tools/&Run with", "Run Bar", "RunItem", &RunWithHooks().Apps, false}}) {
    TCustombxBarSubItem* menu = MenuOf(list.menu);
    // Items of an earlier rebuild are recognised by object name, such as BrowserItem0, among the
    // window's direct children. The names given below must keep this prefix and number form, or
    // old buttons would stay beside the new ones.
    for (QObject* old :
         findChildren<TbxBarButton*>(QRegularExpression(QStringLiteral("^%1\\d+$").arg(list.name)),
                                     Qt::FindDirectChildrenOnly))
      delete old;
    for (size_t i = 0; i < list.rows->size(); ++i) {
      const TRunWithEntry& row = (*list.rows)[i];
      auto* item = new TbxBarButton(this);
      item->setObjectName(QString::fromLatin1(list.name) + QString::number(i));
      item->SetCaption(row.Title);
      item->SetHint(row.Title);
      item->SetCategory(menu->Category());
      // Must use the same bases as RunFromList, which turns the tag back into a row.
      const int tag = static_cast<int>(i) + (list.browser ? 101 : 201);
      item->Tag = tag;
      // Alt+2 for the first browser up to Alt+9.
      if (list.browser && i < 8) item->SetShortCut(scAlt | static_cast<TShortCut>('2' + i));
      // Copied to a local because the click comes long after the loop's list is gone; the closure
      // must not refer to it.
      const bool browser = list.browser;
      item->OnClick = [this, browser, tag](TbxBarItem&) {
        RunGuarded([&] { browser ? OverBr2MClick(tag) : OverApp2MClick(tag); });
      };
      menu->ItemLinks().AddItem(item);
      Bar(list.bar)->ItemLinks().AddItem(item);
    }
    menu->SetEnabled(!list.rows->empty());
  }
}

// Sets the preview state, shows the browser menu and clears the state again. A chosen item reaches
// RunFromList while Popup is still running, which is where FSamplePreview and the writer are read,
// so both must be set before Popup and reset after it.
void TMainForm::PreviewSample(const QPoint& at, std::function<void()> write) {
  FSamplePreview = 1;
  FSampleWriter = std::move(write);
  // Built on first use and then kept; it links to the same submenu as the main menu, so rebuilt
  // browser lists show up here too.
  if (!FSamplePopup) {
    FSamplePopup = new TbxBarPopupMenu(this, FBarManager);
    FSamplePopup->ItemLinks().AddItem(MenuOf("Tools/&Browse with"));
  }
  FSamplePopup->Popup(at);
  FSamplePreview = 0;  // a chosen browser has run
  FSampleWriter = nullptr;
}

void TMainForm::TemplateToolsMClick() {
  RunProgramOnFile(CompanionPaths().TemplateEditorPath, "-");
}

void TMainForm::TagsToolsMClick() { RunProgramOnFile(CompanionPaths().TagDesignerPath, "-"); }

void TMainForm::FTPToolsMClick() { ShellOpenFile(CompanionPaths().FtpClientPath); }

void TMainForm::SaveAsTemplFileMClick() {
  if (TMyEdit* editor = ActiveEditor())
    RunProgramOnFile(CompanionPaths().TemplateEditorPath, editor->FileName());
}

void TMainForm::SentEmailDXClick() {
  TMyEdit* editor = ActiveEditor();
  if (!editor) return;
  const std::string text = editor->GetText();
  // The size is counted in bytes, so Cyrillic text in a multi-byte encoding reaches the limit with
  // fewer characters. The user is told to attach the file instead, which is what SendDiskADXClick
  // does by passing a path rather than the text.
  if (text.size() > kMaxMailText) {
    desktop::MessageDlg(
        "Текст страницы слишком велик для письма (больше 128 КБ).\n"
        "Отправьте файл как вложение."_w,
        desktop::Icon::Warning, desktop::mbOK);
    return;
  }
  desktop::Get().StartProgram("xdg-email", {"--body", text}, "");
}

void TMainForm::SendDiskADXClick() {
  // A page without a file name has nothing on disk to attach, so the command does nothing for it.
  if (TMyEdit* editor = ActiveEditor(); editor && !editor->FileName().empty())
    desktop::Get().StartProgram("xdg-email", {"--attach", editor->FileName()}, "");
}
