#pragma once
// The image optimizer in its grabbed-picture mode, registered by the optimizer's subsystem. The
// main window hands it a grabbed picture (clipboard, screen capture or scanner) and the file to
// propose; the optimizer shows the picture modally, writes the file and names it. The picture is
// then inserted through the "PictureDialog" launcher (TLaunchPlace: Text the written file; Root,
// Dir and SubDir the page's place when the page is a project file, else nullptr).
#include <QImage>
#include <functional>
#include <string>

struct TGrabbedImage {
  QImage Picture;
  std::string FileName;  // in: the file to propose; out: the file written
  std::string SizeText;  // the picture's raw size: "N bytes" and the short size
};

// Returns the modal result.
using TGrabbedImageOptimizer = std::function<int(TGrabbedImage&)>;
inline TGrabbedImageOptimizer& GrabbedImageOptimizer() {
  static TGrabbedImageOptimizer optimizer;
  return optimizer;
}
