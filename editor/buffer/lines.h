#pragma once
// The editor's text: an ordered list of lines (UTF-8 text, no line breaks) with the
// per-line state the control needs: the highlighter's range state at the end of the line, the
// cached display width after tab expansion and whether the line holds tabs. It reads and writes
// text files and keeps their line-break style.
//
// Lines read from a file or set as one text share one block holding that text; a line gets its
// own copy only when it is replaced, so loading costs one allocation for the whole text. A snapshot
// holds a long line's own copy instead of copying it (see linetext.h).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/buffer/gapbuffer.h"
#include "editor/buffer/memory.h"
#include "editor/buffer/tabs.h"
#include "editor/buffer/textsnapshot.h"
#include "editor/buffer/types.h"

enum TLineBreakStyle : std::uint8_t { lbCrLf = 0, lbLf = 1, lbCr = 2 };
// The bytes of a line break of the style.
std::string_view LineBreak(TLineBreakStyle style);

// The highlighter's scanner state at the end of a line; kRangeUnscanned before the first scan.
using TRangeState = std::intptr_t;
inline constexpr TRangeState kRangeUnscanned = -1;

// Line state bits.
inline constexpr std::uint8_t lsTabs = 0x01;        // the line holds a tab
inline constexpr std::uint8_t lsNoTabs = 0x02;      // no tab: the expanded form is the text
inline constexpr std::uint8_t lsWidthStale = 0x04;  // ExpandedWidth must be recomputed

struct TCodeEditStringRec {
  const char* Text = nullptr;  // Length bytes; owned when OwnsText, else inside a shared block
  std::int32_t Length = 0;
  std::int32_t ExpandedWidth = -1;
  void* LineObject = nullptr;  // attached by consumers, not owned
  TRangeState RangeState = kRangeUnscanned;
  std::uint8_t StateBits = lsWidthStale;
  bool OwnsText = false;
  // The break the file had after this line, as 1 + TLineBreakStyle; 0: the list's LineBreakStyle.
  std::uint8_t OwnBreak = 0;
};

// An index outside the list: "Invalid stringlist index %d".
class ECodeEditStringList : public std::out_of_range {
 public:
  explicit ECodeEditStringList(int index);
};
// A capacity below the line count.
class EStringListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A file that cannot be read or written.
class EFOpenError : public std::runtime_error {
 public:
  explicit EFOpenError(std::string_view fileName);
};
class EFCreateError : public std::runtime_error {
 public:
  explicit EFCreateError(std::string_view fileName);
};

class TCodeEditStringList {
 public:
  TCodeEditStringList();
  ~TCodeEditStringList();
  TCodeEditStringList(const TCodeEditStringList&) = delete;
  TCodeEditStringList& operator=(const TCodeEditStringList&) = delete;

  // Reading outside the list is not an error: empty text, nullptr, 0.
  // The view stays valid until the line is changed or removed.
  std::string_view Get(int index) const;
  int Count() const { return static_cast<int>(items_.Size()); }
  int Capacity() const { return static_cast<int>(items_.Capacity()); }
  void* GetObject(int index) const;
  void PutObject(int index, void* object);

  // Replaces a line's text; index Count appends.
  void Put(int index, std::string_view text);
  // Replaces count bytes of a line from byte from on (both clamped to the line) by text, in the
  // line's own room where it has some and no snapshot holds the line: the bytes on the shorter
  // side of the change move, and the cached width is brought up to date from the tabs around it,
  // so the cost is near that of the change, not of the line. Notifies as Put does.
  void ReplaceInLine(int index, int from, int count, std::string_view text);
  int Add(std::string_view text);
  // Appends the lines of another list with their objects.
  void AddStrings(const TCodeEditStringList& list);
  void Insert(int index, std::string_view text);
  void Delete(int index);
  void Exchange(int a, int b);
  void Clear();
  // All lines joined by CR LF, no break after the last.
  std::string GetTextStr() const;
  // The size of SaveToBytes' result.
  size_t TextSize() const;
  // Replaces the lines by the pieces of text separated by CR LF, CR or LF, up to the first zero
  // byte; a break at the very end adds no empty line.
  void SetTextStr(std::string_view text);
  void SetCapacity(int capacity);

  // Nested; the outermost BeginUpdate fires OnChanging, the outermost EndUpdate OnChange.
  void BeginUpdate();
  void EndUpdate();

