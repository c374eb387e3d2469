/*
 * Puts references, file text and grabbed pictures into the active page. The reference commands
 * take the tree node from InsertNode, turn page and node into plain TPageRef and TNodeRef values,
 * and have the tag or address built from these. Clipboard, screen and scanner pictures all end in
 * InsertGrabbedImage, which runs the optimizer and then the picture dialog. A missing page, node
 * or picture, or a cancelled step, ends a command before anything is inserted.
 */
#include "shell/commands/insertcommands.h"

#include "shell/commands/commandregistry.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTreeWidgetItem>
#include <utility>

#include "images/capture/screencapture.h"
#include "images/imageinfo/dcimageinfo.h"
#include "images/twain/acquire.h"
#include "images/twain/drawdib.h"
#include "platform/core/restoreonthrow.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/tempnames.h"
#include "platform/shown/filesize.h"
#include "platform/shown/plural.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/text/pageencoding.h"
#include "shell/insert/insertrefs.h"
#include "shell/messages.h"
#include "shell/pages/editorpages.h"
#include "shell/projtree.h"
#include "shell/views/imagepreview.h"
#include "shell/views/mainviews.h"
#include "shellapi/grabbedimage.h"
#include "shellapi/shellservices.h"

namespace {

TPageRef PageRefOf(const TMyEdit& page) {
  TPageRef ref;
  ref.Project = Program().CurrentProject;
  // Unit is filled only for a page that belongs to the open project, so users of the result test
  // Unit before they rely on it.
  if (ref.Project && page.IsProjectFile())
    ref.Unit = ref.Project->GetUnit(page.FRootIndex, page.FUnitIndex);
  return ref;
}

TNodeRef NodeRefOf(QTreeWidgetItem* node) {
  TNodeRef ref;
  ref.Kind = TProjTree::Kind(node);
  // Climbs to the topmost ancestor, because the project root is read from the top-level node,
  // however deep the given node lies. The node must not be null.
  QTreeWidgetItem* top = node;
  while (top->parent()) top = top->parent();
  ref.Root = TProjTree::RootOf(top);
  // A subfolder node takes its folder from its parent; other kinds are looked up by the node
  // itself.
  ref.Dir = TProjTree::DirOf(ref.Kind == TNodeKind::SubDir ? node->parent() : node);
  ref.Caption = TProjTree::Caption(node);
  ref.Unit = TProjTree::UnitOf(node);
  return ref;
}

// Text lines each followed by a line break, also the last.
std::string AsLines(std::string text) {
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    // The CR of a CR LF pair is dropped and its LF kept, while a lone CR becomes LF. Both "a\r\nb"
    // and "a\rb" therefore give "a\nb\n".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i] == '\r' ? '\n' : text[i];
  }
  // Empty text stays empty instead of turning into one blank line.
  if (!lines.empty() && lines.back() != '\n') lines += '\n';
  return lines;
}

}  // namespace

void TInsertCommands::Register() {
  Bind({{"InstTextFFM", [this] { InstTextFFMClick(); }},
        {"InsClipImgM", [this] { InsClipImgMClick(); }},
        {"CapDesktopM", [this] { CapDesktopMClick(); }},
        {"CapWinM", [this] { CapWinMClick(); }},
        {"CapAreaM", [this] { CapAreaMClick(); }},
        {"ScanImgM", [this] { ScanImgMClick(); }},
        {"InsertURL1", [this] { InsertURL1Click(); }},
        {"InsFullURLTM", [this] { InsFullURLTMClick(); }},
        {"Createlink1", [this] { Createlink1Click(); }},
        {"Insertimage1", [this] { Insertimage1Click(); }},
        {"InsertStyle1", [this] { InsertStyle1Click(); }}});
}

QTreeWidgetItem* TInsertCommands::InsertNode() {
  // Tested before the tree is asked, so the tree's selection is not touched when there is no page
  // or no project.
  if (!c_.Shell.ActiveEditor() || !Program().CurrentProject) return nullptr;
  return c_.Tree.MenuNodeSelected();
}

