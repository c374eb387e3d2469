#pragma once
// Recovery files: a page's unsaved text as it stood a few seconds after the user last typed,
// kept so that a kill, a crash, a power cut or the display going away costs at most those
// seconds. They lie in the folder "recovery" of the user's data folder (mode 0700), a file per
// page (mode 0600) named after the run that wrote it, "<run>-<page>.rec". A run holds a lock on
// its file "<run>.lock" while it lives; a run is "<pid>-<process start>-<random>", so a pid used
// again is never taken for the run. The files of a run whose lock is free were left by a run that
// ended without removing them. A file is written whole under a temporary name in the folder,
// waited for on disk and renamed over the last one; its length and checksum are checked before
// its text is given back, and a file that fails them is renamed "<name>.damaged" and kept. The
// folder is opened once, judged by what was opened, and every file is opened relative to it
// without following a link.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace recovery {

struct TKeptPage {
  std::string FileName;     // the page's file, Windows form; "" for a page never saved
  std::int64_t KeptAt = 0;  // when the text was kept, seconds since the epoch
};

// A file that ended runs left: a damaged one is set aside as it is found, Name its new name,
// About as far as it could be read.
struct TLeftText {
  std::string Name;  // in the folder
  TKeptPage About;
  bool Damaged = false;
};

// Puts the next piece of a text; false when it cannot be written.
using TPutPiece = std::function<bool(std::string_view)>;
// Puts every piece of a text; false when a put failed or the write is to stop.
using TFillText = std::function<bool(const TPutPiece&)>;

class TRecoveryStore {
 public:
  // The native folder under the user's data folder.
  static std::string DefaultFolder();
  // Opens (making it) the folder and takes the run's lock; without the folder nothing is kept
  // (Ok is false).
  explicit TRecoveryStore(const std::string& nativeFolder = DefaultFolder());
  // The run ends: its lock file goes; its recovery files stay where pages were not removed.
  ~TRecoveryStore();
  TRecoveryStore(const TRecoveryStore&) = delete;
  TRecoveryStore& operator=(const TRecoveryStore&) = delete;

  bool Ok() const { return folder_ >= 0 && lock_ >= 0; }
  const std::string& Folder() const { return folderName_; }
  const std::string& Run() const { return run_; }
  // The name in the folder of a page's file.
  std::string NameOf(int page) const;

  // Write and Remove may run on a thread of their own, one at a time.
  // The page's file: the header, size bytes put by fill, the checksum; whole or not at all, the
  // last one staying when it fails.
  bool Write(int page, const TKeptPage& about, size_t size, const TFillText& fill);
  void Remove(int page);

  // The files that ended runs left.
  std::vector<TLeftText> Left();
  // A left file's text, checked whole; false when the file is gone or damaged (it is then set
  // aside, and setAside names it).
  bool ReadText(const std::string& name, std::string& text, std::string* setAside = nullptr);
  // A left file becomes this run's file of the page.
  bool Adopt(const std::string& name, int page);
  void Discard(const std::string& name);

 private:
  bool OpenFolder(const std::string& nativeFolder);
  bool TakeRunLock();
  // Whether the run that wrote the named file still lives (or is this process).
  bool RunLives(std::string_view run) const;
  std::string SetAside(const std::string& name);
  // Temporaries and lock files that ended runs left.
  void RemoveEndedRunsLeftovers(const std::vector<std::string>& names);

  int folder_ = -1;
  int lock_ = -1;
  std::string folderName_;
  std::string run_;
  std::string process_;  // "<pid>-<process start>-": the runs of this process
};

}  // namespace recovery
