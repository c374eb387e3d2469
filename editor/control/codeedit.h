#pragma once
// The source editor control: one scroll area whose viewport paints a gutter on the left and the
// text to its right, on a fixed grid of character cells. The control's TopLine and LeftChar are
// the one truth about what is shown; the scroll bars follow them.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAbstractScrollArea>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include "editor/access/codeeditevents.h"
#include "editor/buffer/linechars.h"
#include "editor/buffer/lines.h"
#include "editor/buffer/marks.h"
#include "editor/buffer/types.h"
#include "editor/buffer/undolist.h"
#include "editor/control/guard.h"
#include "editor/control/method.h"
#include "editor/control/plugin.h"
#include "editor/control/support.h"
#include "editor/highlighters/highlighter.h"
#include "editor/keys/commandtable.h"
#include "editor/keys/kbdhandler.h"
#include "editor/keys/keybindings.h"
#include "editor/render/colors.h"
#include "editor/render/drawer.h"
#include "editor/render/glyphs.h"
#include "editor/search/search.h"

// The control's own failures.
class ECodeEditError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum TCodeEditCaretType : std::uint8_t { ctVerticalLine, ctHorizontalLine, ctHalfBlock, ctBlock };
enum TScrollHintFormat : std::uint8_t { shfTopLineOnly, shfTopToBottom };
enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TCodeBorderStyle : std::uint8_t { bsNone, bsSingle };
enum TTransientType : std::uint8_t { ttBefore, ttAfter };

// What changed since OnStatusChange last fired.
using TCodeStatusChanges = std::uint16_t;
inline constexpr TCodeStatusChanges scAll = 0x001;
inline constexpr TCodeStatusChanges scCaretX = 0x002;
inline constexpr TCodeStatusChanges scCaretY = 0x004;
inline constexpr TCodeStatusChanges scLeftChar = 0x008;
inline constexpr TCodeStatusChanges scTopLine = 0x010;
inline constexpr TCodeStatusChanges scInsertMode = 0x020;
inline constexpr TCodeStatusChanges scModified = 0x040;
inline constexpr TCodeStatusChanges scSelection = 0x080;
inline constexpr TCodeStatusChanges scReadOnly = 0x100;

using TCodeEditorOptions = std::uint32_t;
inline constexpr TCodeEditorOptions eoAltSetsColumnMode = 1u << 0;
inline constexpr TCodeEditorOptions eoAutoIndent = 1u << 1;
inline constexpr TCodeEditorOptions eoAutoSizeMaxScrollWidth = 1u << 2;
inline constexpr TCodeEditorOptions eoDisableScrollArrows = 1u << 3;
inline constexpr TCodeEditorOptions eoDragDropEditing = 1u << 4;
inline constexpr TCodeEditorOptions eoDropFiles = 1u << 5;
inline constexpr TCodeEditorOptions eoEnhanceHomeKey = 1u << 6;
inline constexpr TCodeEditorOptions eoEnhanceEndKey = 1u << 7;
inline constexpr TCodeEditorOptions eoGroupUndo = 1u << 8;
inline constexpr TCodeEditorOptions eoHalfPageScroll = 1u << 9;
inline constexpr TCodeEditorOptions eoHideShowScrollbars = 1u << 10;
inline constexpr TCodeEditorOptions eoKeepCaretX = 1u << 11;
inline constexpr TCodeEditorOptions eoNoCaret = 1u << 12;
inline constexpr TCodeEditorOptions eoNoSelection = 1u << 13;
inline constexpr TCodeEditorOptions eoRightMouseMovesCursor = 1u << 14;
inline constexpr TCodeEditorOptions eoScrollByOneLess = 1u << 15;
inline constexpr TCodeEditorOptions eoScrollHintFollows = 1u << 16;
inline constexpr TCodeEditorOptions eoScrollPastEof = 1u << 17;
inline constexpr TCodeEditorOptions eoScrollPastEol = 1u << 18;
inline constexpr TCodeEditorOptions eoShowScrollHint = 1u << 19;
inline constexpr TCodeEditorOptions eoShowSpecialChars = 1u << 20;
inline constexpr TCodeEditorOptions eoSmartTabDelete = 1u << 21;
inline constexpr TCodeEditorOptions eoSmartTabs = 1u << 22;
inline constexpr TCodeEditorOptions eoSpecialLineDefaultFg = 1u << 23;
inline constexpr TCodeEditorOptions eoTabIndent = 1u << 24;
inline constexpr TCodeEditorOptions eoTabsToSpaces = 1u << 25;
inline constexpr TCodeEditorOptions eoTrimTrailingSpaces = 1u << 26;
inline constexpr TCodeEditorOptions kDefaultEditorOptions = 0x026C0192;

// State flags.
inline constexpr std::uint16_t esCaretDirty = 0x0001;
inline constexpr std::uint16_t esScrollBarsDirty = 0x0002;
inline constexpr std::uint16_t esLinesChanging = 0x0004;
inline constexpr std::uint16_t esSwallowNextChar = 0x0008;
inline constexpr std::uint16_t esCaretShown = 0x0010;
inline constexpr std::uint16_t esDoubleClicked = 0x0020;
inline constexpr std::uint16_t esGutterPressed = 0x0040;
inline constexpr std::uint16_t esDragPending = 0x0080;
inline constexpr std::uint16_t esGutterDragging = 0x0100;

// The clipboard format that keeps a copy's selection mode: one mode byte, then the editor's own
// bytes of the text (UTF-8, with any bytes of the page that are no UTF-8) and a zero byte.
inline constexpr const char* kBlockClipboardFormat =
    "application/x-qt-windows-mime;value=\"CodeEdit Control Block Type\"";

