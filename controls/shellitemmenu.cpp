/*
 * Builds the item menu and runs its commands, with or without showing it. An action carries its
 * verb as data, and that verb links the visibility rules, the hint and the call into shellcmd.
 * InvokePath turns a path or mask into items and their common attributes and passes them to
 * Invoke, which sets the visibility, finds the action and runs it. A rename is just recorded in
 * renameRequested_ for the caller to pick up after the call.
 */
#include "controls/shellitemmenu.h"

#include "controls/shellcommands.h"
#include "controls/shellnamespace.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "platform/windows/apphint.h"

namespace {

std::string VerbOf(const QAction* action) { return action->data().toString().toStdString(); }

// The attributes of the item at a native path; 0 when it is not there.
unsigned AttributesOf(const std::string& item) {
  // A path that cannot be parsed or described gives no attributes, which hides every command for
  // it.
  const auto list = shellns::ParsePath(item);
  const auto info = list ? shellns::DescribeItem(*list) : std::nullopt;
  return info ? info->attributes : 0;
}

}  // namespace

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != name.npos; }

TShellItemMenu::TShellItemMenu(QWidget* parent) : QMenu(parent) {
  setObjectName("ShellItemMenu");
  setDefaultAction(AddCommand("ShellOpenM", "open", "&Открыть",
                              "Открывает объект программой, назначенной для него"));
  AddCommand("ShellOpenFolderM", "opencontaining", "Открыть &папку с объектом",
             "Открывает папку, в которой лежит объект");
  AddCommand("ShellCopyPathM", "copypath", "&Копировать путь",
             "Копирует путь к объекту в буфер обмена");
  addSeparator();
  AddCommand("ShellRenameM", "rename", "Переи&меновать", "Переименовывает объект");
  AddCommand("ShellTrashM", "delete", "Переместить в корз&ину", "Перемещает объект в корзину");
  addSeparator();
  AddCommand("ShellPropertiesM", "properties", "&Свойства", "Показывает свойства объекта");
  connect(this, &QMenu::hovered, this, [](QAction* action) {
    apphint::Set(VerbOf(action) + "|" + wintext::FromQt(action->toolTip()));
  });
  connect(this, &QMenu::aboutToHide, this, [] { apphint::Set(""); });
}

QAction* TShellItemMenu::AddCommand(const char* name, const char* verb, const char* caption,
                                    const char* help) {
  QAction* action = addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::fromLatin1(name));
  action->setData(QString::fromLatin1(verb));
  action->setToolTip(QString::fromUtf8(help));
  return action;
}

// Returns null for an unknown verb. Separators are skipped because they carry no verb and would
// match an empty one.
QAction* TShellItemMenu::ActionOf(std::string_view verb) const {
  for (QAction* action : actions())
    if (!action->isSeparator() && VerbOf(action) == verb) return action;
  return nullptr;
}

// Besides the menu's look this decides what Invoke may run, as it tests the same visibility. The
// verbs must be spelt as in the constructor, since the results of ActionOf are used here without a
// null test.
void TShellItemMenu::ShowFor(const std::vector<std::string>& items, unsigned attributes) {
  const bool onDisk = attributes & shellns::kFileSystem;
  const bool changeable = attributes & shellns::kCanRename;
  for (const char* verb : {"open", "opencontaining", "copypath"})
    ActionOf(verb)->setVisible(onDisk);
  // A new name can go to one item alone, so a selection of two or more hides the command.
  ActionOf("rename")->setVisible(changeable && items.size() == 1);
  ActionOf("delete")->setVisible(changeable);
  ActionOf("properties")->setVisible(attributes & shellns::kHasPropSheet);
}

bool TShellItemMenu::Run(QAction* action, const std::vector<std::string>& items, bool ask) {
  const std::string verb = VerbOf(action);
  if (verb == "open") return shellcmd::Open(items);
  if (verb == "opencontaining") return shellcmd::OpenContainingFolders(items);
  if (verb == "copypath") return shellcmd::CopyPaths(items);
  if (verb == "delete") return shellcmd::MoveToTrash(items, ask);
  if (verb == "properties") return shellcmd::ShowProperties(items);
  // Any verb not handled above ends up here as a rename, so a new command needs its own branch
  // before this line.
  renameRequested_ = true;
  return true;
}

bool TShellItemMenu::Invoke(const std::vector<std::string>& items, unsigned attributes, TMode mode,
                            std::string_view verb, bool ask, const QPoint& at) {
  // Reset before the first return, so that RenameRequested does not report an earlier call.
  renameRequested_ = false;
  if (items.empty()) return false;
  ShowFor(items, attributes);
  if (mode == kMenu) {
    QAction* chosen = exec(at);
    // Closing the menu without a choice counts as success.
    return !chosen || Run(chosen, items, ask);
  }
  // verb matters in kVerb mode alone; the other two modes use a fixed one.
  QAction* action = ActionOf(mode == kVerb ? verb : mode == kDefault ? "open" : "properties");
  return action && action->isVisible() && Run(action, items, ask);
}

bool TShellItemMenu::InvokePath(const std::string& path, TMode mode, std::string_view verb,
                                bool ask, const QPoint& at) {
  std::vector<std::string> items;
  const std::string name = ExtractFileName(path);
  // The folder part is put before each entry found, as the listing yields bare names.
  if (HasWildcards(name)) {
    const std::string folder = ExtractFilePath(path);
    for (const TSearchRec& entry : ListDirectory(folder, name))
      items.push_back(files::ToNative(folder + entry.Name));
  } else if (FileExistsByAttributes(path)) {
    // Trailing slashes are cut because the commands take the name after the last slash: /home/a/
    // would have an empty one. The root keeps its single slash.
    std::string item = files::ToNative(path);
    while (item.size() > 1 && item.back() == '/') item.pop_back();
    items.push_back(item);
  }
  // Starts with all bits set and keeps those that every item has: a file and a folder together
  // lose kFolder but keep kFileSystem. One item that cannot be described clears them all.
  unsigned attributes = items.empty() ? 0 : ~0u;
  for (const std::string& item : items) attributes &= AttributesOf(item);
  return Invoke(items, attributes, mode, verb, ask, at);
}
