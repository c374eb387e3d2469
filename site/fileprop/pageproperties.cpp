/*
 * Chooses the properties dialog for the active page and returns its modal result, or a cancel when
 * there is no page or an untitled one was not saved.
 */
#include "site/fileprop/pageproperties.h"

#include "platform/desktop/desktop.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "shellapi/shellservices.h"
#include "site/fileprop/filepropform.h"
#include "site/fileprop/filepropform2.h"

int RunPageProperties() {
  TMyEdit* page = Shell() ? Shell()->ActiveEditor() : nullptr;
  if (!page) return desktop::mrCancel;
  if (page->FileName().empty() && !Shell()->SaveEditorAs()) return desktop::mrCancel;
  TProject* project = Program().CurrentProject;
  // A project page whose unit is not found falls through to the rename dialog.
  if (project && page->IsProjectFile())
    if (TUnit* unit = project->GetUnit(page->FRootIndex, page->FUnitIndex))
      return RunFilePropForm(*unit);
  return RunFilePropForm2(page->FileName());
}
