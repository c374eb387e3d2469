#pragma once
// A self-painted combo box: a frameless edit for the text (hidden with dcsDropDownList, whose
// text the combo paints), the classic drop-down button, the selected entry's image, and a
// drop-down list (TPopupWindow) with an MRU section above the entries, images, check boxes and
// a size grip. The list opens with PopupWidth x PopupHeight, and a resized list keeps its size
// for the next opening. Selections made while the list is open move to the front of the MRU
// section, which is cut to MRUListCount each time the list opens.
// Keys: Alt+Down, Alt+Up and F4 toggle the list, Escape closes it; while it is open Return,
// Page Up, Page Down, Up and Down move in it; while it is closed Up and Down step the entries.
// With AutoSearch a typed prefix completes to the first entry holding it, the completed tail
// selected. TbxfComboBox and TbxfFontNameComboBox publish what their users set.
#include <QFont>
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "flatcombo/comboitems.h"
#include "flatcombo/mrulist.h"
#include "flatcombo/rectslist.h"
#include "look/dc.h"

class TPopupWindow;
class TValueEdit;

enum TbxfComboBoxStyle { dcsDropDown, dcsDropDownList };

// What a row-drawing handler may change or paint itself (clearing Done).
struct TbxfDrawItem {
  int Index = 0;
  bool InMRUList = false;
  bool LastInMRUList = false;
  bool Selected = false;
  int ImageIndex = -1;
  bool Checked = false;
  std::string Text;
  TDC* DC = nullptr;
  TRect Rect;
  TColor Color = clWindow;
  QFont Font;
  bool Done = true;
};

class TbxfCustomComboBox : public QWidget {
 public:
  explicit TbxfCustomComboBox(QWidget* parent = nullptr);
  ~TbxfCustomComboBox() override;

  TbxfComboItems& Items() { return items_; }
  const TbxfComboItems& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // Values of Items.Count or more are ignored; -1 empties the text.
  void SetItemIndex(int index);
  std::string Text() const;
  // Selects the entry of that text in any letter case, else shows the text with no selection.
  void SetText(std::string_view text);

  int GetItemImageIndex(int index) const { return items_.ImageIndex(index); }
  void SetItemImageIndex(int index, int imageIndex) { items_.SetImageIndex(index, imageIndex); }
  bool GetItemChecked(int index) const { return items_.Checked(index); }
  void SetItemChecked(int index, bool checked) { items_.SetChecked(index, checked); }
  void BeginItemsUpdate() { items_.BeginUpdate(); }
  void EndItemsUpdate() { items_.EndUpdate(); }

