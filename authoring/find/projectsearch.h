#pragma once
// Find or replace over the text files of the open project. Hits of a search become lines of the
// main window's message list; only files with replacements are written (atomically, keeping
// their other bytes); a file that cannot be written is named in the message list with its cause,
// before the replace asks, and its hits are not counted.
// A UTF-8 page is searched in the text its editor page shows and written back in UTF-8; one whose
// bytes are not all UTF-8 is not written. A file open in a page with unsaved edits is searched in
// the page's text and replaced there (one undo step); its file is left to the page's own save.
#include <functional>
#include <string>

#include "authoring/find/textsearch.h"

class TProject;
class TProjectRoot;
class TUnit;

struct TProjectSearch {
  TSearchQuery Query;
  bool Replace = false;
  std::string Replacement;
  bool WholeText = false;  // search the whole text (hits may span lines), else line by line
  // Which files take part (besides existing and being of a text type).
  std::function<bool(int rootIndex, const TProjectRoot&, const TUnit&)> Takes;
  // The message of a hit in a file.
  std::function<std::string(const TUnit&)> HitMessage;

  // The number of hits found or replaced. A replace counts the hits and their files first and
  // asks before it writes (and then about unsaved pages, SaveOpenPagesFirst); -1 when the user
  // declined.
  int Run(TProject& project) const;

 private:
  // The hits in the file, listed or replaced unless countOnly; -1 when a replace refuses the
  // file (named in the message list).
  int RunFile(TUnit& unit, int rootIndex, bool countOnly) const;
};

// Asks to save open project pages with unsaved changes (Yes saves them); false on Cancel.
bool SaveOpenPagesFirst(bool replace);
// "Произведено замен: " or "Всего найдено: " and the count.
void ShowSearchCount(bool replace, int count);
