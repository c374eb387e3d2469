#pragma once
// The mounted volumes: "/" and the file systems of real devices, read from the mount table, behind
// one replaceable source. The program uses the system's table; tests install a list of their own.
#include <QObject>
#include <string>
#include <vector>

namespace volumes {

class Source : public QObject {
  Q_OBJECT

 public:
  // The mount points (native paths, no trailing "/" but on "/"), "/" among them.
  virtual std::vector<std::string> MountPoints() = 0;

 signals:
  // The mount table changed (on the GUI thread).
  void Changed();
};

// The installed source; the system's one unless Set gave another.
Source& Get();
// Installs a source (not owned); nullptr restores the system's one.
void Set(Source* source);

}  // namespace volumes
