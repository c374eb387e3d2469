#pragma once
// A flat combo box of the installed font families, sorted, each marked with its type's picture
// (outline: image 0; bitmap: image 1; there are no device fonts). With PreviewFont every name is
// shown in its own typeface, and a symbol font shows its name followed by a sample in it. The
// list is built at creation and whenever FontTypes changes.
#include <string>

#include "flatcombo/customcombobox.h"

enum TbxfFontType { ftDevice = 1, ftRaster = 2, ftTrueType = 4 };
constexpr unsigned kAllFontTypes = ftDevice | ftRaster | ftTrueType;

class TbxfFontNameComboBox : public TbxfCustomComboBox {
 public:
  explicit TbxfFontNameComboBox(QWidget* parent = nullptr);

  unsigned FontTypes() const { return fontTypes_; }
  void SetFontTypes(unsigned types);
  bool PreviewFont() const { return previewFont_; }
  void SetPreviewFont(bool on) { previewFont_ = on; }
  std::string FontName() const { return Text(); }
  void SetFontName(std::string_view name) { SetText(name); }

 private:
  void RebuildFontList();
  void DrawFontItem(TbxfDrawItem& item) const;

  unsigned fontTypes_ = kAllFontTypes;
  bool previewFont_ = false;
};
