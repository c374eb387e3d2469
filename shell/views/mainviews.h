#pragma once
// The window's views as the commands reach them: panes, bars, the source and preview tabs, the
// typing aids' switches, the screen capture and the menus' states; and the views' own handling
// of menus opening, the Options dialog's changes and the project tree's clicks.
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMainWindow;
class QTreeWidgetItem;
class TCommandRegistry;
class TEditorPages;
class TEditorStyleMenu;
class TImagePreview;
class TMainBars;
class TMainWindowOpt;
class TMyEdit;
class TPaletteConsole;
class TlkSystemPaletteChangedNotifier;
class TTypingAids;
struct TMainLayout;
namespace capture {
class TScreenCapture;
}

class IMainViews {
 public:
  virtual ~IMainViews() = default;
  // Enable rules of the menus, run when a menu opens and when the page or the project changes.
  virtual void UpdateMenuStates() = 0;
  virtual void CloseWindow() = 0;
  virtual void SetStatusBarShown(bool shown) = 0;
  virtual void SetMessagesShown(bool shown) = 0;
  // Shown, the panel shows the tree's selected picture.
  virtual void SetImagePreviewShown(bool shown) = 0;
  virtual TImagePreview& ImagePreview() = 0;
  // The file tabs above the pages and the source and preview tabs below, or the other way.
  virtual void SetFileTabsSwapped(bool swapped) = 0;
  // Flat bars with the flat-bar colour behind the palette, or raised bars on the button face.
  virtual void SetFlatBars(bool flat) = 0;
  virtual void SetBarShown(const std::string& bar, bool shown) = 0;
  virtual void Customize() = 0;
  virtual void ToggleSourcePreview() = 0;
  // The Preview tab shows the address; false when it has no browser.
  virtual bool ShowInPreview(const std::string& address) = 0;
  virtual void SetCompletionTimer(bool on) = 0;
  virtual void SetupAutoText(TMyEdit* editor) = 0;
  virtual void ShowEditorMode(int item) = 0;
  virtual capture::TScreenCapture& ScreenCapture() = 0;
  // The next activation of the program checks no page for outside changes.
  virtual void SkipActivationCheck() = 0;
  virtual void PopupBrowseWith(const QPoint& at) = 0;
};

class TMainViews : public IMainViews {
 public:
  struct TParts {
    QMainWindow& Window;
    TMainLayout& Layout;
    TMainBars& Bars;
    TCommandRegistry& Commands;
    TEditorPages& Pages;
    TTypingAids& Typing;
    std::function<void()> SkipActivationCheck;
  };
  TMainViews(TParts parts, std::function<void(int)> modeChosen);
  ~TMainViews() override;

  // The palette's pages take the bars' colour.
  void SetPalette(TPaletteConsole& palette) { palette_ = &palette; }
  // The views' state from the user's values, when the window is first shown.
  void ApplyViewsState();
  // Reads the bars' visibility (the user may have closed one by hand) into the user's values
  // and checks the toggles from them.
  void ToolbarsViewMPopup();
  // Shows the tree menu's items that apply to the node.
  void ProjTreeMenuItems(QTreeWidgetItem* node);
  void ProjTreeClick();
  TEditorStyleMenu& EditorStyleMenu() const { return *editorStyle_; }

  void UpdateMenuStates() override;
  void CloseWindow() override;
  void SetStatusBarShown(bool shown) override;
  void SetMessagesShown(bool shown) override;
  void SetImagePreviewShown(bool shown) override;
  TImagePreview& ImagePreview() override;
  void SetFileTabsSwapped(bool swapped) override;
  void SetFlatBars(bool flat) override;
  void SetBarShown(const std::string& bar, bool shown) override;
  void Customize() override;
  void ToggleSourcePreview() override;
  bool ShowInPreview(const std::string& address) override;
  void SetCompletionTimer(bool on) override;
  void SetupAutoText(TMyEdit* editor) override;
  void ShowEditorMode(int item) override;
  capture::TScreenCapture& ScreenCapture() override { return *screenCap_; }
  void SkipActivationCheck() override;
  void PopupBrowseWith(const QPoint& at) override;

 private:
  void ViewMenuPopup();
  void EditorStylesFSMPopup();
  void BGColorBoxChange();
  void ApplyOptionsView(const TMainWindowOpt& options);
  // The palette's tab strip in the bars' colour, again whenever the system colours change.
  void ColourTagTabs();

  TParts parts_;
  TPaletteConsole* palette_ = nullptr;
  bool samplePopup_ = false;  // "Browse with" pops up for a wizard's sample page
  std::unique_ptr<capture::TScreenCapture> screenCap_;
  std::unique_ptr<TEditorStyleMenu> editorStyle_;
  std::optional<bool> flatBars_;
  std::unique_ptr<TlkSystemPaletteChangedNotifier> colourWatch_;
};