void TInsertCommands::Createlink1Click() {
  QTreeWidgetItem* node = InsertNode();
  if (!node) return;
  TMyEdit* page = c_.Shell.ActiveEditor();
  // The selected text goes into the building of the tag, and the tag in turn says whether the
  // selection is kept between its two halves.
  const TLinkTag tag = LinkTag(PageRefOf(*page), NodeRefOf(node), page->GetSelText());
  c_.Shell.InsertTagPair(tag.Open, tag.Close, 2, 0, tag.WithSelection);
  page->SetFocus();
}

void TInsertCommands::InsertURL1Click() {
  QTreeWidgetItem* node = InsertNode();
  if (!node) return;
  TMyEdit* page = c_.Shell.ActiveEditor();
  const TNodeRef ref = NodeRefOf(node);
  // No value at all leaves the page alone without a note; a value that is an empty string goes on
  // and gets the note in the status line.
  if (const auto url = NodeUrl(PageRefOf(*page), ref)) ReplaceSelectionByAddress(*page, ref, *url);
  page->SetFocus();
}

void TInsertCommands::InsFullURLTMClick() {
  QTreeWidgetItem* node = InsertNode();
  if (!node) return;
  TMyEdit* page = c_.Shell.ActiveEditor();
  const TNodeRef ref = NodeRefOf(node);
  ReplaceSelectionByAddress(*page, ref, FullUrl(PageRefOf(*page), ref));
  page->SetFocus();
}

// An empty address keeps the selection; the status line tells why.
void TInsertCommands::ReplaceSelectionByAddress(TMyEdit& page, const TNodeRef& node,
                                                const std::string& address) {
  if (address.empty())
    c_.Pages.ShowStatusNote(EmptyAddressNote(node));
  else
    page.SetSelText(address);
}

void TInsertCommands::Insertimage1Click() {
  QTreeWidgetItem* node = InsertNode();
  const TUnit* file = TProjTree::UnitOf(node);
  if (!file) return;
  imageinfo::TDCImageInfo info;
  // The picture's size is read only from a file that exists, but the tag is inserted either way.
  if (FileExists(file->FullPath))
    info.ReadFromFile(QString::fromStdString(files::ToNative(file->FullPath)));
  TMyEdit* page = c_.Shell.ActiveEditor();
  c_.Shell.InsertTagPair(PictureTag(PageRefOf(*page), *file, info.ImageWidth, info.ImageHeight), "",
                         0, 0, true);
  page->SetFocus();
}

void TInsertCommands::InsertStyle1Click() {
  QTreeWidgetItem* node = InsertNode();
  const TUnit* file = TProjTree::UnitOf(node);
  if (!file) return;
  TMyEdit* page = c_.Shell.ActiveEditor();
  c_.Shell.InsertTagPair(StyleSheetTag(PageRefOf(*page), *file), "", 0, 0, true);
  page->SetFocus();
}

void TInsertCommands::InstTextFFMClick() {
  TMyEdit* page = c_.Shell.ActiveEditor();
  if (!page) return;
  desktop::FileDialog dialog;
  dialog.InitialDir = c_.Pages.OpenFolder();
  dialog.Filter = OpenDialogFilter();
  const std::vector<std::string> chosen = desktop::Get().OpenFiles(dialog, true);
  if (chosen.empty()) return;
  std::string bytes;
  if (!ReadFileBytes(chosen.front(), bytes)) {
    desktop::MessageDlg(LoadErrorText(chosen.front()), desktop::Icon::Error, desktop::mbOK);
    return;
  }
  // The bytes are decoded first and their line breaks made uniform afterwards. The closing break
  // puts whatever follows the inserted text on a line of its own.
  page->EnterText(AsLines(TextOfAnyFile(bytes)));
}

void TInsertCommands::InsClipImgMClick() {
  if (!c_.Shell.ActiveEditor()) return;
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || !data->hasImage()) {
    ShowInfo("В буфере обмена нет рисунка."_w);
    return;
  }
  InsertGrabbedImage(QApplication::clipboard()->image());
}

