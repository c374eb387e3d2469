/*
 * Fills in the form completely before running it modally, and reads the target path while the form
 * still exists, as it dies with this call.
 */
#include "authoring/imageopt/imageoptimizer.h"

#include "authoring/imageopt/convertimgform.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"

#include <QLabel>

std::string RunImageOptimizer(const TImageOptimizeRequest& request) {
  TConvertImgForm form;
  form.FSourcePath = request.SourcePath;
  form.OrigSzLbl->setText(wintext::ToQt(request.SourceSizeText));
  if (request.Loaded) form.SetSourcePicture(*request.Loaded);
  if (desktop::Get().RunModal(form) != desktop::mrOk) return {};
  return form.FTargetPath;
}
