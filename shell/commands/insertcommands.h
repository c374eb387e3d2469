#pragma once
// The Insert menu: references to project tree nodes (link, address, picture, style sheet), the
// text of a file, and grabbed pictures (clipboard, screen capture, scanner) through the image
// optimizer and the picture dialog.
#include <functional>
#include <string>

#include "shell/commands/commandgroup.h"

class QTreeWidgetItem;
class TMyEdit;
struct TNodeRef;

class TInsertCommands : public TCommandGroup {
 public:
  using TCommandGroup::TCommandGroup;
  void Register() override;

  void Createlink1Click();
  void InsertURL1Click();
  void InsFullURLTMClick();
  void Insertimage1Click();
  void InsertStyle1Click();
  void InstTextFFMClick();
  void InsClipImgMClick();
  void CapDesktopMClick();
  void CapWinMClick();
  void CapAreaMClick();
  void ScanImgMClick();
  // 1: the clipboard's picture, 2: the image preview's.
  void InsertGrabbedImage(int mode);

 private:
  // The node an insert command works on: the tree menu's node made the selection again.
  QTreeWidgetItem* InsertNode();
  // An empty address keeps the selection; the status line tells why.
  void ReplaceSelectionByAddress(TMyEdit& page, const TNodeRef& node, const std::string& address);
  // A capture that was cancelled or failed inserts nothing.
  void InsertCapture(const std::function<bool()>& capture);
};
