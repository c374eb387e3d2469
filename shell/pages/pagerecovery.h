#pragma once
// Keeps every page's unsaved text in a recovery file (see recovery::TRecoveryStore) a few seconds
// after its text last changed: the lines are taken as a snapshot that shares their storage, and a
// thread of its own writes it, so that neither the typing nor the pause waits for the disk. The
// file goes when the page is saved, closed, or back at its file's text. No recovery text is ever
// written into a page's file: restoring puts it into the page, which the user then saves.
// The writing thread runs in the background, below the program's other threads, and waits
// between chunks while the keys come.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/files/recoveryfiles.h"

class TMyEdit;
class TTextSnapshot;

class TPageRecovery : public QObject {
 public:
  static constexpr int kDelayMs = 2000;
  // Typing that never pauses is kept at least this often.
  static constexpr int kLongestWaitMs = 30000;
  explicit TPageRecovery(
      const std::string& nativeFolder = recovery::TRecoveryStore::DefaultFolder());
  // The writes and removals asked for are done first.
  ~TPageRecovery() override;

  // A new page: its changes are kept from now on.
  void Watch(TMyEdit& page);
  // The page was saved, or is closing: its file goes.
  void Drop(TMyEdit& page);
  // The pause after the last change before the texts are kept; 0 keeps nothing.
  void SetDelay(int ms);
  // Keeps the changed pages now.
  void KeepNow();
  // Waits (deadline ms) until every change is kept; false when the deadline passed first.
  bool WaitKept(int ms);
  // The native path of the page's recovery file (there or not).
  std::string FileOf(const TMyEdit& page) const;
  recovery::TRecoveryStore& Store() { return store_; }
  const recovery::TRecoveryStore& Store() const { return store_; }
  // A left file becomes the page's own.
  bool Adopt(const std::string& leftName, TMyEdit& page);

 private:
  struct TTask {
    int Page;
    recovery::TKeptPage About;
    std::shared_ptr<const TTextSnapshot> Text;  // nullptr: remove the file
  };
  struct TWatched {
    int Serial;
    bool Changed = false;
  };
  void Changed(TMyEdit& page);
  void Ask(TTask task);
  void Work();
  // Waits until the writes and removals asked for are done.
  bool Drain(int ms);
  bool Fill(const TTextSnapshot& text, const recovery::TPutPiece& put) const;
  void GiveWayToTyping() const;

  recovery::TRecoveryStore store_;
  QTimer timer_;
  QElapsedTimer waiting_;  // since the first change the timer waits to keep
  std::map<TMyEdit*, TWatched> pages_;
  std::atomic<long long> lastChange_{0};  // steady clock ticks of the last change of any page
  int nextSerial_ = 1;

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<TTask> tasks_;
  int busyPage_ = 0;      // the page being written, 0 when none
  bool abandon_ = false;  // the write under way is outdated
  bool stop_ = false;
  std::thread worker_;
};
