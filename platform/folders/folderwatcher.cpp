/*
 * Turns inotify events into delayed callbacks, one round for each burst of changes. Watch enters a
 * folder in two maps: watches_ finds the callbacks by path, paths_ finds the paths by the system's
 * descriptor. ReadEvents sorts the events into kinds of change, Note gathers them by path in
 * pending_, and Deliver runs the callbacks whose filter wants them when the timer fires. Removing
 * a watch must keep both maps in step, since several watches can share a path and several paths a
 * descriptor.
 */
#include "platform/folders/folderwatcher.h"

#include <QPointer>
#include <QSocketNotifier>
#include <algorithm>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr int kBurstMs = 100;
constexpr uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

template <class T>
void Erase(std::vector<T>& items, const T& item) {
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

}  // namespace

TFolderWatcher::TWatch::TWatch(TFolderWatcher* watcher, std::string path, unsigned filter,
                               std::function<void()> changed)
    : watcher_(watcher), path_(std::move(path)), filter_(filter), changed_(std::move(changed)) {}

TFolderWatcher::TWatch::~TWatch() {
  if (watcher_) watcher_->Remove(this);
}

TFolderWatcher::TFolderWatcher(QObject* parent) : QObject(parent) {
  due_.setSingleShot(true);
  due_.setInterval(kBurstMs);
  connect(&due_, &QTimer::timeout, this, &TFolderWatcher::Deliver);
}

TFolderWatcher::~TFolderWatcher() {
  for (auto& [path, watches] : watches_)
    for (TWatch* watch : watches) watch->watcher_ = nullptr;
  // The notifier goes before the descriptor it polls is closed; left to QObject's destructor as a
  // child, it would outlive it.
  delete notifier_;
  if (fd_ >= 0) close(fd_);
}

bool TFolderWatcher::Open() {
  if (fd_ >= 0) return true;
  // ReadEvents reads until nothing is left, so a blocking descriptor would freeze the GUI thread
  // there.
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return false;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TFolderWatcher::ReadEvents);
  return true;
}

std::unique_ptr<TFolderWatcher::TWatch> TFolderWatcher::Watch(const std::string& folder,
                                                              unsigned filter,
                                                              std::function<void()> changed) {
  std::unique_ptr<TWatch> watch(new TWatch(this, folder, filter, std::move(changed)));
  if (Open())
    watch->wd_ = inotify_add_watch(fd_, folder.c_str(), IN_ONLYDIR | kNameEvents | IN_ATTRIB);
  // A failed watch is handed out but not registered, so no report reaches it; the caller learns of
  // it from Failed().
  if (watch->wd_ < 0) return watch;
  watches_[folder].push_back(watch.get());
  // inotify gives one descriptor per folder, not per path: a folder and a symbolic link to it get
  // the same one, and both paths are listed under it.
  std::vector<std::string>& paths = paths_[watch->wd_];
  if (std::find(paths.begin(), paths.end(), folder) == paths.end()) paths.push_back(folder);
  return watch;
}

void TFolderWatcher::Remove(TWatch* watch) {
  const auto found = watches_.find(watch->path_);
  if (found == watches_.end()) return;
  std::vector<TWatch*>& watches = found->second;
  Erase(watches, watch);
  const int wd = watch->wd_;
  // Worked out before the erase below, which destroys the list that watches refers to.
  const bool pathKeepsWd = std::any_of(watches.begin(), watches.end(),
                                       [wd](const TWatch* other) { return other->wd_ == wd; });
  if (watches.empty()) watches_.erase(found);
  if (wd < 0 || pathKeepsWd) return;
  // The descriptor is the folder's, whichever paths lead to it: it goes with its last path.
  std::vector<std::string>& paths = paths_[wd];
  Erase(paths, watch->path_);
  if (paths.empty()) {
    // Events still queued for this descriptor, and the IN_IGNORED that its removal causes, then
    // find no entry and are dropped.
    paths_.erase(wd);
    inotify_rm_watch(fd_, wd);
  }
}

void TFolderWatcher::ReadEvents() {
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) return;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Advanced before the event is handled, so that the continue statements below cannot loop on
      // the same event.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      const bool folder = event->mask & IN_ISDIR;
      if (event->mask & IN_Q_OVERFLOW) {
        // Changes were lost: every watched folder is due.
        for (const auto& [wd, paths] : paths_) Note(wd, kFileNames | kFolderNames | kAttributes);
      } else if (event->mask & IN_IGNORED) {
        // The folder went away and the system dropped its descriptor.
        const auto found = paths_.find(event->wd);
        if (found == paths_.end()) continue;
        for (const std::string& path : found->second) {
          const auto watches = watches_.find(path);
          if (watches == watches_.end()) continue;
          for (TWatch* watch : watches->second)
            if (watch->wd_ == event->wd) watch->wd_ = -1;
        }
        paths_.erase(found);
      } else if (event->mask & kNameEvents) {
        Note(event->wd, folder ? kFolderNames : kFileNames);
      } else if (event->mask & IN_ATTRIB) {
        // An attribute event without a name (len 0) concerns the watched folder itself, so it
        // counts as a folder's change.
        Note(event->wd, folder || event->len == 0 ? kAttributes : kFileAttributes);
      }
    }
  }
}

void TFolderWatcher::Note(int wd, unsigned kinds) {
  const auto found = paths_.find(wd);
  if (found == paths_.end()) return;
  for (const std::string& path : found->second) pending_[path] |= kinds;
  // A running timer is not restarted, so a steady stream of changes cannot put the report off:
  // changes at 0, 40 and 90 ms are reported at 100 ms. The timer serves all folders, so one that
  // changes late in a burst is reported sooner.
  if (!due_.isActive()) due_.start();
}

bool TFolderWatcher::Wants(const TWatch& watch, unsigned kinds) {
  const unsigned filter = watch.filter_;
  if (kinds & filter & (kFileNames | kFolderNames | kAttributes)) return true;
  // With kinds 8 (a file's attributes) a filter of 4 gets nothing, while 5 (file names and
  // attributes) gets the report.
  return (kinds & kFileAttributes) && (filter & kFileNames) && (filter & kAttributes);
}

void TFolderWatcher::Deliver() {
  // The changes are taken out first, so any noted while the callbacks run start a new round.
  const auto due = std::move(pending_);
  pending_.clear();
  // A callback may delete the watcher itself; after that only the local copies may be touched.
  const QPointer<TFolderWatcher> alive(this);
  for (const auto& [path, kinds] : due) {
    const auto found = watches_.find(path);
    if (found == watches_.end()) continue;
    // A report may remove watches (its refresh deletes nodes): each is looked up again.
    const std::vector<TWatch*> watches = found->second;
    // The pointers in the copy may dangle after a callback, so each is only compared until it is
    // found registered again.
    for (TWatch* watch : watches) {
      const auto now = watches_.find(path);
      if (now == watches_.end() ||
          std::find(now->second.begin(), now->second.end(), watch) == now->second.end())
        continue;
      if (!watch->Failed() && Wants(*watch, kinds)) watch->changed_();
      if (!alive) return;
    }
  }
}
