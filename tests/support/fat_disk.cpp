/*
 * Builds a FAT image and mounts it with command-line programs. Each step in the constructor runs
 * only if the one before returned an empty string; the first failure text stays in why_ and leaves
 * mounted_ false, so the destructor has nothing to undo.
 */
#include "tests/support/fat_disk.h"

#include <sys/mount.h>

#include <QProcess>
#include <QStringList>

#include "platform/files.h"
#include "tests/support/test_env.h"

namespace testenv {
namespace {

// Runs a program to its end: "" when it exited with 0, else why not.
std::string Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(30000)) return program.toStdString() + " did not run";
  if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return {};
  return program.toStdString() + ": " + process.readAll().trimmed().toStdString();
}

}  // namespace

FatDisk::FatDisk(const std::string& name) : dir_(FreshDir(name)) {
  native_ = files::ToNative(dir_);
  // The image needs a folder of its own, since the mount hides whatever lies in dir_.
  const QString image =
      QString::fromStdString(files::ToNative(FreshDir(name + "_image"))) + "fat.img";
  why_ = Run("mkfs.vfat", {"-C", image, "4096"});
  if (why_.empty()) why_ = Run("fusefat", {"-o", "rw+", image, QString::fromStdString(native_)});
  mounted_ = why_.empty();
  if (!mounted_) why_ += " (needs dosfstools, fusefat and /dev/fuse)";
}

FatDisk::~FatDisk() {
  if (!mounted_) return;
  // If fusermount fails, the mount is detached directly, which works even while files on it are
  // open.
  if (!Run("fusermount", {"-u", QString::fromStdString(native_)}).empty())
    umount2(native_.c_str(), MNT_DETACH);
}

}  // namespace testenv
