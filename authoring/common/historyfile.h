#pragma once
// A history file: the recent entries of one combo box or list, one a line, in the current user's
// preferences folder. Missing or unreadable reads as empty; a failed write is ignored.
#include <string>
#include <vector>

class THistoryFile {
 public:
  // limit 0: no limit. newestFirst: new entries go to the top and the last one drops out beyond
  // the limit; otherwise they go to the end and the first one drops out.
  THistoryFile(std::string fileName, int limit, bool newestFirst);

  // The file's place: the current user's preferences folder + the name ("" without a user).
  std::string Path() const;
  // True when the file could be read (the entries are then its lines).
  bool Load();
  // Writes every entry at once (temporary file, then rename); false when it failed.
  bool Save() const;
  // Adds text when no entry equals it exactly; true when added.
  bool Add(const std::string& text);

  std::vector<std::string> Entries;

 private:
  std::string FFileName;
  int FLimit;
  bool FNewestFirst;
};

// True when no entry equals text (case-sensitive).
bool IsNewComboText(const std::string& text, const std::vector<std::string>& entries);
