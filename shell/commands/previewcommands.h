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

  // Show: the page's text as it stands, from a copy (a failed copy stops); an untitled page by its
  // temporary file. Run: the page's file as last saved; an untitled page is not handed on.
  enum class TPrepareMode { Show, Run };
  // The address the active page is shown at: published first when the settings say so (as last
  // saved), expanded in a copy when server-side includes are on. The page's file is not written.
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
  // The tree's file as a target: published first when the settings say so; for a browser, the
  // copy of its modified page.
  bool TreeTarget(bool browser, std::string& target);
};