  TbxfComboBoxStyle Style() const { return style_; }
  void SetStyle(TbxfComboBoxStyle style);
  // Images of one size; none when empty.
  void SetImages(std::vector<QImage> images);
  const std::vector<QImage>& Images() const { return images_; }
  QSize ImageSize() const;
  bool ShowImage() const { return showImage_; }
  void SetShowImage(bool show);
  bool ShowCheckBoxes() const { return showCheckBoxes_; }
  void SetShowCheckBoxes(bool show) { showCheckBoxes_ = show; }
  int CheckBoxStyle() const { return checkBoxStyle_; }
  void SetCheckBoxStyle(int style);
  bool AutoSearch() const { return autoSearch_; }
  void SetAutoSearch(bool on) { autoSearch_ = on; }
  bool MultiLineText() const { return multiLineText_; }
  void SetMultiLineText(bool on);
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool sorted) { items_.SetSorted(sorted); }
  // 0: no limit.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);

  int MRUListCount() const { return mruListCount_; }
  void SetMRUListCount(int count) { mruListCount_ = std::max(count, 0); }
  TColor MRUListColor() const { return mruListColor_; }
  void SetMRUListColor(TColor color) { mruListColor_ = color; }
  const TbxfMRUList& MRUList() const { return mru_; }
  // The background of the text, the edit and the list's entries.
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  int PopupWidth() const { return popupWidth_; }
  int PopupHeight() const { return popupHeight_; }
  void SetPopupWidth(int width);
  void SetPopupHeight(int height);
  int MinPopupWidth() const { return minPopupWidth_; }
  int MinPopupHeight() const { return minPopupHeight_; }
  void SetMinPopupWidth(int width);
  void SetMinPopupHeight(int height);
  bool ResizePopup() const { return resizePopup_; }
  void SetResizePopup(bool on) { resizePopup_ = on; }
  // The list shows the combo's font while ParentFont is on; a list font of its own turns it off.
  const QFont& PopupWindowFont() const { return popupWindowFont_; }
  void SetPopupWindowFont(const QFont& font);
  bool ParentFont() const { return parentFont_; }
  // On: the combo takes its parent's font again, and its list the combo's.
  void SetParentFont(bool on);
  const QFont& ListFont() const { return parentFont_ ? font() : popupWindowFont_; }
  // Off: the height follows the font; on: it is the one the caller gives (resize, setGeometry,
  // a layout's constraints) and stays through font changes.
  bool ResizeHeight() const { return resizeHeight_; }
  void SetResizeHeight(bool on);
  TRect PopupRect() const { return popupRect_; }
  void SetPopupRect(const TRect& rect) { popupRect_ = rect; }
  // This combo in screen coordinates.
  TRect ScreenRect() const;

  bool DroppedDown() const { return popup_ != nullptr; }
  TPopupWindow* Popup() const { return popup_; }
  void DropDown();
  void CloseUp();
  TValueEdit& Edit() { return *edit_; }
  TbxfRectsList& CheckRects() { return checkRects_; }

  std::function<void()> OnChange;
  std::function<void()> OnDropDown;
  std::function<void(std::string& value)> OnCloseUp;
  std::function<void(int index, bool inMRUList, bool lastInMRUList, int& height)> OnMeasureItem;
  std::function<void(TbxfDrawItem& item)> OnDrawItem;

  // The edit's keys, before the edit sees them; true when consumed.
  bool EditKeyDown(QKeyEvent* event);
  void EditKeyUp(QKeyEvent* event);
  void ButtonUp();
  // In a layout: the height that follows the font.
  QSize sizeHint() const override;

 protected:
  void ClearMRUList() { mru_.Clear(); }
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The height for the font: the edit's text height and the borders.
  int FontHeight() const;
  void AdjustHeight();
  void CalcImageRect();
  void LayoutEdit();
  TRect ButtonRect() const;
  void ItemsChanged();
  void ShowEditText(const std::string& text);
  void SelectFirstStartingWith(const QString& typed);
  void SearchTyped(int key);
  void SelectRow(int row);
  void ToggleCurrentRowCheck();

  TValueEdit* edit_;
  TPopupWindow* popup_ = nullptr;
  TbxfComboItems items_;
  TbxfMRUList mru_;
  TbxfRectsList checkRects_;
  std::vector<QImage> images_;
  TbxfComboBoxStyle style_ = dcsDropDown;
  int itemIndex_ = -1;
  int selectedImageIndex_ = -1;
  bool buttonPressed_ = false;
  bool showImage_ = true;
  bool showCheckBoxes_ = false;
  bool autoSearch_ = false;
  bool multiLineText_ = false;
  int checkBoxStyle_ = 0;
  int maxLength_ = 0;
  int mruListCount_ = 0;
  TColor mruListColor_ = clWindow;
  TColor color_ = clWindow;
  int popupWidth_;
  // Until set or taken from a closed list, the list opens as wide as the combo is laid out.
  bool popupWidthSet_ = false;
  int popupHeight_ = 150;
  int minPopupWidth_ = 100;
  int minPopupHeight_ = 100;
  bool resizePopup_ = true;
  bool resizeHeight_ = false;
  bool parentFont_ = true;
  QFont popupWindowFont_;
  TRect popupRect_;
  TRect imageRect_;
  TRect textRect_;
  int buttonWidth_;
};
