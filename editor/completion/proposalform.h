#pragma once
// The completion popup: a frameless tool window that paints its rows, title band, selection and
// sizing border itself. In the code type it is a selectable list with its own scroll bar; the
// hint types show every line without taking the focus.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "editor/buffer/types.h"
#include "editor/completion/markup.h"
#include "editor/keys/commandtable.h"
#include "editor/render/colors.h"
#include "editor/render/glyphs.h"

class QScrollBar;
class TCustomCodeEdit;

enum TCodeCompletionType { ctCode, ctHint, ctParams };

// A weak reference to the editor the popup serves. Is() compares without taking the object for an
// editor, which a dying one, still announcing `destroyed`, no longer is.
class TServedEditor {
 public:
  TServedEditor& operator=(TCustomCodeEdit* editor);
  operator TCustomCodeEdit*() const { return object_ ? editor_ : nullptr; }
  TCustomCodeEdit* operator->() const { return *this; }
  bool Is(const QObject* object) const { return object_ == object; }

 private:
  QPointer<QObject> object_;
  TCustomCodeEdit* editor_ = nullptr;
};

class TCodeBaseCompletionProposalForm : public QWidget {
  Q_OBJECT

 public:
  TCodeBaseCompletionProposalForm();
  ~TCodeBaseCompletionProposalForm() override;

  static constexpr int kSizingFrame = 3;

  // Lists and filtering.
  const std::string& CurrentInput() const { return currentInput_; }
  void SetCurrentInput(const std::string& value);
  const std::vector<std::string>& ItemList() const { return itemList_; }
  void SetItemList(std::vector<std::string> items);
  const std::vector<std::string>& InsertList() const { return insertList_; }
  void SetInsertList(std::vector<std::string> items);
  int ShownCount() const { return static_cast<int>(shownList_.size()); }
  const std::string& ShownText(int row) const {
    return itemList_.at(static_cast<size_t>(shownList_.at(static_cast<size_t>(row))));
  }
  void CopyItemsToShown();
  int ShownToItemIndex(int row) const;

  // Selection and scrolling.
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int value);
  void MoveSelection(int delta);
  QScrollBar* ScrollBar() const { return scrollBar_; }
  int TopRow() const;
  void LayoutScrollBar();

  // Looks.
  int RowHeight() const { return rowHeight_; }
  int EntryFontHeight() const { return entryFontHeight_; }
  int TitleHeight() const { return titleHeight_; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  const QFont& EntryFont() const { return font_; }
  void SetEntryFont(const QFont& font);
  const QFont& TitleFont() const { return titleFont_; }
  void SetTitleFont(const QFont& font);
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);
  bool Resizeable() const { return resizeable_; }
  void SetResizeable(bool value);
  void SetImages(TCodeImageList* images) { images_ = images; }
  TCodeImageList* Images() const { return images_; }
  TProposalColumns& Columns() { return columns_; }
  TCodeCompletionType DisplayType() const { return displayType_; }
  void SetDisplayType(TCodeCompletionType type);
  TCodeCompletionType DefaultType() const { return defaultType_; }
  void SetDefaultType(TCodeCompletionType type);
  // The border on each side: a sizing frame, a thin line, or none for the hint types.
  int BorderWidth() const;
  int ScrollBarWidth() const;
  // User sizing in the code type: whole rows, at least one, and room for the scroll bar.
  void CanResize(int& width, int& height);

  // Keys as the popup takes them while it has the focus.
  void KeyDown(TKeyCode key, TShiftState shift);
  void KeyPress(char key);

  // Shown in the code type: in the served editor's focus list, the editor's caret kept.
  void Activate();
  void Deactivate();

  int NbLinesInWindow = 8;
  int Margin = 2;
  TColor ClSelect = clHighlight, ClSelectedText = clHighlightText;
  TColor ClTitleBackground = clBtnFace, ClBackground = clWindow;
  bool AnsiStrings = true, CaseSensitive = false, LimitToMatchedText = false, UsePrettyText = false,
       TitleIsCentered = true, UseInsertList = false, CompleteWithTab = false,
       CompleteWithEnter = false;
  TCharSet WordEndChars;
  TServedEditor ServedEditor;
  std::string EndOfTokenChr, TriggerChars;
  int WheelRemainder = 0;
  int CurrentIndex = 0;

  // Answers of the owning component.
  std::function<void(TShiftState shift, char endChar)> OnAccept;
  std::function<void()> OnDismiss;
  std::function<void(char c)> OnCharToEditor;
  std::function<void()> OnDblClick;
  // Events handed on from the component.
  std::function<void(int itemIndex)> OnChange;
  std::function<void(int itemIndex, QPainter& painter, const QRect& rect, bool& customDraw)>
      OnPaintItem;
  std::function<void()> OnShow, OnClose;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;
  // Tab is a key of the popup, never a move to another control.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  // The texts the input is compared with, folded for the comparison in force; made on demand.
  const std::vector<std::string>& MatchKeys() const;
  std::string FoldForMatching(std::string_view text) const;
  void MeasureItemHeight();
  void MeasureTitleHeight();
  void ApplyWindowFlags();
  void Filter();
  void ScrollBarChanged();
  void ScrollBarScrolled();
  void PaintCode(QPainter& painter);
  void PaintHint(QPainter& painter);
  void PaintBorder(QPainter& painter);
  void PaintRow(QPainter& painter, int entry, const QRect& rowRect, const QRect& textRect,
                bool selected, bool markup, std::string_view text);
  QRect ClientRect() const;
  void DropLastInputChar();
  void StepBack(TCodeEditorCommand command);
  bool InSizingZone(const QPoint& pos) const;

  std::string currentInput_;
  std::vector<std::string> itemList_, insertList_;
  std::vector<int> shownList_;  // ItemList indexes of the rows on display
  mutable std::vector<std::string> matchKeys_;
  mutable int matchKeysFlags_ = -1;  // the flags the keys were made with; -1: none made
  int selectedIndex_ = 0;
  int entryFontHeight_ = 0, titleTextHeight_ = 0, itemHeight_ = 0, rowHeight_ = 0;
  int titleHeight_ = 0;
  QScrollBar* scrollBar_;
  QFont font_, titleFont_;
  std::string title_;
  bool resizeable_ = true;
  QPointer<TCodeImageList> images_;
  TProposalColumns columns_;
  TCodeCompletionType defaultType_ = ctCode, displayType_ = ctCode;
  bool savedAlwaysShowCaret_ = false;
  bool sizing_ = false;
  QPoint sizingStart_;
  QSize sizingStartSize_;
};
