#pragma once
// Comparing drawn images with the checked-in ones in tests/bars/golden. A difference fails and
// writes the drawn image and a diff image (differing pixels in red) into the working folder;
// BP_UPDATE_GOLDEN=1 rewrites the checked-in images instead.
#include <QImage>
#include <QString>
#include <memory>

#include "bars/model/style.h"

class QStyle;
class TQtVisualStyle;

void ExpectGolden(const QImage& image, const QString& name);

// The classic looks and the names their golden images begin with.
struct TGoldenLook {
  TbxPainterKind kind;
  const char* name;
};
inline constexpr TGoldenLook kClassicGoldenLooks[] = {{TbxPainterKind::Standard, "standard"},
                                                      {TbxPainterKind::Enhanced, "enhanced"},
                                                      {TbxPainterKind::Flat, "flat"},
                                                      {TbxPainterKind::Office11, "office2003"}};

// The Fusion style is the visual-style layer of the themed look while it lives.
class FusionThemes {
 public:
  FusionThemes();
  ~FusionThemes();
  FusionThemes(const FusionThemes&) = delete;
  FusionThemes& operator=(const FusionThemes&) = delete;

 private:
  std::unique_ptr<QStyle> fusion_;
  std::unique_ptr<TQtVisualStyle> layer_;
};
