/*
 * Runs the modal dialog on a local form, then refills the caller's combo boxes from that form
 * before it is destroyed.
 */
#include "site/newfolder/newfolderboxes.h"

#include <QComboBox>

#include "controls/dialoghelpers.h"
#include "platform/desktop/desktop.h"
#include "project/model/projectmodel.h"
#include "site/common/projectplace.h"
#include "site/newfolder/newdirform.h"

void NewFolderForBoxes(QWidget* parent, const TPlaceBoxes& boxes, bool subFolder) {
  TNewDirForm form(parent);
  form.FRoot = SelectedRoot(*boxes.Root);
  if (subFolder && form.FRoot) form.FDir = form.FRoot->FindDir(Text(boxes.Dir));
  if (desktop::Get().RunModal(form) != desktop::mrOk) return;
  // Lists are replaced before indexes are set, because an index copied from the form fits only the
  // form's list.
  SetBoxItems(*boxes.Dir, BoxItems(*form.DirBox));
  boxes.Dir->setCurrentIndex(form.DirBox->currentIndex());
  SetBoxItems(*boxes.SubDir, BoxItems(*form.SubDirBox));
  if (subFolder) boxes.SubDir->setCurrentIndex(form.FSubDirIndex);
}
