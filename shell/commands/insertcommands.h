#pragma once
// The Insert menu: references to project tree nodes (link, address, picture, style sheet), the
// text of a file, and grabbed pictures (clipboard, screen capture, scanner) through the image
// optimizer and the picture dialog.
#include <functional>
#include <optional>
#include <string>

#include "images/picture/bitmap.h"
#include "shell/commands/commandgroup.h"

class QTreeWidgetItem;
class TMyEdit;
struct TNodeRef;
namespace capture {
class TScreenCapture;
}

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
  // The picture through the optimizer and the picture dialog; whether both were accepted.
  bool InsertGrabbedImage(const QImage& picture);

 private:
  // The node an insert command works on: the tree menu's node made the selection again.
  QTreeWidgetItem* InsertNode();
  // An empty address keeps the selection; the status line tells why.
  void ReplaceSelectionByAddress(TMyEdit& page, const TNodeRef& node, const std::string& address);
  // Nothing for a cancelled capture.
  using TCapture =
      std::function<std::optional<pictures::TBitmap>(capture::TScreenCapture& component)>;
  // A capture that was cancelled or failed inserts nothing.
  void InsertCapture(const TCapture& capture);
};