  // Replace the text by a file's bytes (Windows-form path) and note its line-break style, and
  // each line's own break, which a save writes again while the line stays (a file with breaks
  // of more than one kind keeps them); a file that cannot be read raises EFOpenError and changes
  // nothing.
  void LoadFromFile(std::string_view fileName);
  void LoadFromBytes(std::string_view data);
  // The same for a text the list takes over, without a copy.
  void LoadFromText(std::string text);
  // Write every line followed by its own break, or the break of LineBreakStyle for a line
  // without one, except the last line.
  void SaveToFile(std::string_view fileName) const;
  std::string SaveToBytes() const;
  // The same text for reading on another thread while the list changes (see TTextSnapshot).
  TTextSnapshot Snapshot() const;

  // The break a save writes after a line, as 1 + TLineBreakStyle, or 0 for LineBreakStyle; it
  // stays with the line while the line stays.
  std::uint8_t BreakAfterLine(int index) const;
  void SetBreakAfterLine(int index, std::uint8_t lineBreak);

  // Inserts count empty lines at index (0..Count).
  void InsertEmptyLines(int index, int count);
  // Removes count lines from index on, stopping at the last line.
  void DeleteLineRun(int index, int count);
  std::string GetExpandedLine(int index);
  // The first columns of the expanded line (fewer when it is shorter) into out, reusing its room:
  // the cost is that of the columns, not of the line.
  void GetExpandedLineStart(int index, int columns, std::string& out) const;
  // The expanded line from the cluster that covers the 0-based column from, on to at least
  // columns columns past from (fewer at the line's end), into out; the 0-based column where out
  // starts. The cost is that of the columns, after one walk over a long line.
  int GetExpandedLineFrom(int index, int from, int columns, std::string& out) const;
  // The 1-based display column of a line's 1-based byte index, and the index at a display
  // column: as CharIndexToColumn and ColumnToCharIndex with the lines' tab width, a long line's
  // walk starting at the nearest of its column marks, so the cost is that of a few kilobytes
  // after one walk over the line.
  int ColumnOfCharIndex(int index, int charIndex) const;
  int CharIndexOfColumn(int index, int column) const;
  // The first character at or after the 1-based byte index start of a line that is (word) or is
  // not (!word) a word character, and the start of the last one at or before the character
  // holding start; 0 when none. As the functions of linechars.h, a long line's search passing
  // over its column marks that cannot hold one.
  int ScanForWordChar(int index, int start, const TCharSet& wordChars, bool word) const;
  int ScanBackForWordChar(int index, int start, const TCharSet& wordChars, bool word) const;
  // While ReplaceInLine notifies of its change: the line, and the byte offsets in it where the
  // change starts and where its new bytes end; Index -1 at any other time.
  struct TLineEdit {
    int Index = -1;
    int FromByte = 0;
    int EndByte = 0;
  };
  const TLineEdit& EditBeingNotified() const { return editBeingNotified_; }
  // How many walks over a whole long line have set its column marks.
  std::uint64_t ColumnMarkWalks() const { return markWalks_; }
  int GetExpandedLineLength(int index);
  int GetLongestLineLength();
  // The highlighter's range at the end of a line. The ranges of the lines before RangesKnown()
  // are current; asking for a later one first has OnRangesWanted scan the lines up to it.
  TRangeState GetLineRange(int index);
  void SetLineRange(int index, TRangeState value);
  int RangesKnown() const { return rangesKnown_; }
  // Every line's range is scanned again when next asked for.
  void ForgetRanges() { rangesKnown_ = 0; }
  // The ranges from the line at index on are scanned again when next asked for.
  void ForgetRangesFrom(int index) { rangesKnown_ = std::min(rangesKnown_, std::max(index, 0)); }
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int width);
  TLineBreakStyle LineBreakStyle() const { return lineBreakStyle_; }
  // One style for every line: the lines' own breaks are forgotten.
  void SetLineBreakStyle(TLineBreakStyle style);

  std::function<void()> OnChange;    // the outermost update ended
  std::function<void()> OnChanging;  // the outermost update began
  std::function<void()> OnLinesCleared;
  std::function<void(int index, int count)> OnLinesDeleted;
  std::function<void(int index, int count)> OnLinesInserted;
  std::function<void(int index, int count)> OnLineReplaced;
  // Sets the ranges of the lines first..last (0-based), scanned from the range of the line before.
  std::function<void(int first, int last)> OnRangesWanted;

 private:
  class TUpdate;

  void CheckIndex(int index, int last) const;
  // Makes room for count more lines: at least a quarter more (16 while 64 or less).
  void Reserve(int count);
  void InsertRecord(int index, const TCodeEditStringRec& rec);
  void ReplaceByText(std::unique_ptr<TTextBlock> text, bool trailingEmptyLine, bool& sawCr,
                     bool& sawLf);
  void LoadFromBlock(std::unique_ptr<TTextBlock> text);
  std::string ExpandLine(TCodeEditStringRec& rec);
  // The break a save writes after the line.
  std::string_view BreakAfter(const TCodeEditStringRec& rec) const;
  void ReleaseLines();
  // Adds delta to the counts of the widths of count lines from index, while the counts are kept.
  void CountLineWidths(int index, int count, int delta);
  // Adds lines (negative: takes them) to the count of a width.
  void AddLineWidths(int width, int lines);
  void ForgetLineWidths();
  // Keeps RangesKnown() on the same lines when count lines are inserted (count > 0) or deleted
  // (count < 0) at index.
  void ShiftRangesKnown(int index, int count);
  static TCodeEditStringRec OwnedRecord(std::string_view text);
  // A record owning a copy of head, middle and tail, one after the other, with room for edits
  // on both sides.
  static TCodeEditStringRec OwnedRecordWithRoom(std::string_view head, std::string_view middle,
                                                std::string_view tail);
  // Makes the change in the record's own room; false when the room is too small.
  static bool ReplaceInRoom(TCodeEditStringRec& rec, int from, int count, std::string_view text);
  // The width change of a line whose width is known when count bytes from from are replaced by
  // text: only the bytes between the tabs around the change are measured.
  // The bytes [*measured, *settled) of the line are measured; the columns of the characters
  // before them stay, and those after them move by the change.
  int WidthChange(const TCodeEditStringRec& rec, int from, int count, std::string_view text,
                  size_t* measured, size_t* settled) const;
  // A long line's clusters a few kilobytes apart, from its start on: each one's byte offset and
  // 0-based column, where a walk to a column begins, and what the bytes from it to the next mark
  // may hold, so that a search for a word character passes the marks that cannot hold one.
  struct TColumnMark {
    size_t At = 0;
    int Column = 0;
    TCharSet Ascii;          // the ASCII bytes met one by one
    bool AsciiRuns = false;  // runs of ASCII bytes, taken without a look at each byte
    bool Letters = false;    // a cluster beyond ASCII that starts with a letter or digit
    bool Others = false;     // one that does not, or a byte that is not UTF-8
  };
  // The marks of a long line; the walk that sets them also gives the line's expanded width.
  struct TColumnMarks {
    std::vector<TColumnMark> Marks;
    int Width = 0;
  };
  const TColumnMarks& ColumnMarks(int index) const;
  // Walks the bytes [from, to) of a line from a cluster at column on, appending a mark at from
  // and then every few kilobytes; the column at to.
  int WalkColumnMarks(std::string_view line, size_t from, size_t to, int column,
                      std::vector<TColumnMark>& marks) const;
  // Keeps the marks of a line whose count bytes from from became added bytes; the bytes from
  // measured to settled were measured again, and the marks between them are walked again.
  void MoveColumnMarks(int index, size_t measured, size_t settled, int added, int count,
                       int widthChange);
  // Keeps the marks on their lines when count lines are inserted (count > 0) or deleted
  // (count < 0) at index.
  void ShiftColumnMarks(int index, int count);
  static void ReleaseText(TCodeEditStringRec& rec);

  using TRecords = TGapBuffer<TCodeEditStringRec>;
  TRecords items_;
  // Texts lines point into; a snapshot may share them.
  std::vector<std::shared_ptr<const TTextBlock>> blocks_;
  int updateCount_ = 0;
  TLineBreakStyle lineBreakStyle_ = lbCrLf;
  int tabWidth_ = 8;  // before the expander, which is chosen from it
  TExpandTabsExProc tabExpander_;
  // How many lines have each expanded width, kept up to date by every edit once asked for, so
  // that the widest line never needs a scan of the text again.
  std::map<int, int> widthCounts_;
  bool widthsKnown_ = false;
  int rangesKnown_ = 0;
  // The marks of the long lines walked, by line index.
  mutable std::map<int, TColumnMarks> columnMarks_;
  mutable std::uint64_t markWalks_ = 0;
  TLineEdit editBeingNotified_;
};
