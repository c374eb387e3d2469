/*
 * Owns the window's command groups and hands out the few that are called directly as well as
 * through the registry. Bound handlers hold pointers to their groups, so this object must live as
 * long as those commands can run.
 */
#pragma once
// The main window's commands, group by group, bound in the registry of their context.
#include <memory>

#include "shell/commands/commandgroup.h"

class TEditCommands;
class TFileCommands;
class TFormatCommands;
class THelpCommands;
class TInsertCommands;
class TPreviewCommands;
class TProjectCommands;
class TToolsCommands;
class TTreeCommands;
class TViewCommands;

class TMainCommands {
 public:
  explicit TMainCommands(const TCommandContext& context);
  // Declared without a body: the group types are incomplete here, and a unique_ptr cannot delete
  // such a type.
  ~TMainCommands();

  TFormatCommands& Format() const { return *format_; }
  TTreeCommands& Tree() const { return *tree_; }
  TPreviewCommands& Preview() const { return *preview_; }
  TToolsCommands& Tools() const { return *tools_; }

 private:
  std::unique_ptr<TFileCommands> files_;
  std::unique_ptr<TEditCommands> edit_;
  std::unique_ptr<TFormatCommands> format_;
  std::unique_ptr<TViewCommands> view_;
  std::unique_ptr<TProjectCommands> project_;
  std::unique_ptr<TTreeCommands> tree_;
  std::unique_ptr<TInsertCommands> insert_;
  std::unique_ptr<TToolsCommands> tools_;
  std::unique_ptr<TPreviewCommands> preview_;
  std::unique_ptr<THelpCommands> help_;
};
