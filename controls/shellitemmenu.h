#pragma once
// The folder tree's item menu, in place of the system shell's context menu, which Linux lacks:
// "Open" (the default command), "Open Containing Folder", "Copy Path", "Rename", "Move to Trash"
// and "Properties", each shown when the items allow it. It also carries out a command without
// the menu: the properties, the default command or a named verb. Its actions have object names,
// so the language file of the form holding the tree gives them their texts; an action's tool tip
// is its help, which goes to the application hint as verb + "|" + help while the entry is
// highlighted. The menu renames nothing itself: choosing "Rename" is reported to the caller.
#include <QMenu>
#include <string>
#include <string_view>
#include <vector>

class TShellItemMenu : public QMenu {
 public:
  enum TMode { kMenu, kProperties, kDefault, kVerb };

  explicit TShellItemMenu(QWidget* parent);

  // Runs the mode on the items (native paths) with their common attributes (shellns bits): the
  // menu opens at the screen point, kVerb takes "open", "opencontaining", "copypath", "rename",
  // "delete" or "properties". With `ask` false nothing is asked or reported. True when the
  // command was carried out, when the menu closed without one, or when a rename was asked for;
  // false without items, for a verb the items do not allow and when the command failed.
  bool Invoke(const std::vector<std::string>& items, unsigned attributes, TMode mode,
              std::string_view verb, bool ask, const QPoint& at);
  // The same on what a Windows-form path names: the item, or with "*" or "?" in its name every
  // matching entry of its folder.
  bool InvokePath(const std::string& path, TMode mode, std::string_view verb, bool ask,
                  const QPoint& at);
  // Whether the last run chose "Rename".
  bool RenameRequested() const { return renameRequested_; }

 private:
  QAction* AddCommand(const char* name, const char* verb, const char* caption, const char* help);
  QAction* ActionOf(std::string_view verb) const;
  void ShowFor(const std::vector<std::string>& items, unsigned attributes);
  bool Run(QAction* action, const std::vector<std::string>& items, bool ask);

  bool renameRequested_ = false;
};

// Whether the name holds "*" or "?".
bool HasWildcards(std::string_view name);
