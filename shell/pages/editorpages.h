#pragma once
// The editor pages in their tabs: creating, loading, saving and closing them, the
// active page, its status panels and the temporary copies written for browsers.
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/pages/pagelist.h"

class QMainWindow;
class TPageHighlighters;
class TPageRecovery;
class TUnit;
struct TMainLayout;

struct TPageHooks {
  std::function<void(TMyEdit&)> Wire;       // keys, drops and questions of a new page
  std::function<void(TMyEdit&)> Placed;     // a new page is on the form
  std::function<void(TMyEdit*)> Activated;  // completion and AutoText follow the page
  std::function<void()> MenusChanged;
};

class TEditorPages : public IPageList {
 public:
  TEditorPages(QMainWindow& window, TMainLayout& layout, const TPageHighlighters& highlighters,
               TPageHooks hooks);
  ~TEditorPages();

  int PageCount() const;
  TMyEdit* PageEditor(int index) const;
  TMyEdit* ActiveEditor() const;
  TMyEdit* EditorOfUnit(const TUnit& unit) const;
  int FindPageByFileName(const std::string& fileName) const;
  bool GetSelectedText(std::string& text) const;
  TMyEdit* NewEditorPage();
  bool OpenFilePage(const std::string& fileName, int unitIndex, int rootIndex);
  // Every page of a file of the open project, whatever road opened it (the Open dialog, the
  // command line, the recent files, a page open before its project), becomes that file's page
  // as the tree opens it: one file, one page, which the project's commands find.
  void TieProjectFilePages();
  bool LoadEditorFile(TMyEdit* editor, const std::string& fileName);
  bool ReloadPage(TMyEdit* editor);
  // Reloads a page whose file another program changed, and shows its status again.
  bool ReloadChangedPage(TMyEdit* editor);
  bool SaveEditor(TMyEdit* editor, bool asTemp);
  bool SaveEditorAs();
  bool SaveAllPages(bool skipOutside);
  // False when the page stays open: its question was cancelled, or a save failed (which the page
  // said). A No drops the unsaved text and writes nothing.
  bool ClosePage(TMyEdit* editor, bool ask, bool discard);
  // The status panels and the tab's picture of the page.
  void UpdateStatus(TMyEdit* editor);
  // The active page changed.
  void EditPagesChange();
  // Deletes the temporary copies.
  void DeleteTempFiles();
  // The pages' unsaved texts kept against a kill, a crash or the display going away.
  TPageRecovery& Recovery() const { return *recovery_; }
  // Offers back what ended runs of the program left unsaved.
  void OfferLeftTexts();

  // IPageList
  std::vector<TMyEdit*> Pages() const override;
  TMyEdit* NewPage() override;
  void SetActivePage(TMyEdit* editor) override;
  void ShowFirstPage() override;
  void ApplyEditorViews() override;
  void SetPageLanguage(TMyEdit* editor, int language) override;
  std::string& OpenFolder() override { return openFolder_; }
  std::string LastTempFile() const override;
  void ShowStatusNote(const std::string& text) override;

 private:
  void WirePage(TMyEdit* editor);
  void ApplyEditorView(TMyEdit* editor);
  void SetEditorLanguage(TMyEdit* editor, int index);
  void UpdateTabImage(TMyEdit* editor);
  // The file's name, marked where the file is left cut.
  void SetTabText(TMyEdit* editor);

  QMainWindow& window_;
  TMainLayout& layout_;
  const TPageHighlighters& highlighters_;
  TPageHooks hooks_;
  std::vector<std::string> tempFiles_;
  std::string openFolder_;
  std::unique_ptr<TPageRecovery> recovery_;
};

// The open dialogs' file types.
std::string OpenDialogFilter();