// With a column block, the shown width of the block in cells, as decimal digits: a paste pads
// a row that came from a line shorter than the block only where text follows it, so that a
// block pasted back where it was copied leaves the bytes as they were.
inline constexpr const char* kBlockCellsClipboardFormat = "application/x-bpx4-block-cells";

// The bytes of one line that a column block covers.
struct TBlockBytes {
  int FirstByte = 1;   // 1-based byte index in the line of the first byte covered
  int EndByte = 1;     // 1-based byte index just past the last byte covered
  int ShownCells = 0;  // the cells these bytes fill on screen
};

// A column block's shown columns: [LeftColumn, RightColumn), 1-based, tabs expanded, no wrap.
struct TBlockColumns {
  int LeftColumn = 1;
  int RightColumn = 1;
  int Cells() const { return RightColumn - LeftColumn; }
};

class TCustomCodeEdit;

// A companion component's view of every command: called before the command runs (after
// processing false) and after it (true). Setting handled stops the command.
using THookedCommandEvent =
    TMethod<void(TCustomCodeEdit* sender, bool afterProcessing, bool& handled,
                 TCodeEditorCommand& command, char& aChar, const void* data, void* handlerData)>;

struct THookedCommandHandlerEntry {
  THookedCommandEvent event;
  void* data;
};

