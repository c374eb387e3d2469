/*
 * Lists mounted device volumes and signals changes of the mount table, through a source that Set
 * can replace. Get looks at the installed source on each call, so connections made to an earlier
 * source stay with that one.
 */
#include "platform/folders/volumes.h"

#include <QSocketNotifier>
#include <QStorageInfo>

#include <fcntl.h>
#include <unistd.h>

namespace volumes {
namespace {

// The system's mount table; /proc/self/mountinfo signals each change as an exceptional
// condition to poll.
class SystemVolumes : public Source {
 public:
  SystemVolumes() : table_(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {
    // Without the table the volumes can still be listed, but Changed is not emitted.
    if (table_ < 0) return;
    notifier_ = new QSocketNotifier(table_, QSocketNotifier::Exception, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Source::Changed);
  }
  ~SystemVolumes() override {
    delete notifier_;
    if (table_ >= 0) close(table_);
  }

  std::vector<std::string> MountPoints() override {
    // "/" is put in by hand and the root volume skipped below, so it is listed once whatever its
    // device.
    std::vector<std::string> points{"/"};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
      if (!volume.isValid() || !volume.isReady() || volume.isRoot() ||
          !volume.device().startsWith("/dev/"))
        continue;
      points.push_back(volume.rootPath().toStdString());
    }
    return points;
  }

 private:
  int table_;
  QSocketNotifier* notifier_ = nullptr;
};

Source* installed = nullptr;

}  // namespace

Source& Get() {
  if (installed) return *installed;
  // The first call creates the notifier, which belongs to the calling thread and needs its event
  // loop.
  static SystemVolumes* system = new SystemVolumes;  // lives to the end of the program
  return *system;
}

void Set(Source* source) { installed = source; }

}  // namespace volumes
