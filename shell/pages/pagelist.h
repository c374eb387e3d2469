#pragma once
// What the commands use of the editor pages beyond the page services: the list, a new blank
// page, the active page, the pages' view and language, the open dialogs' folder and the status
// line's notes.
#include <string>
#include <vector>

class TMyEdit;

class IPageList {
 public:
  virtual ~IPageList() = default;

  virtual std::vector<TMyEdit*> Pages() const = 0;
  // A blank page, made the active one; nullptr when no more pages may open.
  virtual TMyEdit* NewPage() = 0;
  virtual void SetActivePage(TMyEdit* editor) = 0;
  // The first page becomes the active one, so that closing goes from the first.
  virtual void ShowFirstPage() = 0;
  // Gutter, line numbers and hidden characters of every page by the user's options.
  virtual void ApplyEditorViews() = 0;
  // Sets the page's language (-1 plain text), its highlighter, completion and AutoText.
  virtual void SetPageLanguage(TMyEdit* editor, int language) = 0;
  // The folder the open dialogs start in.
  virtual std::string& OpenFolder() = 0;
  // The temporary copy written last; empty when none was.
  virtual std::string LastTempFile() const = 0;
  // A note in the status line for a while, over the panels.
  virtual void ShowStatusNote(const std::string& text) = 0;
};
