#pragma once
// A group of the main window's commands by concern. A group binds its handlers by id in the
// registry and reaches the window only through the narrow interfaces of its context.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

class IMainViews;
class IPageList;
class IProjectSession;
class IShellServices;
class TCommandRegistry;
class TProjTree;

struct TCommandContext {
  IShellServices& Shell;  // pages, tree look-ups, messages
  IPageList& Pages;
  IProjectSession& Session;
  IMainViews& Views;
  TProjTree& Tree;
  TCommandRegistry& Commands;
};

class TCommandGroup {
 public:
  explicit TCommandGroup(const TCommandContext& context) : c_(context) {}
  virtual ~TCommandGroup() = default;
  TCommandGroup(const TCommandGroup&) = delete;
  TCommandGroup& operator=(const TCommandGroup&) = delete;

  // Binds the group's handlers in the context's registry.
  virtual void Register() = 0;

 protected:
  using THandlers = std::initializer_list<std::pair<const char*, std::function<void()>>>;
  void Bind(THandlers handlers);
  // Binds commands that only open their dialog, the launcher of their definition.
  void BindDialogs(std::initializer_list<const char*> ids);
  // The command's check mark, as its button was set before the click.
  bool Checked(const std::string& id) const;

  TCommandContext c_;
};