// The component puts a capture on the clipboard only once it is inserted: a cancelled insert
// leaves the clipboard as it was.
void TInsertCommands::InsertCapture(const TCapture& capture) {
  if (!c_.Shell.ActiveEditor()) return;
  capture::TScreenCapture& component = c_.Views.ScreenCapture();
  // Auto is switched off for the length of the capture and its old value kept, so the clipboard is
  // written below and not by the component itself.
  const bool toClipboard = std::exchange(component.Auto, false);
  TRestoreOnThrow restore([&] { component.Auto = toClipboard; });
  const std::optional<pictures::TBitmap> shot = capture(component);
  // The normal path puts the setting back here; the guard above covers a capture that throws.
  component.Auto = toClipboard;
  // The order of the tests matters: the insert is tried whatever the clipboard setting, and the
  // copy is made only after the insert was accepted.
  if (shot && InsertGrabbedImage(shot->Image()) && toClipboard) component.CopyToClipboard();
}

void TInsertCommands::CapDesktopMClick() {
  InsertCapture([](capture::TScreenCapture& component) { return component.CaptureDesktop(); });
}

void TInsertCommands::CapWinMClick() {
  InsertCapture([](capture::TScreenCapture& component) { return component.CaptureActiveWindow(); });
}

void TInsertCommands::CapAreaMClick() {
  InsertCapture([](capture::TScreenCapture& component) { return component.CaptureArea(); });
}

void TInsertCommands::ScanImgMClick() {
  // The page is tested first, so that no scanner source is asked for when there is nowhere to
  // insert the picture.
  if (!c_.Shell.ActiveEditor() || twain::TWAIN_SelectImageSource(c_.Tree.window()) == 0) return;
  twain::TWAIN_SetHideSourceUI(true);
  twain::TWAIN_AcquireDibs(c_.Tree.window(), 0);
  if (twain::TWAIN_GetDibCount() == 0) return;
  QImage picture;
  // The first acquired picture is drawn into an image of our own before the acquired ones are
  // freed, since their memory cannot be read after that.
  twain::DrawDibOnImage(twain::TWAIN_GetDib(0), picture);
  twain::TWAIN_FreeAcquiredDibs();
  // Tested after the release, so a picture that could not be drawn still frees what was acquired.
  if (picture.isNull()) return;
  // The scan is also left in the image preview, and the picture inserted is the one read back from
  // there.
  c_.Views.ImagePreview().SetPicture(picture);
  InsertGrabbedImage(c_.Views.ImagePreview().Picture());
}

bool TInsertCommands::InsertGrabbedImage(const QImage& picture) {
  TMyEdit* page = c_.Shell.ActiveEditor();
  auto dialog = Launchers().find("PictureDialog");
  // Both the optimizer and the picture dialog must be registered; otherwise the user would go
  // through the first step with no second one to finish it.
  if (!page || picture.isNull() || !GrabbedImageOptimizer() || dialog == Launchers().end())
    return false;
  TGrabbedImage grabbed;
  // The proposed file lies beside the page's own file, else beside the last temporary copy, else
  // under a random name in the temp folder. A page C:\site\a.htm proposes C:\site\clipbrd.bmp.
  if (!page->FileName().empty()) {
    grabbed.FileName = ExtractFilePath(page->FileName()) + "clipbrd.bmp";
  } else if (const std::string temp = c_.Pages.LastTempFile(); !temp.empty()) {
    grabbed.FileName = ExtractFilePath(temp) + "clipbrd.bmp";
  } else {
    std::string name;
    RandomName(8, name);
    grabbed.FileName = files::TempDir() + name + ".bmp";
  }
  grabbed.Picture = picture;
  // Three bytes a pixel, without headers: 100 by 50 gives 15000. Starting from 3.0 makes the whole
  // product a double, so 40000 by 20000 gives 2400000000, which would overflow an int.
  const double bytes = 3.0 * grabbed.Picture.width() * grabbed.Picture.height();
  grabbed.SizeText = BytesText(static_cast<long long>(bytes));
  if (GrabbedImageOptimizer()(grabbed) != desktop::mrOk) return false;
  TLaunchPlace place;
  place.Text = grabbed.FileName;
  const TPageRef ref = PageRefOf(*page);
  // Only a project page gives the dialog a root and folder to start from; for other pages the file
  // name alone is passed. A root that is not found leaves the folder null as well.
  if (ref.Unit) {
    place.Root = ref.Project->GetRoot(ref.Unit->RootIndex);
    place.Dir = place.Root ? place.Root->FindDir(ref.Unit->Folder) : nullptr;
    place.SubDir = ref.Unit->SubFolder;
  }
  return dialog->second(place) == desktop::mrOk;
}