class TCustomCodeEdit : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TCustomCodeEdit(QWidget* parent = nullptr);
  ~TCustomCodeEdit() override;

  // Text and its lists.
  TCodeEditStringList& Lines() { return *lines_; }
  TCodeEditUndoList& UndoList() { return *undoList_; }
  TCodeEditUndoList& RedoList() { return *redoList_; }
  TCodeEditKeyStrokes& Keystrokes() { return keystrokes_; }
  TCodeEditKbdHandler& KbdHandler() { return kbdHandler_; }
  TCodeEditMarkList& Marks() { return marks_; }
  TCodeGutter& Gutter() { return gutter_; }
  TCodeSelectedColor& SelectedColor() { return selectedColor_; }
  TCodeBookMarkOpt& BookMarkOptions() { return bookMarkOptions_; }
  TCodeGlyph& WordWrapGlyph() { return wordWrapGlyph_; }
  TTextDrawer& TextDrawer() { return *textDrawer_; }
  std::string GetText() const { return lines_->GetTextStr(); }

  // Geometry.
  int CharWidth() const { return charWidth_; }
  int LineHeight() const { return lineHeight_; }
  int CharsInWindow() const { return charsInWindow_; }
  int LinesInWindow() const { return linesInWindow_; }
  int GutterWidth() const { return gutterWidth_; }
  // Pixel x of display column 1: left of the visible text by the columns scrolled away.
  int TextOffset() const { return gutterWidth_ - (leftChar_ - 1) * charWidth_ + 2; }
  int TopLine() const { return topLine_; }
  int LeftChar() const { return leftChar_; }
  // Limited to the text (past its end with eoScrollPastEof); the view scrolls.
  void SetTopLine(int row);
  // Limited to the widest line or the scroll width.
  void SetLeftChar(int column);
  void SetGutterWidth(int pixels);

  // Soft word wrap: lines shown on as many rows as the window's width needs; no horizontal
  // scrolling while it is on. Column mode (the selection mode or a column block) sets the rows
  // aside while it lasts, so that a block is the same shown columns of whole lines for painting,
  // copying, deleting and every command; WordWrap() stays the user's choice.
  bool WordWrap() const { return wrapWanted_; }
  void SetWordWrap(bool value);
  bool WrapSetAsideForColumns() const { return wrapWanted_ && !wordWrapPlugin_; }
  ICodeEditBufferPlugin* WordWrapPlugin() const { return wordWrapPlugin_.get(); }

  // Coordinates. Display rows are lines, or parts of lines with word wrap.
  TDisplayPoint PixelToDisplayNearest(int x, int y) const;
  TDisplayPoint PixelToDisplay(int x, int y) const;
  QPoint DisplayToPixel(const TDisplayPoint& p) const;
  QPoint BufferToPixel(const TBufferCoord& p) const;
  TDisplayPoint BufferToDisplayPos(const TBufferCoord& p) const;
  TBufferCoord DisplayToBufferPos(const TDisplayPoint& p) const;
  // The 1-based shown column of a point in its own line (tabs expanded, no wrap): the column a
  // column block is measured in, whatever the bytes of the characters before it.
  int ShownColumn(const TBufferCoord& p) const;
  // The point of a line at a shown column (past the line's end, one char per column).
  TBufferCoord AtShownColumn(int line, int column) const;
  // The top left corner of the column block between two points: the upper line, at the smaller
  // of the two points' shown columns.
  TBufferCoord ColumnBlockCorner(const TBufferCoord& a, const TBufferCoord& b) const;
  // The shown columns of the column block between two points.
  TBlockColumns ColumnBlockColumns(const TBufferCoord& a, const TBufferCoord& b) const;
  // The bytes of a line (1-based) inside a column block: a character (a wide one, a tab) that
  // either edge crosses belongs to the block whole, for copying, deleting and every command.
  TBlockBytes ColumnBlockBytes(int line, const TBlockColumns& block) const;
  int GetDisplayLineCount() const;
  int LineToRow(int line) const;
  int RowToLine(int row) const;
  int GetCaretPixelX() const;
  int GetCaretPixelY() const;

  // Caret.
  int CaretX() const { return caretX_; }
  // The caret's column in its line as shown: characters before it, tabs expanded, plus one.
  int CaretColumn() const;
  int CaretY() const { return caretY_; }
  TBufferCoord CaretXY() const { return {caretX_, caretY_}; }
  int LastCaretX() const { return lastCaretX_; }
  // With word wrap: the caret is shown at the end of a row rather than at the start of the next
  // row of the same line, where the same buffer position also lies.
  bool CaretAtRowEnd() const { return caretAtRowEnd_; }
  // Where the caret is shown: its display position, or the end of the row before it.
  TDisplayPoint GetDisplayXY() const;
  bool CaretSteppedAside() const { return caretSteppedAside_; }
  void SetCaretSteppedAside(bool value) { caretSteppedAside_ = value; }
  // Moves the caret (clamped) without touching the selection.
  virtual void PlaceCaretEx(bool ensureVisible, const TBufferCoord& p);
  virtual void PlaceCaret(const TBufferCoord& p) { PlaceCaretEx(true, p); }
  // Moves the caret and collapses the selection at it.
  virtual void SetCaretXY(const TBufferCoord& p);
  void UpdateLastCaretX();
  bool IsCaretVisible() const;
  void EnsureCursorPosVisible() { EnsureCursorPosVisibleEx(false); }
  void EnsureCursorPosVisibleEx(bool forceToMiddle);
  bool AlwaysShowCaret() const { return alwaysShowCaret_; }
  void SetAlwaysShowCaret(bool value);
  // Where the caret is drawn, in viewport pixels; empty while it is hidden.
  QRect CaretRect() const { return (stateFlags_ & esCaretShown) ? caretRect_ : QRect(); }
  // Whether the blinking caret is in its visible phase.
  bool CaretBlinkOn() const { return caretBlinkOn_; }

  // Selection.
  TBufferCoord BlockBegin() const { return blockBegin_; }
  TBufferCoord BlockEnd() const { return blockEnd_; }
  void SetBlockBegin(TBufferCoord p);
  void SetBlockEnd(TBufferCoord p);
  // All three inside one update, keeping the active selection mode.
  void SetCaretAndSelection(const TBufferCoord& caret, const TBufferCoord& begin,
                            const TBufferCoord& end);
  TCodeSelectionMode SelectionMode() const { return selectionMode_; }
  void SetSelectionMode(TCodeSelectionMode mode);
  TCodeSelectionMode ActiveSelectionMode() const { return activeSelectionMode_; }
  void SetActiveSelectionMode(TCodeSelectionMode mode);
  TBufferCoord GetSelectionStartPoint() const;
  TBufferCoord GetSelectionEndPoint() const;
  bool SelAvail() const;
  bool SelectionSpansLines() const;
  bool SelectionCoversCaretLine() const;
  // A column block's text is the bytes each line loses when the block is deleted.
  std::string GetSelText() const;
  // A column block's rows, each padded with blanks to the block's width.
  std::string PaddedColumnText() const;
  std::string GetCaretLineText() const;
  void CopySelectionToClipboard();

  // Paint lock: caret, scroll-bar and status work waits for the outermost unlock.
  void BeginUpdate() { ++paintLock_; }
  void EndUpdate();
  int PaintLock() const { return paintLock_; }
  std::uint16_t StateFlags() const { return stateFlags_; }
  void InvalidateGutter() { InvalidateGutterLines(-1, -1); }
  void InvalidateGutterLines(int first, int last);
  void InvalidateLines(int first, int last);
  void InvalidateSelection();

  // Properties.
  TCodeEditorOptions Options() const { return options_; }
  void SetOptions(TCodeEditorOptions value);
  bool ReadOnly() const { return GetReadOnly(); }
  virtual bool GetReadOnly() const { return readOnly_; }
  virtual void SetReadOnly(bool value);
  bool InsertMode() const { return insertMode_; }
  void SetInsertMode(bool value);
  TCodeEditCaretType InsertCaret() const { return insertCaret_; }
  void SetInsertCaret(TCodeEditCaretType value);
  TCodeEditCaretType OverwriteCaret() const { return overwriteCaret_; }
  void SetOverwriteCaret(TCodeEditCaretType value);
  // Kept by the line store, which expands tabs with it.
  int TabWidth() const { return lines_->TabWidth(); }
  void SetTabWidth(int value);
  int RightEdge() const { return rightEdge_; }
  void SetRightEdge(int value);
  TColor RightEdgeColor() const { return rightEdgeColor_; }
  void SetRightEdgeColor(TColor value);
  int MaxScrollWidth() const { return maxScrollWidth_; }
  void SetMaxScrollWidth(int value);
  TCodeBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TCodeBorderStyle value);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  int ExtraLineSpacing() const { return extraLineSpacing_; }
  void SetExtraLineSpacing(int value);
  TColor ActiveLineColor() const { return activeLineColor_; }
  void SetActiveLineColor(TColor value);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);
  TColor ScrollHintColor() const { return scrollHintColor_; }
  void SetScrollHintColor(TColor value) { scrollHintColor_ = value; }
  TScrollHintFormat ScrollHintFormat() const { return scrollHintFormat_; }
  void SetScrollHintFormat(TScrollHintFormat value) { scrollHintFormat_ = value; }
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool value) { wantReturns_ = value; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool value) { wantTabs_ = value; }
  TCodeCustomHighlighter* Highlighter() const { return highlighter_; }
  void SetHighlighter(TCodeCustomHighlighter* highlighter);
  void SetGutter(const TCodeGutter& gutter) { gutter_.Assign(gutter); }
  void SetWordWrapGlyph(const TCodeGlyph& glyph) { wordWrapGlyph_.Assign(glyph); }
  // The text font and colour; the background colour of the text area.
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& font);
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor color);
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // Input: the key-to-command lookup and the entry every command runs through.
  TCodeEditorCommand TranslateKeyCode(TKeyCode key, TShiftState shift);
  virtual void ProcessCommand(TCodeEditorCommand command, char aChar, const void* data);
  // Runs the key-down phase, then the key-press phase of each character the key typed, as one
  // keyboard key would. An ASCII character passes OnKeyPress and the key-press handlers, which
  // may change or swallow it; a character beyond ASCII (its UTF-8) goes in whole.
  void KeyDown(TKeyCode& key, TShiftState shift);
  void KeyPress(char& key);
  void KeyPressCharacter(std::string_view character);
  void KeyUp(TKeyCode& key, TShiftState shift);

  // Scans the highlighter ranges of every line now; otherwise painting and editing have them
  // scanned as far as they need.
  void ScanRanges();
  // Re-scans from a 0-based line until a stored range repeats or the known ranges end; the last
  // line scanned.
  int ScanFrom(int index);

  // Events.
  std::function<void(TCustomCodeEdit*, TCodeStatusChanges)> OnStatusChange;
  std::function<void(TCustomCodeEdit*, int line, bool& special, TColor& fg, TColor& bg)>
      OnSpecialLineColors;
  std::function<void(TCustomCodeEdit*, int line, std::string& text)> OnGutterGetText;
  std::function<void(TCustomCodeEdit*, int line, int x, int y)> OnGutterPaint;
  std::function<void(TCustomCodeEdit*, QPainter&)> OnPaint;
  // Fired with ttAfter at the end of every paint, and with ttBefore at the start of the first
  // paint after a change announced itself (DoOnPaintTransient): Qt draws only inside paint events.
  std::function<void(TCustomCodeEdit*, QPainter&, TTransientType)> OnPaintTransient;
  // Around a change: ttBefore, then ttAfter. Locked pairs nest; only the outermost fires.
  virtual void DoOnPaintTransientEx(TTransientType type, bool lock);
  virtual void DoOnPaintTransient(TTransientType type) { DoOnPaintTransientEx(type, false); }
  int PaintTransientLock() const { return paintTransientLock_; }

  // Plug-ins, owned by the editor.
  void AddPlugin(std::unique_ptr<TCodeEditPlugin> plugin) { plugins_.push_back(std::move(plugin)); }
  int PluginCount() const { return static_cast<int>(plugins_.size()); }
  void PluginsAfterPaint(QPainter& painter, const QRect& rect, int firstLine, int lastLine);
  std::function<void(TCustomCodeEdit*, TKeyCode& key, TShiftState shift)> OnKeyDown;
  std::function<void(TCustomCodeEdit*, TKeyCode& key, TShiftState shift)> OnKeyUp;
  std::function<void(TCustomCodeEdit*, char& key)> OnKeyPress;
  using TProcessCommandEvent =
      std::function<void(TCustomCodeEdit*, TCodeEditorCommand& command, char& aChar, const void*)>;
  TProcessCommandEvent OnProcessCommand;
  TProcessCommandEvent OnProcessUserCommand;
  TProcessCommandEvent OnCommandProcessed;
  // Work that Qt started failed: a command or an event handler raised (the text was given back)
  // or a highlighter failed while painting (its lines were painted plain; once per failure kind
  // until the highlighter changes). The default reports through stderr.
  std::function<void(TCustomCodeEdit*, const std::string& message)> OnError;

  // Runs work that Qt started (an event, a timer, a signal): no exception leaves it. The edits
  // the failed work recorded are taken back and the failure goes to OnError.
  template <class F>
  void RunGuarded(F&& work) noexcept {
    const TGuardedEntry entry = EnterGuarded();
    try {
      work();
    } catch (const std::exception& error) {
      RecoverFrom(entry, error.what());
    } catch (...) {
      RecoverFrom(entry, "Unknown error");
    }
  }

  // Paints the clip of the viewport; public so that a page can be rendered off screen.
  void PaintView(QPainter& painter, const QRect& clip);

 protected:
  // Paint pieces.
  virtual void PaintGutter(QPainter& painter, const QRect& clip, int firstRow, int lastRow);
  virtual void PaintTextLines(QPainter& painter, QRect clip, int firstRow, int lastRow,
                              int firstCol, int lastCol);
  virtual void ExecuteCommand(TCodeEditorCommand command, char aChar, const void* data);
  virtual void DoOnStatusChange(TCodeStatusChanges changes);
  void DoOnSpecialLineColors(int line, bool& special, TColor& fg, TColor& bg);
  void StatusChanged(TCodeStatusChanges changes);

  // Qt events.
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  friend class TTextLinePainter;

  // Where the lists stood when guarded work began.
  struct TGuardedEntry {
    std::uint32_t nextNumber;
    int redoCount;
  };
  TGuardedEntry EnterGuarded() const;
  void RecoverFrom(const TGuardedEntry& entry, const char* message) noexcept;

  void LinesChanging();
  void LinesChanged();
  void ListCleared();
  void ListDeleted(int index, int count);
  void ListInserted(int index, int count);
  void ListLineReplaced(int index, int count);
  void ConnectLines();
  bool LeavesKeyToDialog(const QKeyEvent& event) const;
  // Runs the highlighter over a 0-based line from its current range; the range after it.
  TRangeState ScanLine(int index);
  // Sets the ranges of the 0-based lines first..last, scanned from the range before first.
  void ScanLines(int first, int last);
  // Sets the highlighter to the range before a 0-based line.
  void StartScanAt(int index);

  // Properties and metrics.
  void FontChanged();
  void RecalcCharExtent();
  void SizeOrFontChanged(bool fontChanged);
  void GutterChanged();
  void HighlighterAttrChanged(QObject* sender);
  void HighlighterFreeing();
  bool HasWindow() const { return isVisible(); }

  // View and caret.
  void UpdateScrollBars();
  // Moves the shown rows down by rows (up when negative) after TopLine changed.
  void ScrollViewRows(int rows);
  void InitializeCaret();
  void UpdateCaret();
  // With word wrap, a caret moved past the window's last column goes back to it.
  void KeepWrappedCaretInRow();
  // Shows rows wrapped when word wrap is wanted and no column mode sets them aside.
  void ShowRowsForMode();
  // Calls OnPaintTransient with the painter set to the editor's font and colours.
  void FireTransient(QPainter& painter, TTransientType type);
  void HideCaretNow();
  void BlinkCaret();
  void InvalidateArea(const QRect& rect);
  // The line limited to the text, the char to 1 and, past line ends, to the scroll width.
  TBufferCoord ClampBufferPoint(TBufferCoord p) const;
  // ClampBufferPoint, and in normal selection mode no further than the line's end.
  TBufferCoord ClampBlockPoint(TBufferCoord p) const;
  // Columns the horizontal scroll bar spans: the widest line, or past line ends the scroll
  // width, but never less than the widest line and its end.
  int HorizontalRange() const;
  void ReportPaintError(const std::string& message);
  // The control's background: the active-line colour on the caret line, else the highlighter's
  // whitespace background, else Color.
  TColor EditorBackground(bool caretLine) const;
  void DrawBookmarkGlyphs(QPainter& painter, int firstLine, int lastLine);
  void PaintWrapGlyphs(QPainter& painter, const QRect& clip, int firstLine, int lastLine);

  std::unique_ptr<TCodeEditStringList> ownLines_;
  TCodeEditStringList* lines_;
  std::unique_ptr<TCodeEditUndoList> ownUndoList_;
  std::unique_ptr<TCodeEditUndoList> ownRedoList_;
  TCodeEditUndoList* undoList_;
  TCodeEditUndoList* redoList_;
  TCodeEditKeyStrokes keystrokes_;
  TCodeEditKbdHandler kbdHandler_;
  TCodeEditMarkList marks_;
  TCodeGutter gutter_;
  TCodeSelectedColor selectedColor_;
  TCodeBookMarkOpt bookMarkOptions_;
  TCodeGlyph wordWrapGlyph_;
  std::unique_ptr<TTextDrawer> textDrawer_;
  std::unique_ptr<ICodeEditBufferPlugin> wordWrapPlugin_;
  std::unique_ptr<TCodeInternalImage> bookmarkImages_;
  TCodeCustomHighlighter* highlighter_ = nullptr;
  std::string scannedLine_;  // the line ScanLine gives the highlighter, zero-terminated
  QMetaObject::Connection highlighterFreeing_;
  QFont font_;
  TColor fontColor_ = clWindowText;
  TColor color_ = clWindow;

  int caretX_ = 1;
  int caretY_ = 1;
  int lastCaretX_ = 1;
  bool caretSteppedAside_ = false;
  TBufferCoord blockBegin_{1, 1};
  TBufferCoord blockEnd_{1, 1};
  bool wrapWanted_ = false;
  // While undo or redo puts lines back: the break each new line takes (see InsertWithBreaks).
  std::string_view insertBreaks_;
  TCodeSelectionMode selectionMode_ = smNormal;
  TCodeSelectionMode activeSelectionMode_ = smNormal;
  int topLine_ = 1;
  int leftChar_ = 1;
  int charsInWindow_ = 0;
  int linesInWindow_ = 0;
  int charWidth_ = 0;
  int lineHeight_ = 0;
  int gutterWidth_ = 0;
  int maxScrollWidth_ = 1024;
  int paintLock_ = 0;
  bool readOnly_ = false;
  bool insertMode_ = true;
  int rightEdge_ = 80;
  TColor rightEdgeColor_ = clSilver;
  TColor scrollHintColor_ = clInfoBk;
  TScrollHintFormat scrollHintFormat_ = shfTopLineOnly;
  TScrollStyle scrollBars_ = ssBoth;
  TColor activeLineColor_ = clNone;
  TCodeBorderStyle borderStyle_ = bsSingle;
  bool hideSelection_ = false;
  TCodeEditCaretType insertCaret_ = ctVerticalLine;
  TCodeEditCaretType overwriteCaret_ = ctBlock;
  QPoint caretOffset_;
  QSize caretSize_;
  int extraLineSpacing_ = 0;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  QRect pendingInvalidRect_;
  std::uint16_t stateFlags_ = 0;
  TCodeEditorOptions options_ = kDefaultEditorOptions;
  TCodeStatusChanges pendingStatusChanges_ = 0;
  TKeyCode lastKey_ = 0;
  TShiftState lastShift_ = 0;
  bool specialCharsShown_ = false;
  bool alwaysShowCaret_ = false;
  bool caretBlinkOn_ = false;
  QRect caretRect_;       // where the caret goes, in viewport pixels
  QRect caretShownRect_;  // where it was last drawn
  QTimer caretTimer_;
  bool paintErrorReported_ = false;
  bool updatingScrollBars_ = false;

  // Editing: selection, primitives, commands, undo, caret movement, mouse and drag and drop
 public:
  void SetCaretX(int value) { SetCaretXY({value, caretY_}); }
  void SetCaretY(int value) { SetCaretXY({caretX_, value}); }
  void SetInternalCaretX(int value) { PlaceCaret({value, caretY_}); }
  void SetInternalCaretY(int value) { PlaceCaret({caretX_, value}); }
  void SetInternalDisplayXY(const TDisplayPoint& p);
  void MoveCaretToPixel(int x, int y);
  // Deletes the selection in the active mode, then inserts text in the given mode.
  // blockCells: for a column text from the clipboard, the block's width in cells (0: unknown).
  void SetSelTextPrimitiveEx(TCodeSelectionMode mode, std::string_view text, bool addToUndo,
                             int blockCells = 0);
  // How a column text goes in: the width rows are padded to where text follows them (0: no
  // padding); the shown column of its pieces (0: the caret's); and for the lines of a replaced
  // block, the 1-based byte of each line where the block began.
  struct TColumnInsert {
    int BlockCells = 0;
    int LeftColumn = 0;
    std::vector<int> FirstBytes;
  };
  void SetSelTextPrimitive(std::string_view text);
  // Replaces the selection, or inserts at the caret, recording undo items.
  void SetSelText(std::string_view text);
  void ClearSelection();
  void InsertBlock(const TBufferCoord& begin, const TBufferCoord& end, std::string_view text,
                   bool addToUndo);
  void SelectAll();
  // Offsets count every line break as two characters.
  int SelStart() const;
  void SetSelEnd(int offset);
  void SetSelLength(int length);
  int RowColToCharIndex(const TBufferCoord& p) const;
  TBufferCoord CharIndexToRowCol(int index) const;
  void SetText(std::string_view text);
  void SetLineText(std::string_view text);
  bool CanPaste() const;
  void PasteFromClipboard();
  // Text of another program (the clipboard's, a drop's) as the editor holds it.
  // Text that comes from outside the editor (the clipboard, a drop, another editor), as the
  // editor holds it.
  virtual std::string ImportedText(std::string text);
  // The editor's text as another program gets it (the clipboard's, a drag's).
  virtual QString ExportedText(std::string_view text) const;
  // Text of the editor (CR LF between its lines) with the page's own line break instead.
  std::string WithPageLineBreaks(std::string_view text) const;
  void CutSelectionToClipboard();
  bool IsPointInSelection(const TBufferCoord& p) const;
  void SetWordBlock(TBufferCoord p);
  void SelectWordAtCaret() { SetWordBlock(CaretXY()); }
  std::string GetWordAtBufferPos(const TBufferCoord& p) const;

  void Undo();
  void Redo();
  bool IsUndoAvailable() const { return !ReadOnly() && undoList_->HasItems(); }
  bool IsRedoAvailable() const { return !ReadOnly() && redoList_->HasItems(); }
  void ClearUndo();
  void LockUndo();
  void UnlockUndo();
  void BeginUndoBlock() { undoList_->OpenBlock(); }
  void EndUndoBlock() { undoList_->CloseBlock(); }
  void ClearAll();
  bool Modified() const { return modified_; }
  void SetModified(bool value);
  int MaxUndo() const { return undoList_->Limit(); }
  void SetMaxUndo(int value);
  void SetBookMark(int index, int aChar, int line);
  void ClearBookMark(int index);
  void GotoBookMark(int index);
  TCodeEditMark* Bookmark(int index) const;
  void DoLinesInserted(int firstLine, int count);
  void DoLinesDeleted(int firstLine, int count);

  void MoveCaretHorz(int delta, bool select);
  void MoveCaretVert(int delta, bool select);
  void MoveCaretAndSelection(const TBufferCoord& before, const TBufferCoord& after, bool select);
  void DoHomeKey(bool select);
  void DoEndKey(bool select);
  virtual TBufferCoord NextWordStartAt(const TBufferCoord& p) const;
  virtual TBufferCoord WordStartAt(const TBufferCoord& p) const;
  virtual TBufferCoord WordEndAt(const TBufferCoord& p) const;
  virtual TBufferCoord PrevWordStartAt(const TBufferCoord& p) const;
  TBufferCoord NextWordStart() const { return NextWordStartAt(CaretXY()); }
  TBufferCoord WordStart() const { return WordStartAt(CaretXY()); }
  TBufferCoord WordEnd() const { return WordEndAt(CaretXY()); }
  TBufferCoord PrevWordStart() const { return PrevWordStartAt(CaretXY()); }
  // The identifier characters of the highlighter without its word-break characters.
  TCharSet GetWordChars() const;
  // Command hooks, in registration order; one entry per handler (code and object).
  void RegisterCommandHandler(const THookedCommandEvent& handler, void* handlerData);
  void UnregisterCommandHandler(const THookedCommandEvent& handler, void* handlerData);
  int FindHookedCmdEvent(const THookedCommandEvent& handler) const;
  int HookedCommandHandlersCount() const { return static_cast<int>(hookedCommandHandlers_.size()); }
  // Calls every hook with one shared handled flag; a handled command becomes ecNone.
  virtual void NotifyHookedCommandHandlers(bool afterProcessing, TCodeEditorCommand& command,
                                           char& aChar, const void* data);

  // Key bindings.
  void SetKeystrokes(const TCodeEditKeyStrokes* keystrokes);
  virtual void ApplyDefaultKeystrokes() { keystrokes_.LoadDefaultBindings(); }
  void AddKeystroke(TCodeEditorCommand command, TKeyCode key, TShiftState shift, TKeyCode key2 = 0,
                    TShiftState shift2 = 0);

  // Brackets "()[]{}<>": the partner of the bracket at a point, outside the highlighter's
  // strings and comments; (0, 0) when there is none.
  virtual TBufferCoord GetMatchingBracketAt(const TBufferCoord& p) const;
  virtual TBufferCoord GetMatchingBracketAtCaret() const { return GetMatchingBracketAt(CaretXY()); }
  virtual void GotoMatchingBracket();
  // The highlighter's token covering a point; false without a highlighter or outside the text.
  bool GetHighlighterAttriAtRowColEx(const TBufferCoord& p, std::string& token, int& tokenKind,
                                     int& start, TCodeHighlighterAttributes*& attri) const;
  bool GetHighlighterAttriAtRowCol(const TBufferCoord& p, std::string& token,
                                   TCodeHighlighterAttributes*& attri) const;

  // Search and replace through the search engine, which its owner may free at any time (the
  // editor then has none). Returns the number of matches found (replaced or skipped).
  TCodeEditSearchCustom* SearchEngine() const { return searchEngine_; }
  void SetSearchEngine(TCodeEditSearchCustom* engine) { searchEngine_ = engine; }
  int SearchAndReplace(std::string_view search, std::string_view replace,
                       TCodeEditSearchFlags options);
  // Asked before each replacement of a prompting replace; the action comes in as raCancel.
  std::function<void(TCustomCodeEdit*, const std::string& search, const std::string& replace,
                     int line, int column, TCodeReplaceAction& action)>
      OnReplaceText;
  void DoTabKey();
  void DoShiftTabKey();
  void DoBlockIndent();
  void DoBlockUnindent();
  // The last line a block indent or unindent changes, for a selection ending at end.
  static int LastIndentedLine(const TBufferCoord& end, TCodeSelectionMode mode);

  // Commands sent through ProcessCommand when the editor gains and loses the focus; they do
  // nothing themselves, hooks and the command events see them.
  static constexpr TCodeEditorCommand kFocusGainedCommand = 480;
  static constexpr TCodeEditorCommand kFocusLostCommand = 481;

  // Text dragged from source (an editor) dropped at a viewport pixel.
  bool DragOver(TCustomCodeEdit* source, int x, int y);
  void DragDrop(TCustomCodeEdit* source, int x, int y, TShiftState shift);
  bool DoMouseWheel(TShiftState shift, int delta);
  void DoHorizontalWheel(int delta);
  // Controls that take the focus instead of the editor while registered (a popup over it);
  // the last one added gets it.
  void AddFocusControl(QWidget* control);
  void RemoveFocusControl(QWidget* control);
  void SetFocus();
  // The pointer shape at the mouse: the gutter's, an arrow over a draggable selection, else
  // the I-beam; OnMouseCursor and the keyboard handler may change it.
  virtual void UpdateMouseCursor();

  std::function<void(TCustomCodeEdit*)> OnChange;
  // The lines changed by any road (typing, undo, a load, a dialog), once an outermost update of
  // them ended.
  std::function<void(TCustomCodeEdit*)> OnLinesChange;
  // The handler may set the mark to nullptr to refuse it.
  std::function<void(TCustomCodeEdit*, TCodeEditMark*& mark)> OnPlaceBookmark;
  std::function<void(TCustomCodeEdit*, TCodeEditMark*& mark)> OnClearBookmark;
  // Files dropped on the editor (Windows-form paths), at a viewport pixel.
  std::function<void(TCustomCodeEdit*, int x, int y, const std::vector<std::string>& files)>
      OnDropFiles;
  // A drag from elsewhere than an editor (a project tree node, a text clip, another program's
  // text) is over the editor at a viewport pixel. accept comes in as whether the editor takes
  // it itself (files with OnDropFiles, plain text); the handler may change it.
  std::function<void(TCustomCodeEdit*, const QMimeData& data, int x, int y, bool& accept)>
      OnDragOver;
  // Such a drag was dropped. handled comes in false; unless the handler sets it, the editor
  // takes the files or inserts the text (in Windows-1251) itself.
  std::function<void(TCustomCodeEdit*, const QMimeData& data, int x, int y, bool& handled)>
      OnDragDrop;
  std::function<void(TCustomCodeEdit*, const std::string& word)> OnContextHelp;
  std::function<void(TCustomCodeEdit*, Qt::Orientation)> OnScroll;
  std::function<void(TCustomCodeEdit*, const TBufferCoord& position, Qt::CursorShape& cursor)>
      OnMouseCursor;
  // A click in the gutter at a viewport pixel, on a line of the text; mark is the line's mark
  // under the pointer or nullptr.
  std::function<void(TCustomCodeEdit*, TMouseButton button, int x, int y, int line,
                     TCodeEditMark* mark)>
      OnGutterClick;

 protected:
  virtual void DoOnGutterClick(TMouseButton button, int x, int y);
  virtual TCodeReplaceAction DoOnReplaceText(std::string_view search, std::string_view replace,
                                             int line, int column);
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Wires the editing parts when the editor is built: undo lists, drag-scroll timer, drops,
  // focus commands and scroll-bar notifications.
  struct TEditingHookup {
    explicit TEditingHookup(TCustomCodeEdit* editor);
    ~TEditingHookup();
    TEditingHookup(const TEditingHookup&) = delete;
    TEditingHookup& operator=(const TEditingHookup&) = delete;
    TCustomCodeEdit* editor;
  };
  void DeleteSelectedText(const TBufferCoord& b, const TBufferCoord& e);
  // Makes the selection's earlier bound its begin.
  void OrderSelectionBounds();
  // Records the selection about to be deleted (urDeleteSel) on the undo list.
  void RecordSelectionDeletion();
  // Deletes begin..end (begin first) as a normal-mode selection, whatever the active mode is,
  // without undo items; returns the deleted text.
  // What a deletion took: the text, lines joined by CR LF, and the breaks the lines had.
  struct TDeletedText {
    std::string Text;
    std::string Breaks;
  };
  TDeletedText DeleteNormalRange(const TBufferCoord& begin, const TBufferCoord& end);
  // The breaks after count lines from the 1-based first line on, one byte each (as the line
  // store keeps them).
  std::string BreaksAfterLines(int firstLine, int count) const;
  // Inserts a text of lines in the mode without recording, its lines taking the breaks of an
  // undo item's text.
  void InsertWithBreaks(TCodeSelectionMode mode, std::string_view text, std::string_view breaks);
  // Runs a line- or column-mode change with recording suspended and records the run of lines
  // it replaced, with the caret and the selection before and after. The change touches only the
  // lines firstLine..lastLine (1-based, lines added past the text's end count as touched when
  // lastLine reaches it); the lines below may move as a whole. Costs what those lines hold.
  void RecordLinesChange(int firstLine, int lastLine, const std::function<void()>& change);
  // The first and the last line that replacing the selection (or inserting at the caret) by
  // text may touch: a column block's lines and those its text reaches, else the whole text.
  int FirstLineTouched() const;
  int LastLineTouched(std::string_view text) const;
  // Runs a change that records its own items between the caret and the selection before and
  // after it, so that undo and redo each end where the change started and ended.
  void RecordCaretAndSelectionAround(const std::function<void()>& change);
  // Shift+Tab without a block to unindent: the blanks before the caret back to the previous stop.
  void DeleteToPreviousStop();
  // Runs a block indent or unindent (reason urIndent or urUnindent) as one step that begins and
  // ends with an item of that reason holding the selection, so that grouping never joins two of
  // them; a column block is recorded as the lines it changed.
  void RecordIndentStep(TUndoReason reason, const std::function<void()>& change);
  // Takes the items recorded after mark (nullptr: all) off the undo list again.
  void DropUndoItemsAbove(const TCodeEditUndoItem* mark);
  int InsertText(TCodeSelectionMode mode, std::string_view text, bool addToUndo,
                 const TColumnInsert& insert);
  int InsertNormal(std::string_view text);
  int InsertColumn(std::string_view text, bool addToUndo, const TColumnInsert& insert);
  int InsertLine(std::string_view text);
  void ProperSetLine(int index, std::string_view text);
  // Replaces bytes of a line in place, then trims its trailing blanks where the options say;
  // returns the trimmed bytes.
  std::string ProperReplaceInLine(int index, int from, int count, std::string_view text);
  // Takes the trailing blanks off a line; returns them.
  std::string TrimLineEnd(int index);
  // Lets the caret and selection go past line ends until the returned guard ends.
  [[nodiscard]] auto AllowPastEol() {
    bool had = options_ & eoScrollPastEol;
    options_ |= eoScrollPastEol;
    return TScopeExit([this, had] {
      if (!had) options_ &= ~eoScrollPastEol;
    });
  }
  void PlaceCaretPastEol(const TBufferCoord& p);
  // Where an insert at a point past the end of its line starts: at the line end, since the
  // blanks filling up to the point are inserted too; records the caret to put back on undo.
  TBufferCoord PaddedInsertStart(const TBufferCoord& at);
  int LeadingWhiteWidth(std::string_view text, bool expandTabs) const;
  std::string MakeIndent(int width, bool useTabs) const;
  // Reverses the top item of from, recording its counterpart on to.
  void ReverseItem(TCodeEditUndoList& from, TCodeEditUndoList& to);
  // Puts the item's text in place of its range, recording the replaced text on to.
  void ReplaceItemRange(const TCodeEditUndoItem& item, TCodeEditUndoList& to);
  void UndoTextItem(std::unique_ptr<TCodeEditUndoItem> item);
  void RedoTextItem(std::unique_ptr<TCodeEditUndoItem> item);
  void UndoRedoAdded(TCodeEditUndoList* list);
  void UpdateModifiedStatus() { SetModified(!undoList_->IsAtUnmodifiedPoint()); }
  int SmartTabWidth() const;
  void ExecuteMove(TCodeEditorCommand command, const void* data);
  void ScrollByCommand(TCodeEditorCommand command);
  void ToggleBookmark(int index, const void* data);
  void DeleteSelectionWithUndo();
  // Deletes a selection that text typed next replaces, recording it: in normal mode as the
  // selection, in the other modes as the lines it changed.
  void DeleteSelectionBeforeInsert();
  void DeleteLastChar();
  void DeleteChar();
  void DeleteAtCaret(TCodeEditorCommand command);
  void DeleteToEnd(TCodeEditorCommand command);
  void DeleteForward(const TBufferCoord& p);
  void DeleteToStart(TCodeEditorCommand command);
  void DeleteLine();
  void InsertLineBreak(TCodeEditorCommand command);
  // Types one character (its UTF-8).
  void TypeChar(std::string_view character);
  void InsertImeString(std::string_view text);
  void DoCaseChange(TCodeEditorCommand command);
  void UpdateDragScroll(int x, int y);
  void DragScrollTick();
  void StartTextDrag();
  // Files with OnDropFiles or, unless read-only, plain text: drops of other programs.
  bool TakesDropOf(const QMimeData& data) const;
  // Inserts a dropped text at a viewport pixel as one undo step, selected.
  void DropText(std::string_view text, int x, int y);

  std::array<TCodeEditMark*, 10> bookmarks_{};
  bool modified_ = false;
  int wheelAccumulator_ = 0;
  int hWheelAccumulator_ = 0;
  int mouseDownX_ = 0;
  int mouseDownY_ = 0;
  int scrollDeltaX_ = 0;
  int scrollDeltaY_ = 0;
  bool mouseCaptured_ = false;
  bool dragging_ = false;
  QPoint lastMousePos_;
  QTimer scrollTimer_;
  std::vector<QPointer<QWidget>> focusList_;
  QPointer<TCodeEditSearchCustom> searchEngine_;
  std::vector<THookedCommandHandlerEntry> hookedCommandHandlers_;
  bool caretAtRowEnd_ = false;
  int paintTransientLock_ = 0;
  bool transientBeforePending_ = false;
  std::vector<std::unique_ptr<TCodeEditPlugin>> plugins_;
  TCodeEditAccessEvents accessEvents_;
  TEditingHookup editingHookup_{this};  // last: everything it connects exists
};

// The editor with its properties published; pages use a subclass of it.
class TCodeEdit : public TCustomCodeEdit {
  Q_OBJECT

 public:
  using TCustomCodeEdit::TCustomCodeEdit;
};
