#include "site/wizard/uploadlist.h"

#include <QString>
#include <cmath>
#include <set>

#include "platform/files/files.h"
#include "platform/files/sizeinunits.h"
#include "platform/shown/shownformats.h"
#include "project/model/mirrorsent.h"
#include "project/model/neversent.h"
#include "project/model/projectmodel.h"
#include "site/ftp/transferestimate.h"
#include "site/wizard/mirrordates.h"

TProjectRoot* SourceRoot(const TProject& project, const TProjectRoot& root) {
  return root.IsMirror ? project.GetRoot(root.MirroredRootId) : const_cast<TProjectRoot*>(&root);
}

std::string GeneralFloat(double value) { return QString::number(value, 'g', 15).toStdString(); }

namespace {

// Disk dates this close after the kept one come from the program's own save.
constexpr double kDiskDateSlack = 2.0 / 86400;

bool TakeDiskDate(TUnit& unit) {
  TDateTime onDisk = 0;
  if (!FileAgeOf(unit.FullPath, onDisk) || onDisk <= unit.DateModified + kDiskDateSlack)
    return false;
  unit.DateModified = onDisk;
  return true;
}

// Another file put in the place of the one recorded: an older date than the kept one (an
// unpacked archive, a copy that kept its date), or another size than the one last sent. Such a
// change has no date of its own, so it is listed whatever the window.
bool DiffersFromRecord(const TUnit& unit) {
  TDateTime onDisk = 0;
  if (!FileAgeOf(unit.FullPath, onDisk)) return false;
  if (onDisk < unit.DateModified - kDiskDateSlack) return true;
  return unit.SentSize >= 0 && FileSizeOf(unit.FullPath) != unit.SentSize;
}

bool Listed(const TUnit& unit, const TUploadFilter& filter, bool neverSent) {
  if (!unit.Upload) return false;
  if (neverSent || DiffersFromRecord(unit)) return true;
  if (unit.DateUploaded > unit.DateModified && !filter.IgnoreLastUpload) return false;
  return unit.DateModified >= filter.From && unit.DateModified <= filter.To;
}

TUploadRow MakeRow(const std::string& alias, TUnit& unit) {
  TUploadRow row;
  row.Path = "[" + alias + "]\\" + unit.Folder;
  if (!unit.Folder.empty()) row.Path += "\\";
  row.Path += unit.SubFolder;
  row.Name = unit.Name;
  row.Bytes = FileSizeInUnits(unit.FullPath, 0);
  row.Size = GeneralFloat(row.Bytes);
  row.Changed = ShownDateTime(unit.DateModified);
  row.Sent = unit.DateUploaded == 0 ? "?" : NeverSent(unit) ? "" : ShownDateTime(unit.DateUploaded);
  row.Unit = &unit;
  return row;
}

}  // namespace

std::vector<TUploadRow> BuildUploadList(TProject& project, const TUploadFilter& filter) {
  std::vector<TUploadRow> rows;
  std::set<const TProjectRoot*> scanned;
  for (int i = 0; i < project.NumRoots(); ++i) {
    TProjectRoot& root = *project.GetRoot(i);
    TProjectRoot* source = SourceRoot(project, root);
    if (!root.Uploaded || !source || (filter.IsRootChecked && !filter.IsRootChecked(i))) continue;
    // A root and its mirror list the same files: a file either of them lists stays marked.
    const bool first = scanned.insert(source).second;
    const TMirrorSentDates mirrorDates(root, source);
    for (const auto& unit : source->Units) {
      if (TakeDiskDate(*unit)) project.Modified = true;
      if (first) unit->SendMark = 0;
      const bool unsent =
          mirrorDates.NeverSent(*unit) || root.Unsent.contains(MirrorSentKey(*unit));
      if (!Listed(*unit, filter, unsent)) continue;
      rows.push_back(MakeRow(root.RootAlias, *unit));
      unit->SendMark = 1;
    }
  }
  return rows;
}

std::string TimeEstimate(double total, double speed) {
  return speed > 0 ? RemainingTimeText(total / speed) : "";
}
