#pragma once
// What one folder import found but did not import, counted by reason, and the line that closes
// the import's log.
#include <array>
#include <string>

enum class TLeftOutReason {
  BelowDepth,      // below the chosen depth
  Destination,     // the folder the import writes into, and what it holds
  Empty,           // a folder without files, left out by "Skip empty folders"
  Hidden,          // a name starting with a dot, and what such a folder holds
  FolderLink,      // a link to a folder, not followed
  AlreadyInPlace,  // the project file at its own place already
  LineBreak,       // a name with a line break, which no project file can hold
  NotCopied,       // refused, declined, failed, or beyond the project's file limit
  Count
};

class TImportLeftOut {
 public:
  void Add(TLeftOutReason reason, bool isFile);
  int Files(TLeftOutReason reason) const;
  // "Найдено, но не импортировано — файлов: 3, папок: 1 (ниже выбранной глубины — файлов: 3,
  // папок: 1)", a reason for each non-zero count.
  std::string Summary() const;

 private:
  struct TCounts {
    int Files = 0;
    int Folders = 0;
  };
  std::array<TCounts, static_cast<size_t>(TLeftOutReason::Count)> FCounts{};
};
