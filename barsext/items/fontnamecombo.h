#pragma once
// A combo item listing the installed font families, each once, sorted; an entry is TrueType when
// its family scales smoothly. While the item is edited a typed name selects the nearest family
// by its exact name, and a name matching none leaves Text as it was. A click without an OnClick
// handler asks the desktop for a font.
#include <string>

#include "bars/items/edititems.h"

class TbxBarFontNameCombo : public TbxBarCustomCombo {
  Q_OBJECT

 public:
  explicit TbxBarFontNameCombo(QObject* owner);
  const char* ClassName() const override { return "TbxBarFontNameCombo"; }

  // Lists the families again.
  void FillFontNames();
  bool IsTrueType(int index) const;
  void SetText(const std::string& value) override;

 protected:
  void DoClick() override;
};
