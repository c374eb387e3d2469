/*
 * Puts a picture where a page can reach it and returns the link through src. Both entry points
 * make the copy before they build a link, and anything but TPlaced::Linked from Copied ends the
 * work with src untouched. In a project the target path is looked up among the root's units first,
 * and a unit is added only when none is found there.
 */
#include "authoring/picture/pictureplace.h"

#include <memory>

#include "authoring/common/markup.h"
#include "authoring/common/projectlink.h"
#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"

namespace {

// Linked here only means the copy step succeeded and the caller may go on. The message appears for
// Failed alone, since a refusal needs no further notice.
TPlaced Copied(TCopyResult result) {
  if (result == TCopyResult::Failed)
    desktop::MessageDlg("Ошибка совместного доступа: файл занят другой программой"_w,
                        desktop::Icon::Error, desktop::mbOK);
  return result == TCopyResult::Done      ? TPlaced::Linked
         : result == TCopyResult::Refused ? TPlaced::Refused
                                          : TPlaced::Failed;
}

TUnit* AddPictureUnit(const TPicturePlace& place, const std::string& target) {
  TProject& project = *Program().CurrentProject;
  TProjectRoot& root = *place.Root;
  auto unit = std::make_unique<TUnit>();
  unit->Name = ExtractFileName(target);
  unit->Folder = place.Folder;
  unit->SubFolder = place.SubFolder;
  unit->RootIndex = root.RootID;
  unit->UnitType.TypeId = kPictureType;
  unit->Open = false;
  unit->FullPath = target;
  unit->DateModified = Now();
  unit->DateUploaded = project.LastFTP;
  // Read before the unit is added, so a root with 5 units gives the new one index 5.
  unit->Index = root.NumUnits();
  unit->Upload = root.Uploaded;
  unit->Kept = true;
  try {
    TUnit* added = project.AddUnit(std::move(unit), root);
    HangUnitNode(*added);
    return added;
  } catch (const EProjectLimit& limit) {
    // Null tells PlaceInProject to answer Failed; the user has already seen the reason.
    desktop::MessageDlg(limit.what(), desktop::Icon::Error, desktop::mbOK);
    return nullptr;
  }
}

}  // namespace

TPlaced PlaceInProject(const std::string& source, const TPicturePlace& place, const TUnit& page,
                       std::string& src) {
  // With FullFolder C:\site, Folder img, SubFolder big and Name a.gif, the target is
  // C:\site\img\big\a.gif.
  const std::string target =
      place.Copy ? AppendBackslash(place.Root->FullFolder) + AppendBackslash(place.Folder) +
                       AppendBackslash(place.SubFolder) + place.Name
                 : source;
  TUnit* unit = place.Root->FindUnitByPath(target);
  if (!unit && !place.Copy) {
    src = FileUrl(source);
    return TPlaced::Linked;
  }
  if (place.Copy) {
    const TPlaced copied = Copied(CopyUnlessSame(source, target));
    if (copied != TPlaced::Linked) return copied;
  }
  if (!unit && !(unit = AddPictureUnit(place, target))) return TPlaced::Failed;
  src = RelativeLink(*unit, page);
  return TPlaced::Linked;
}

TPlaced PlaceBesidePage(const std::string& source, const std::string& pageFile, bool copy,
                        std::string& src) {
  const std::string folder = ExtractFilePath(pageFile);
  // A page without a folder in its path has no place beside it to copy to.
  if (!copy || folder.empty()) {
    src = FileUrl(source);
    return TPlaced::Linked;
  }
  const std::string name = ExtractFileName(source);
  const TPlaced copied = Copied(CopyUnlessSame(source, folder + name));
  if (copied == TPlaced::Linked) src = name;
  return copied;
}
