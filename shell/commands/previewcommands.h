#pragma once
// A page shown as a browser shows it: the Preview tab, the browser window, the local web server's
// mode, and the outside programs of "Browse with" and "Run with"; publishing the page to the
// project's server or an FTP server of the list.
#include <QPoint>
#include <functional>
#include <string>

#include "shell/commands/commandgroup.h"

class TMyEdit;

class TPreviewCommands : public TCommandGroup {
 public:
  using TCommandGroup::TCommandGroup;
  void Register() override;

  // Show: a failed temporary save stops, an untitled page is shown by its temporary copy.
  // Run: the page is handed on even when its temporary save failed; an untitled page is not.
  enum class TPrepareMode { Show, Run };
  // The address the active page is shown at: written first when modified or untitled, published
  // first when the settings say so, expanded into a copy when server-side includes are on.
  bool PreparePage(TPrepareMode mode, std::string& address);
  // The prepared address mapped to the local web server ("Redirect to Local HTTP").
  std::string LocalAddress(const std::string& prepared) const;
  // The source and preview tabs changed: the Preview tab shows the page.
  void ParentPagesChange(int index);
  void IntBrowseToolMClick();
  // The item of "Browse with" (browser, tags from 101) or "Run with" (tags from 201): a wizard's
  // sample page, the tree menu's file, or the active page.
  void RunWith(bool browser, int tag);
  // A wizard's "Preview...": "Browse with" at the point opens the sample page.
  void PreviewSample(const QPoint& at, std::function<void()> write);
  // The root node's FTP browser.
  void FTPConnectClick();
  // The page to an FTP server of the list.
  void SendToServer(const std::string& server);

  // 1 while a wizard's sample page waits for a browser of the list.
  int SamplePreview = 0;
  std::function<void()> SampleWriter;  // writes the sample page of the wizard asking

 private:
  std::string ExpandedCopy(TMyEdit& editor, const std::string& file);
  // The tree's file as a target: saved first, published first when the settings say so.
  bool TreeTarget(std::string& target);
};
