/*
 * Fills the combo with the installed font families and draws their rows in their own typefaces.
 * RebuildFontList turns each family of a wanted type into an entry whose image shows that type.
 * DrawFontItem then works as the row-drawing handler: it either changes just the row's font or
 * paints the whole row itself for symbol fonts.
 */
#include "flatcombo/fontnamecombobox.h"

#include <QFontMetrics>
#include <algorithm>

#include "flatcombo/fonttypeimages.h"
#include "flatcombo/popupwindow.h"
#include "flatcombo/symbolfontsamples.h"
#include "look/drawtextflags.h"
#include "platform/style/fontfamilies.h"
#include "platform/text/wintext.h"

TbxfFontNameComboBox::TbxfFontNameComboBox(QWidget* parent) : TbxfCustomComboBox(parent) {
  SetAutoSearch(true);
  SetImages(FontTypeImages());
  SetShowImage(true);
  RebuildFontList();
  OnDrawItem = [this](TbxfDrawItem& item) { DrawFontItem(item); };
}

void TbxfFontNameComboBox::SetFontTypes(unsigned types) {
  // An unchanged mask returns early, which spares the entries and the MRU section a rebuild.
  if (types == fontTypes_) return;
  fontTypes_ = types;
  RebuildFontList();
}

void TbxfFontNameComboBox::RebuildFontList() {
  std::vector<fontfamilies::TFontFamily> families = fontfamilies::InstalledFamilies();
  std::stable_sort(families.begin(), families.end(), [](const auto& a, const auto& b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  });
  BeginItemsUpdate();
  Items().Clear();
  // MRU rows refer to entries by index, which mean nothing once the list is refilled.
  ClearMRUList();
  for (const fontfamilies::TFontFamily& family : families) {
    const TbxfFontType type = family.outline ? ftTrueType : ftRaster;
    if ((fontTypes_ & type) == 0) continue;
    // Outline families get value 2 (image 0) and the others 4 (image 1), both unchecked.
    Items().Add(wintext::FromQt(family.name), PackItemValue(type == ftTrueType ? 0 : 1, false));
  }
  EndItemsUpdate();
}

void TbxfFontNameComboBox::DrawFontItem(TbxfDrawItem& item) const {
  if (!previewFont_) return;
  const QString name = wintext::ToQt(item.Text);
  const std::string_view sample = SymbolFontSample(item.Text);
  if (sample.empty()) {
    // Done stays true here, so the list still draws the row, only with this family.
    item.Font.setFamily(name);
    return;
  }
  item.Done = false;
  TDC& dc = *item.DC;
  TRect r = item.Rect;
  // The last MRU row leaves its bottom 3 pixels out of the fill and the text placement.
  if (item.LastInMRUList) r.Bottom -= 3;
  dc.FillRect(r, item.Color);
  int x = 0;
  const std::vector<QImage>& images = Images();
  if (!images.empty()) {
    x = ImageSize().width();
    if (item.ImageIndex >= 0 && item.ImageIndex < static_cast<int>(images.size()))
      dc.DrawImage(1, (r.Height() - ImageSize().height() - 2) / 2, images[item.ImageIndex]);
  }
  const TColor color = item.Selected ? clHighlightText : clWindowText;
  dc.SetFont(item.Font);
  const QSize nameSize = dc.TextExtent(name);
  TRect nameRect{r.Left + x + 3, (r.Top + r.Bottom - nameSize.height() - 2) / 2, r.Right, r.Bottom};
  dc.DrawText(name, nameRect, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP, color);
  // With r.Left 0, a 16-pixel image and a name 60 wide, the name starts at 19 and ends at 79, and
  // the sample starts at 16 + 60 + 10 = 86.
  x += nameSize.width() + r.Left + 10;
  QFont symbol = item.Font;
  symbol.setFamily(name);
  dc.SetFont(symbol);
  const QString sampleText = wintext::ToQt(sample);
  const int sampleHeight = dc.TextExtent(sampleText).height();
  TRect sampleRect{x, (r.Top + r.Bottom - sampleHeight - 2) / 2, r.Right, r.Bottom};
  dc.DrawText(sampleText, sampleRect, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP, color);
  if (item.LastInMRUList) PaintMRUSeparator(dc, r);
}
