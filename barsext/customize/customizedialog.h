#pragma once
// The modeless "Customize" dialog of one manager: its Toolbars, Commands and Options pages, the
// manager's Help button and the Close button. Closing it in any way ends the manager's
// customizing mode.
#include <QDialog>

class QTabWidget;
class QToolButton;
class TbxBarManager;
class TbxCommandsPage;
class TbxOptionsPage;
class TbxToolbarsPage;

class TbxBarCustomizingForm : public QDialog {
  Q_OBJECT

 public:
  explicit TbxBarCustomizingForm(TbxBarManager& manager);

  TbxBarManager& Manager() const { return manager_; }
  QTabWidget& Pages() const { return *pages_; }
  TbxToolbarsPage& Toolbars() const { return *toolbars_; }
  TbxCommandsPage& Commands() const { return *commands_; }
  TbxOptionsPage& Options() const { return *options_; }
  QToolButton& HelpButton() const { return *help_; }

  // The commands list and the options follow the manager's style.
  void UpdateStyle();
  // The Help button shows while the manager asks for it, with the manager's glyph.
  void UpdateHelpButton();

 private:
  TbxBarManager& manager_;
  QTabWidget* pages_;
  TbxToolbarsPage* toolbars_;
  TbxCommandsPage* commands_;
  TbxOptionsPage* options_;
  QToolButton* help_;
};
