#pragma once
// Watches folders for changes of their entries through one inotify instance read on the GUI
// thread (no thread of its own). Changes come in bursts: a folder's report is due 100 ms after
// the first change of a burst, and the changes until then make that one report. A report goes to
// the watches registered for the folder's path when it is due, so a watch removed in the
// meantime gets nothing.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QSocketNotifier;

class TFolderWatcher : public QObject {
 public:
  // What a watch reports: the bits of the system's change filter. Attribute changes of files
  // count only for a watch that reports file names as well.
  enum Filter : unsigned { kFileNames = 1, kFolderNames = 2, kAttributes = 4 };

  // One watched folder; destroying it stops the watch.
  class TWatch {
   public:
    ~TWatch();
    TWatch(const TWatch&) = delete;
    TWatch& operator=(const TWatch&) = delete;

    // The folder could not be watched (gone, no permission, the system's limit) or went away;
    // such a watch reports nothing.
    bool Failed() const { return wd_ < 0; }
    unsigned Filter() const { return filter_; }
    void SetFilter(unsigned filter) { filter_ = filter; }

   private:
    friend class TFolderWatcher;
    TWatch(TFolderWatcher* watcher, std::string path, unsigned filter,
           std::function<void()> changed);

    TFolderWatcher* watcher_;
    std::string path_;
    unsigned filter_;
    std::function<void()> changed_;
    int wd_ = -1;
  };

  explicit TFolderWatcher(QObject* parent = nullptr);
  ~TFolderWatcher() override;

  // Starts watching the folder (native path); `changed` runs on each report due to it.
  std::unique_ptr<TWatch> Watch(const std::string& folder, unsigned filter,
                                std::function<void()> changed);

 private:
  // The kinds of change a report carries: the filter's bits, and attribute changes of files.
  static constexpr unsigned kFileAttributes = 8;

  bool Open();
  void Remove(TWatch* watch);
  void ReadEvents();
  void Note(int wd, unsigned kinds);
  void Deliver();
  static bool Wants(const TWatch& watch, unsigned kinds);

  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  QTimer due_;
  std::unordered_map<std::string, std::vector<TWatch*>> watches_;  // by path
  std::unordered_map<int, std::vector<std::string>> paths_;        // by watch descriptor
  std::unordered_map<std::string, unsigned> pending_;              // path -> kinds
};
