/*
 * Keeps an editor's text as a list of line records, each pointing either into a block of loaded
 * bytes or at text allocated for that line alone. Loading cuts a block into records without
 * copying lines; an edit gives the line its own text, with spare room for further edits. Changing
 * methods run inside a nested update, so OnChanging and OnChange fire once around the outermost
 * one, while finer callbacks report the lines touched. Three caches follow each edit: column marks
 * of long lines, a count of lines per width, and the number of leading lines with known range
 * states. An edit therefore takes a line's old width out of the counts before touching it and puts
 * the new one in afterwards.
 */
#include "editor/buffer/lines.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "editor/buffer/linechars.h"
#include "editor/buffer/linetext.h"
#include "platform/files/files.h"
#include "platform/text/utf8chars.h"
#include "platform/text/utf8clusters.h"
#include "platform/text/wintext.h"

namespace {

// Calls line(text, length, break) for every line of data: a line runs up to the next CR or LF or
// the end; after it one CR, then one LF is skipped, so CR LF, LF and CR each end one line and LF
// CR ends a line and then an empty one. The break is the line's as 1 + TLineBreakStyle, 0 for the
// last line. Notes which breaks were seen.
template <class Fn>
void ForEachLine(std::string_view data, bool& sawCr, bool& sawLf, Fn line) {
  const char* p = data.data();
  const char* end = p + data.size();
  // Gives end rather than null when the byte is absent, so the two positions can be compared and
  // passed to std::min directly.
  auto next = [end](const char* from, char c) {
    const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
  };
  const char* nextCr = next(p, '\r');
  const char* nextLf = next(p, '\n');
  while (p < end) {
    // A break is searched for again only once p has passed the last one found. In data without CR,
    // nextCr stays at end and the whole text is searched for it once, not once per line.
    if (nextCr < p) nextCr = next(p, '\r');
    if (nextLf < p) nextLf = next(p, '\n');
    const char* start = p;
    p = std::min(nextCr, nextLf);
    const std::int32_t length = static_cast<std::int32_t>(p - start);
    bool cr = false, lf = false;
    if (p < end && *p == '\r') {
      cr = sawCr = true;
      ++p;
    }
    if (p < end && *p == '\n') {
      lf = sawLf = true;
      ++p;
    }
    // For "a\r\nb" the first call gets "a" with 1 + lbCrLf and the second "b" with 0. The style is
    // also lbCrLf when neither byte was found, but then the 0 below is passed instead. Data ending
    // in a break gives no empty last line; ReplaceByText adds that one.
    const TLineBreakStyle style = cr && !lf ? lbCr : (lf && !cr ? lbLf : lbCrLf);
    line(start, length, static_cast<std::uint8_t>(cr || lf ? 1 + style : 0));
  }
}

// The text as a block of its own.
std::unique_ptr<TTextBlock> CopyToBlock(std::string_view text) {
  auto block = std::make_unique<TTextBlock>(text.size());
  std::memcpy(block->Data(), text.data(), text.size());
  block->SetUsed(text.size());
  return block;
}

// Throws EFOpenError both when the file cannot be opened and when reading fails. The block is
// sized from the file's size, but only the bytes really read count as used, so a short read leaves
// no unfilled bytes in the text.
std::unique_ptr<TTextBlock> ReadFileBlock(std::string_view fileName) {
  QFile file;
  if (!files::OpenForReading(fileName, file)) throw EFOpenError(fileName);
  auto block = std::make_unique<TTextBlock>(static_cast<size_t>(file.size()));
  qint64 read = file.read(block->Data(), file.size());
  if (read < 0) throw EFOpenError(fileName);
  block->SetUsed(static_cast<size_t>(read));
  return block;
}

bool EndsWithBreak(std::string_view data) {
  return !data.empty() && (data.back() == '\r' || data.back() == '\n');
}

}  // namespace

// Any value other than lbLf and lbCr gives CR LF.
std::string_view LineBreak(TLineBreakStyle style) {
  switch (style) {
    case lbLf:
      return "\n";
    case lbCr:
      return "\r";
    default:
      return "\r\n";
  }
}

ECodeEditStringList::ECodeEditStringList(int index)
    : std::out_of_range("Invalid stringlist index " + std::to_string(index)) {}

EFOpenError::EFOpenError(std::string_view fileName)
    : std::runtime_error("Не удалось открыть файл "_w + files::ShownPathText(fileName)) {}

EFCreateError::EFCreateError(std::string_view fileName)
    : std::runtime_error("Не удалось создать файл "_w + files::ShownPathText(fileName)) {}

// One nesting level of BeginUpdate/EndUpdate, ended also when an operation fails.
class TCodeEditStringList::TUpdate {
 public:
  explicit TUpdate(TCodeEditStringList& list) : list_(list) { list_.BeginUpdate(); }
  ~TUpdate() { list_.EndUpdate(); }

 private:
  TCodeEditStringList& list_;
};

// The expander is chosen from tabWidth_, and members are initialised in the order of their
// declaration, so tabWidth_ has to be declared before tabExpander_.
TCodeEditStringList::TCodeEditStringList() : tabExpander_(ChooseTabExpanderEx(tabWidth_)) {}

TCodeEditStringList::~TCodeEditStringList() {
  OnChange = nullptr;
  OnChanging = nullptr;
  ReleaseLines();
}

// An index outside the list gives an empty view, the same as an empty line. The view points at the
// line's stored bytes, so it must not be used after the line is changed or deleted.
std::string_view TCodeEditStringList::Get(int index) const {
  if (index < 0 || index >= Count()) return {};
  const TCodeEditStringRec& rec = items_[static_cast<size_t>(index)];
  return {rec.Text, static_cast<size_t>(rec.Length)};
}

void* TCodeEditStringList::GetObject(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].LineObject;
}

void TCodeEditStringList::PutObject(int index, void* object) {
  CheckIndex(index, Count() - 1);
  TUpdate update(*this);
  items_[static_cast<size_t>(index)].LineObject = object;
}

// An index equal to Count() appends; one beyond it throws. Only the text is replaced: the line
// keeps its LineObject, range state and own break.
void TCodeEditStringList::Put(int index, std::string_view text) {
  if (index == Count()) {
    Add(text);
    return;
  }
  CheckIndex(index, Count() - 1);
  TUpdate update(*this);
  columnMarks_.erase(index);
  // The old width leaves the counts while the record still holds it; after lsWidthStale is set it
  // could no longer be known which count to lower.
  CountLineWidths(index, 1, -1);
  TCodeEditStringRec& rec = items_[static_cast<size_t>(index)];
  // The copy is made before the old text is released, because text may be a view of this very
  // line, as in Put(i, Get(i).substr(1)).
  TCodeEditStringRec copy = OwnedRecord(text);
  ReleaseText(rec);
  rec.Text = copy.Text;
  rec.Length = copy.Length;
  rec.OwnsText = copy.OwnsText;
  rec.StateBits = lsWidthStale;
  CountLineWidths(index, 1, 1);
  if (OnLineReplaced) OnLineReplaced(index, 1);
}

// Takes from as a 0-based byte offset. Both numbers are clamped to the line: with 5 bytes, from 3
// and count 10 replace the last 2 bytes, and from 9 appends at 5. The width is adjusted by the
// difference around the change instead of measuring the whole line, which keeps typing in a very
// long line cheap.
void TCodeEditStringList::ReplaceInLine(int index, int from, int count, std::string_view text) {
  if (index == Count()) {
    Add(text);
    return;
  }
  CheckIndex(index, Count() - 1);
  TUpdate update(*this);
  TCodeEditStringRec& rec = items_[static_cast<size_t>(index)];
  from = std::clamp(from, 0, static_cast<int>(rec.Length));
  count = std::clamp(count, 0, rec.Length - from);
  // Nothing changes, yet listeners still hear of the line, as they do after a real replacement.
  if (count == 0 && text.empty()) {
    if (OnLineReplaced) OnLineReplaced(index, 1);
    return;
  }
  const auto marked = columnMarks_.find(index);
  if ((rec.StateBits & lsWidthStale) && marked != columnMarks_.end()) {
    // A long line walked for its marks has its width from them.
    int before = 0;
    const bool tabs =
        FindFirstTab(std::string_view(rec.Text, static_cast<size_t>(rec.Length)), before);
    rec.StateBits = tabs ? lsTabs : lsNoTabs;
    rec.ExpandedWidth = marked->second.Width;
  }
  CountLineWidths(index, 1, -1);
  const bool widthKnown = !(rec.StateBits & lsWidthStale);
  size_t measured = 0, settled = 0;
  // Must run before the bytes change, since it compares the old run with the new one. The offsets
  // it returns are offsets in the old line, which is what MoveColumnMarks needs to search the
  // marks not yet moved.
  const int widthChange = widthKnown ? WidthChange(rec, from, count, text, &measured, &settled) : 0;
  if (!ReplaceInRoom(rec, from, count, text)) {
    const std::string_view line(rec.Text, static_cast<size_t>(rec.Length));
    // The new text is put together before the old one is released, because head and tail are views
    // of the old bytes.
    TCodeEditStringRec copy = OwnedRecordWithRoom(line.substr(0, static_cast<size_t>(from)), text,
                                                  line.substr(static_cast<size_t>(from + count)));
    ReleaseText(rec);
    rec.Text = copy.Text;
    rec.Length = copy.Length;
    rec.OwnsText = true;
  }
  if (!widthKnown) {
    rec.StateBits = lsWidthStale;
  } else {
    rec.ExpandedWidth += widthChange;
    // When the change removes the last tab, lsTabs stays set. That costs only the slower path:
    // GetExpandedLine then expands the line once and sets lsNoTabs.
    if (text.find('\t') != std::string_view::npos) rec.StateBits = lsTabs;
  }
  if (widthKnown)
    MoveColumnMarks(index, measured, settled, static_cast<int>(text.size()), count, widthChange);
  else
    columnMarks_.erase(index);
  CountLineWidths(index, 1, 1);
  if (!OnLineReplaced) return;
  // Names the new bytes while OnLineReplaced runs: inserting "abc" at 2 gives the range 2 to 5.
  // The local object below clears it again even if the handler throws, so outside the callback no
  // edit is named.
  editBeingNotified_ = {index, from, from + static_cast<int>(text.size())};
  struct TNotified {
    TLineEdit& edit;
    ~TNotified() { edit = {}; }
  } notified{editBeingNotified_};
  OnLineReplaced(index, 1);
}

// Returns how many columns wider (or, negative, narrower) the line gets, and sets measured and
// settled to the old line's byte range that had to be compared. The record's tab state must be up
// to date, as it decides which range is enough.
int TCodeEditStringList::WidthChange(const TCodeEditStringRec& rec, int from, int count,
                                     std::string_view text, size_t* measured,
                                     size_t* settled) const {
  const bool tabAdded = text.find('\t') != std::string_view::npos;
  const std::string_view line(rec.Text, static_cast<size_t>(rec.Length));
  const auto changeEnd = static_cast<size_t>(from + count);
  size_t start = 0, end = line.size();
  if ((rec.StateBits & lsNoTabs) && !tabAdded) {
    // Clusters may join across the change's ends: the run between firm boundaries around it is
    // measured.
    start = utf8::BoundaryBefore(line, static_cast<size_t>(from));
    end = utf8::FirmBoundaryAfter(line, changeEnd);
  } else {
    // A tab ends on a tab stop, so the characters after the first tab past the change move by
    // whole stops, and those before the change stay: only the run between those tabs is measured.
    const void* before = from > 0 ? memrchr(line.data(), '\t', static_cast<size_t>(from)) : nullptr;
    // The run starts at the line's start or just after a tab, so on a tab stop, and can be
    // measured as if from column 0. With a tab width of 8, inserting "x" at 1 in "ab\tcd" compares
    // "ab\t" with "axb\t": both are 8 columns, so the change is 0 and "cd" stays in place.
    start = before ? static_cast<size_t>(static_cast<const char*>(before) - line.data()) + 1 : 0;
    end = line.find('\t', changeEnd);
    end = end == std::string_view::npos ? line.size() : end + 1;
  }
  *measured = start;
  *settled = end;
  std::string changed(line.substr(start, static_cast<size_t>(from) - start));
  changed.append(text).append(line.substr(changeEnd, end - changeEnd));
  return ExpandedLength(changed, tabWidth_) -
         ExpandedLength(line.substr(start, end - start), tabWidth_);
}

int TCodeEditStringList::Add(std::string_view text) {
  int index = Count();
  InsertRecord(index, OwnedRecord(text));
  return index;
}

// The source's count is read first, so appending a list to itself copies only the lines it had.
// Each line's text and LineObject are taken over, its own break is not.
void TCodeEditStringList::AddStrings(const TCodeEditStringList& list) {
  int added = list.Count();
  if (added == 0) return;
  // The new lines are not counted one by one; the next GetLongestLineLength counts the whole list
  // afresh.
  ForgetLineWidths();
  TUpdate update(*this);
  int first = Count();
  Reserve(added);
  for (int i = 0; i < added; ++i) {
    TCodeEditStringRec rec = OwnedRecord(list.Get(i));
    rec.LineObject = list.GetObject(i);
    items_.Insert(items_.Size(), 1, rec);
  }
  if (OnLinesInserted) OnLinesInserted(first, added);
}

void TCodeEditStringList::Insert(int index, std::string_view text) {
  CheckIndex(index, Count());
  InsertRecord(index, OwnedRecord(text));
}

void TCodeEditStringList::Delete(int index) {
  CheckIndex(index, Count() - 1);
  DeleteLineRun(index, 1);
}

// Whole records change places, so the counts of widths stay right without recounting.
void TCodeEditStringList::Exchange(int a, int b) {
  CheckIndex(a, Count() - 1);
  CheckIndex(b, Count() - 1);
  TUpdate update(*this);
  std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
  // Both sets of marks are taken out before either goes back, so the keys cannot collide. With a
  // equal to b the second is empty and the first returns under its own key.
  auto marksA = columnMarks_.extract(a), marksB = columnMarks_.extract(b);
  if (marksA) marksA.key() = b, columnMarks_.insert(std::move(marksA));
  if (marksB) marksB.key() = a, columnMarks_.insert(std::move(marksB));
}

void TCodeEditStringList::Clear() {
  ForgetLineWidths();  // before the notification: its handler may ask for the widest line
  if (Count() > 0) {
    TUpdate update(*this);
    // The lines are gone before OnLinesCleared runs, so its handler sees an empty list.
    ReleaseLines();
    if (OnLinesCleared) OnLinesCleared();
  }
}

// Joins the lines with CR LF whatever their own breaks are, and puts none after the last line.
// SaveToBytes is the one that keeps the breaks.
std::string TCodeEditStringList::GetTextStr() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    if (i > 0) text += "\r\n";
    text += Get(i);
  }
  return text;
}

// Takes the text up to its first NUL. A break at its end makes no further line: "a\nb\n" gives two
// lines. The breaks seen are dropped, so the list's style stays as it was. The bytes are copied
// before the list is cleared, so text may be a view of one of its lines.
void TCodeEditStringList::SetTextStr(std::string_view text) {
  bool sawCr = false, sawLf = false;
  ReplaceByText(CopyToBlock(text.substr(0, text.find('\0'))), false, sawCr, sawLf);
}

void TCodeEditStringList::SetCapacity(int capacity) {
  if (capacity < Count())
    throw EStringListError("Stringlist capacity cannot be smaller than count");
  if (capacity != Capacity()) items_.SetCapacity(static_cast<size_t>(capacity));
}

void TCodeEditStringList::BeginUpdate() {
  if (updateCount_++ == 0 && OnChanging) OnChanging();
}

void TCodeEditStringList::EndUpdate() {
  if (--updateCount_ == 0 && OnChange) OnChange();
}

// The file is read in full before the list is touched, so a failure to open or read it leaves the
// present lines as they are.
void TCodeEditStringList::LoadFromFile(std::string_view fileName) {
  LoadFromBlock(ReadFileBlock(fileName));
}

void TCodeEditStringList::LoadFromBytes(std::string_view data) { LoadFromBlock(CopyToBlock(data)); }

void TCodeEditStringList::LoadFromText(std::string text) {
  LoadFromBlock(std::make_unique<TTextBlock>(std::move(text)));
}

// The list's style becomes LF or CR only if no other break byte occurs in the text; with both
// bytes, or with no break at all, it is CR LF. The style serves lines without a break of their
// own, so a file with mixed breaks still gets its own ones back when saved.
void TCodeEditStringList::LoadFromBlock(std::unique_ptr<TTextBlock> text) {
  bool sawCr = false, sawLf = false;
  ReplaceByText(std::move(text), true, sawCr, sawLf);
  lineBreakStyle_ = sawCr && !sawLf ? lbCr : (sawLf && !sawCr ? lbLf : lbCrLf);
}

void TCodeEditStringList::SaveToFile(std::string_view fileName) const {
  if (!WriteFileBytes(fileName, SaveToBytes())) throw EFCreateError(fileName);
}

// Clearing OwnBreak makes every present line follow the new style; otherwise lines loaded from a
// file would go on using the breaks they came with.
void TCodeEditStringList::SetLineBreakStyle(TLineBreakStyle style) {
  lineBreakStyle_ = style;
  items_.ForEach([](TCodeEditStringRec& rec) { rec.OwnBreak = 0; });
}

std::string_view TCodeEditStringList::BreakAfter(const TCodeEditStringRec& rec) const {
  return LineBreak(rec.OwnBreak ? static_cast<TLineBreakStyle>(rec.OwnBreak - 1) : lineBreakStyle_);
}

// The exact size of what SaveToBytes builds, so both must treat breaks alike: the last line's is
// not written and is taken off again. "ab" and "c" with LF count 3 + 2 bytes, less 1, which is 4.
size_t TCodeEditStringList::TextSize() const {
  size_t size = 0;
  items_.ForEach([this, &size](const TCodeEditStringRec& rec) {
    size += static_cast<size_t>(rec.Length) + BreakAfter(rec).size();
  });
  if (Count() > 0) size -= BreakAfter(items_[items_.Size() - 1]).size();
  return size;
}

std::string TCodeEditStringList::SaveToBytes() const {
  std::string data;
  data.reserve(TextSize());
  for (int i = 0; i < Count(); ++i) {
    if (i > 0) data += BreakAfter(items_[static_cast<size_t>(i - 1)]);
    data += Get(i);
  }
  return data;
}

std::uint8_t TCodeEditStringList::BreakAfterLine(int index) const {
  if (index < 0 || index >= Count()) return 0;
  return items_[static_cast<size_t>(index)].OwnBreak;
}

void TCodeEditStringList::SetBreakAfterLine(int index, std::uint8_t lineBreak) {
  if (index < 0 || index >= Count()) return;
  // A value above 1 + lbCr names no style and is stored as 0, the list's style, so BreakAfter
  // casts only numbers that passed this test or came from ForEachLine.
  items_[static_cast<size_t>(index)].OwnBreak = lineBreak <= 1 + lbCr ? lineBreak : 0;
}

TTextSnapshot TCodeEditStringList::Snapshot() const {
  // A long typed line is held, not copied: it changes in place no more while the snapshot holds it.
  constexpr std::int32_t kHeldLine = 4096;
  TSnapshotBuilder builder(blocks_);
  // A break belongs to the line before it, so each line is added together with its predecessor's
  // break, and the last line's break is left out, as in SaveToBytes.
  const TCodeEditStringRec* previous = nullptr;
  items_.ForEach([&](const TCodeEditStringRec& rec) {
    const std::string_view lineBreak = previous ? BreakAfter(*previous) : std::string_view();
    const std::string_view text(rec.Text, static_cast<size_t>(rec.Length));
    if (rec.OwnsText && rec.Length >= kHeldLine)
      builder.AddHeld(lineBreak, text, linetext::THold(rec.Text));
    else
      builder.Add(lineBreak, text, !rec.OwnsText);
    previous = &rec;
  });
  return builder.Take();
}

void TCodeEditStringList::InsertEmptyLines(int index, int count) {
  if (count <= 0) return;
  CheckIndex(index, Count());
  TUpdate update(*this);
  Reserve(count);
  ShiftColumnMarks(index, count);
  items_.Insert(static_cast<size_t>(index), static_cast<size_t>(count), TCodeEditStringRec{});
  CountLineWidths(index, count, 1);
  ShiftRangesKnown(index, count);
  if (OnLinesInserted) OnLinesInserted(index, count);
}

// A run reaching past the end is cut: with 10 lines, index 8 and count 5 delete 2. An index equal
// to Count() deletes nothing; one beyond it throws.
void TCodeEditStringList::DeleteLineRun(int index, int count) {
  if (count <= 0) return;
  CheckIndex(index, Count());
  int run = std::min(count, Count() - index);
  if (run == 0) return;
  TUpdate update(*this);
  ShiftColumnMarks(index, -run);
  // Has to come before the texts are released, as the widths are those of the lines being deleted.
  CountLineWidths(index, run, -1);
  for (int i = index; i < index + run; ++i) ReleaseText(items_[static_cast<size_t>(i)]);
  items_.Erase(static_cast<size_t>(index), static_cast<size_t>(run));
  ShiftRangesKnown(index, -run);
  // A block is kept as long as there are lines, because any of them may still point into it;
  // blocks are not freed one at a time.
  if (Count() == 0) blocks_.clear();
  if (OnLinesDeleted) OnLinesDeleted(index, run);
}

std::string TCodeEditStringList::GetExpandedLine(int index) {
  if (index < 0 || index >= Count()) return {};
  TCodeEditStringRec& rec = items_[static_cast<size_t>(index)];
  if (rec.StateBits & lsNoTabs) return std::string(Get(index));
  return ExpandLine(rec);
}

// Writes at most the given number of columns of the expanded line into out, which is emptied
// first. Unlike GetExpandedLine it does not touch the record's cached width.
void TCodeEditStringList::GetExpandedLineStart(int index, int columns, std::string& out) const {
  out.clear();
  if (index < 0 || index >= Count() || columns <= 0) return;
  const TCodeEditStringRec& rec = items_[static_cast<size_t>(index)];
  // A cluster takes at least one column, so no more clusters than columns are expanded.
  const std::string_view line(rec.Text, static_cast<size_t>(rec.Length));
  const auto limit = static_cast<size_t>(columns);
  const std::string_view start =
      line.size() <= limit ? line : line.substr(0, utf8::CellsPrefix(line, limit));
  if (rec.StateBits & lsNoTabs) {
    out.append(start);
    return;
  }
  ExpandTabsInto(start, tabWidth_, out);
  // Tabs make the text wider than the bytes taken from the line, so a second cut is needed. With a
  // tab width of 8 and 10 columns, "\t\tabc" is short enough to be taken whole but expands to 19
  // columns.
  if (out.size() > limit) out.resize(utf8::CellsPrefix(out, limit));
}

namespace {

constexpr size_t kMarkBytes = 16384;
// A line walked from its start as a whole: no marks are kept for it.
constexpr size_t kMarkedLine = 4 * kMarkBytes;

// Columns count from 0 here. With a tab width of 8, column 3 goes to 8 and column 8 to 16, so a
// tab on a stop still takes a full width; with a width below 2 a tab is one column.
int NextTabStop(int column, int tabWidth) {
  return tabWidth < 2 ? column + 1 : column + tabWidth - column % tabWidth;
}

// Whether eight bytes are ASCII without a tab or CR: eight clusters of a cell each when an ASCII
// byte follows.
bool PlainAscii(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  // After the xor a byte equal to the wanted one is zero, and the expression below is nonzero
  // exactly when some byte of x is zero. CR is looked for because CR LF is one cluster, not two.
  const auto hasByte = [](std::uint64_t w, std::uint64_t byte) {
    const std::uint64_t x = w ^ (kOnes * byte);
    return ((x - kOnes) & ~x & kHigh) != 0;
  };
  return !(word & kHigh) && !hasByte(word, '\t') && !hasByte(word, '\r');
}

}  // namespace

// The first request walks the whole line; later ones get the stored marks. They stay true because
// ReplaceInLine moves them, ShiftColumnMarks renumbers them, and a new text or tab width drops
// them. The reference holds only until the line's marks are dropped or moved to another index.
const TCodeEditStringList::TColumnMarks& TCodeEditStringList::ColumnMarks(int index) const {
  const auto known = columnMarks_.find(index);
  if (known != columnMarks_.end()) return known->second;
  ++markWalks_;
  const std::string_view line = Get(index);
  TColumnMarks& marks = columnMarks_[index];
  marks.Width = WalkColumnMarks(line, 0, line.size(), 0, marks.Marks);
  return marks;
}

// Walks the bytes from "from" up to "to", starting at the given 0-based column, and returns the
// column reached. It begins a mark at once and another at the first cluster start at least
// kMarkBytes after the last. There is thus at least one mark even for an empty range, which the
// searches starting at begin() + 1 rely on.
int TCodeEditStringList::WalkColumnMarks(std::string_view line, size_t from, size_t to, int column,
                                         std::vector<TColumnMark>& marks) const {
  utf8::TClusterWalk walk(line);
  TColumnMark* mark = &marks.emplace_back();
  mark->At = from;
  mark->Column = column;
  for (size_t at = from, next = from + kMarkBytes; at < to;) {
    if (at >= next) {
      mark = &marks.emplace_back();
      mark->At = at;
      mark->Column = column;
      next = at + kMarkBytes;
    }
    std::uint64_t word;
    const auto byte = static_cast<unsigned char>(line[at]);
    // Eight bytes are taken at once only if a ninth follows and is ASCII: a combining accent after
    // them would join the eighth byte's cluster. The line's last bytes therefore go one cluster at
    // a time.
    if (at + 8 <= to && at + 9 <= line.size() &&
        (std::memcpy(&word, line.data() + at, 8), PlainAscii(word)) &&
        static_cast<unsigned char>(line[at + 8]) < 0x80) {
      // These bytes are not sorted into the mark's character set, so the flag makes
      // MayHoldWordChar answer yes for both kinds of search.
      mark->AsciiRuns = true;
      column += 8;
      at += 8;
    } else if (byte == '\t') {
      mark->Ascii.set('\t');
      column = NextTabStop(column, tabWidth_);
      ++at;
    } else {
      const size_t end = walk.Next(at);
      if (byte < 0x80)
        mark->Ascii.set(byte);
      else if (wintext::IsLetterOrDigit(utf8::CharAt(line, at)))
        mark->Letters = true;
      else
        mark->Others = true;
      column += utf8::ClusterCells(line, at, end);
      at = end;
    }
  }
  return column;
}

// Brings a long line's marks up to date after an edit, with the line already changed. A line that
// has become shorter than kMarkedLine loses its marks, as it is walked from its start from then
// on.
void TCodeEditStringList::MoveColumnMarks(int index, size_t measured, size_t settled, int added,
                                          int count, int widthChange) {
  const auto known = columnMarks_.find(index);
  if (known == columnMarks_.end()) return;
  std::vector<TColumnMark>& marks = known->second.Marks;
  const std::string_view line = Get(index);
  if (line.size() < kMarkedLine) {
    columnMarks_.erase(known);
    return;
  }
  // The marks from the last one at or before the measured bytes up to the first one at or after
  // them are walked again in the changed line; those after move with the change.
  const auto first =
      std::prev(std::upper_bound(marks.begin() + 1, marks.end(), measured,
                                 [](size_t at, const TColumnMark& m) { return at < m.At; }));
  const auto after = std::lower_bound(first + 1, marks.end(), settled,
                                      [](const TColumnMark& m, size_t at) { return m.At < at; });
  for (auto it = after; it != marks.end(); ++it) {
    // With marks at 0, 16384 and 32768, replacing 3 plain letters by 1 at byte 20000 moves the
    // third mark to 32766 and its column back by 2. Only the bytes from 16384 to 32766 are then
    // walked again.
    it->At = it->At + static_cast<size_t>(added) - static_cast<size_t>(count);
    it->Column += widthChange;
  }
  const size_t to = after == marks.end() ? line.size() : after->At;
  std::vector<TColumnMark> walked;
  WalkColumnMarks(line, first->At, to, first->Column, walked);
  const auto at = marks.erase(first, after);
  marks.insert(at, walked.begin(), walked.end());
  known->second.Width += widthChange;
}

void TCodeEditStringList::ShiftColumnMarks(int index, int count) {
  auto it = columnMarks_.lower_bound(index);
  if (it == columnMarks_.end()) return;
  if (count < 0) it = columnMarks_.erase(it, columnMarks_.lower_bound(index - count));
  std::vector<std::pair<int, TColumnMarks>> moved;
  while (it != columnMarks_.end()) {
    // The marks are collected first and put back afterwards, so a new key cannot meet one still to
    // be moved, and the loop does not come across an entry it has already moved.
    auto node = columnMarks_.extract(it++);
    moved.emplace_back(node.key() + count, std::move(node.mapped()));
  }
  for (auto& [line, marks] : moved) columnMarks_.emplace(line, std::move(marks));
}

// Fills out with the expanded text from the cluster covering the 0-based column "from" on, and
// returns the column where out begins. That may lie before "from": with a tab width of 8, "a\tb"
// from column 4 starts at the tab, column 1. If the line ends at or before "from", out is empty
// and the line's width is returned.
int TCodeEditStringList::GetExpandedLineFrom(int index, int from, int columns,
                                             std::string& out) const {
  out.clear();
  if (index < 0 || index >= Count() || columns <= 0) return 0;
  const TCodeEditStringRec& rec = items_[static_cast<size_t>(index)];
  const std::string_view line(rec.Text, static_cast<size_t>(rec.Length));
  // A long line's walk starts at the last of its marks before the column, a short one's at its
  // start.
  size_t at = 0;
  int column = 0;
  if (line.size() >= kMarkedLine) {
    const auto& marks = ColumnMarks(index).Marks;
    const auto mark = std::prev(
        std::upper_bound(marks.begin() + 1, marks.end(), from,
                         [](int wanted, const TColumnMark& m) { return wanted < m.Column; }));
    at = mark->At;
    column = mark->Column;
  }
  // On to the cluster that covers the column, then expanding.
  const int last = from + columns;
  int start = -1;
  utf8::TClusterWalk walk(line);
  while (at < line.size() && column < last) {
    const bool tab = line[at] == '\t';
    const size_t end = tab ? at + 1 : walk.Next(at);
    const int next =
        tab ? NextTabStop(column, tabWidth_) : column + utf8::ClusterCells(line, at, end);
    if (start < 0 && next > from) start = column;
    if (start >= 0) {
      if (tab)
        out.append(static_cast<size_t>(next - column), tabWidth_ < 2 ? ' ' : '\t');
      else
        out.append(line.substr(at, end - at));
    }
    column = next;
    at = end;
  }
  return start < 0 ? column : start;
}

namespace {

// The last mark at or before what the key picks out.
template <typename Mark, typename Key>
const Mark& MarkBefore(const std::vector<Mark>& marks, Key key) {
  // The first mark is left out of the search, so there is one to step back to even when the key
  // fits none of the later marks.
  return *std::prev(std::partition_point(marks.begin() + 1, marks.end(), key));
}

// The mark whose bytes hold the byte at.
template <typename Mark>
typename std::vector<Mark>::const_iterator MarkHolding(const std::vector<Mark>& marks, size_t at) {
  return std::prev(std::partition_point(marks.begin() + 1, marks.end(),
                                        [at](const Mark& m) { return m.At <= at; }));
}

// Whether a mark's bytes may hold a cluster that is (word) or is not (!word) a word character.
template <typename Mark>
bool MayHoldWordChar(const Mark& mark, const TCharSet& wordChars, bool word) {
  // May say yes when there is none, but not no when there is one: the walk records each cluster
  // either in the flags or in the ASCII set. A wrong yes costs a scan, a wrong no would skip a
  // match.
  return mark.AsciiRuns || (word ? mark.Letters : mark.Others) ||
         (word ? (mark.Ascii & wordChars).any() : (mark.Ascii & ~wordChars).any());
}

}  // namespace

// Character index and result are 1-based, while marks hold 0-based offsets and columns, hence the
// final + 1. Beyond the line's end each index is one more column: in a line of 70000 ASCII bytes,
// index 70006 gives 70000 + 5 + 1.
int TCodeEditStringList::ColumnOfCharIndex(int index, int charIndex) const {
  const std::string_view line = Get(index);
  if (line.size() < kMarkedLine || charIndex <= 1)
    return CharIndexToColumn(charIndex, tabWidth_, line);
  const size_t size = line.size();
  const size_t inside =
      utf8::ClusterStart(line, std::min(static_cast<size_t>(charIndex - 1), size));
  const int past = std::max(0, charIndex - 1 - static_cast<int>(size));
  const TColumnMark& mark = MarkBefore(ColumnMarks(index).Marks,
                                       [inside](const TColumnMark& m) { return m.At <= inside; });
  return ColumnAfter(mark.Column, line.substr(mark.At, inside - mark.At),
                     tabWidth_ < 2 ? 1 : tabWidth_) +
         past + 1;
}

int TCodeEditStringList::CharIndexOfColumn(int index, int column) const {
  const std::string_view line = Get(index);
  if (line.size() < kMarkedLine) return ColumnToCharIndex(column, tabWidth_, line);
  // The wanted column is 1-based and a mark's is 0-based, so the test is "less than": a mark at
  // column 16384 serves wanted columns from 16385 on.
  const TColumnMark& mark = MarkBefore(
      ColumnMarks(index).Marks, [column](const TColumnMark& m) { return m.Column < column; });
  return ColumnToCharIndexFrom(column, tabWidth_, line, mark.At, mark.Column);
}

int TCodeEditStringList::ScanForWordChar(int index, int start, const TCharSet& wordChars,
                                         bool word) const {
  const std::string_view line = Get(index);
  if (line.size() < kMarkedLine || start < 1 || start > static_cast<int>(line.size()))
    return ::ScanForWordChar(line, start, wordChars, word);
  const auto& marks = ColumnMarks(index).Marks;
  auto mark = MarkHolding(marks, static_cast<size_t>(start - 1));
  // Through the rest of the mark holding start, then through each later mark that may hold one.
  for (int from = start; mark != marks.end(); ++mark) {
    const auto next = std::next(mark);
    // The end is a 1-based index not itself scanned: a next mark at offset 16384 gives 16385,
    // which is then where that mark's own scan begins.
    const int end =
        next == marks.end() ? static_cast<int>(line.size()) + 1 : static_cast<int>(next->At) + 1;
    if (from == start || MayHoldWordChar(*mark, wordChars, word)) {
      const int found = ::ScanForWordChar(line, from, wordChars, word, end);
      if (found > 0) return found;
    }
    from = end;
  }
  return 0;
}

int TCodeEditStringList::ScanBackForWordChar(int index, int start, const TCharSet& wordChars,
                                             bool word) const {
  const std::string_view line = Get(index);
  if (line.size() < kMarkedLine || start < 1 || start > static_cast<int>(line.size()))
    return ::ScanBackForWordChar(line, start, wordChars, word);
  const auto& marks = ColumnMarks(index).Marks;
  auto mark = MarkHolding(marks, static_cast<size_t>(start - 1));
  // Back through the mark holding start, then through each earlier mark that may hold one, from
  // its last cluster on.
  for (int from = start;;) {
    if (from == start || MayHoldWordChar(*mark, wordChars, word)) {
      const int found =
          ::ScanBackForWordChar(line, from, wordChars, word, static_cast<int>(mark->At) + 1);
      if (found > 0) return found;
    }
    if (mark == marks.begin()) return 0;
    from = static_cast<int>(mark->At);  // the last byte before the mark
    --mark;
  }
}

// Returns the cached width, measuring the line only when it is stale. Measuring also settles
// whether the line has tabs, which chooses the quick path in GetExpandedLine and WidthChange.
int TCodeEditStringList::GetExpandedLineLength(int index) {
  if (index < 0 || index >= Count()) return 0;
  TCodeEditStringRec& rec = items_[static_cast<size_t>(index)];
  if (rec.StateBits & lsWidthStale) {
    int before = 0;
    const std::string_view line(rec.Text, static_cast<size_t>(rec.Length));
    const bool tabs = FindFirstTab(line, before);
    if (line.size() >= kMarkedLine) {  // the walk is kept for moves along the line
      rec.ExpandedWidth = ColumnMarks(index).Width;
    } else if (tabs) {
      rec.ExpandedWidth = ExpandedLength(line, tabWidth_);
    } else {
      rec.ExpandedWidth = static_cast<std::int32_t>(utf8::Cells(line));
    }
    rec.StateBits = tabs ? lsTabs : lsNoTabs;
  }
  return rec.ExpandedWidth;
}

int TCodeEditStringList::GetLongestLineLength() {
  if (!widthsKnown_) {
    // Set before counting, because CountLineWidths does nothing while the widths are not known.
    // From here on each edit keeps the counts, until ForgetLineWidths.
    widthsKnown_ = true;
    CountLineWidths(0, Count(), 1);
  }
  return widthCounts_.empty() ? 0 : widthCounts_.rbegin()->first;
}

// Adds the lines' widths to the counts with delta 1 and takes them out with -1. While the counts
// are in use no line may be left with a stale width, or the value taken out could differ from the
// one put in.
void TCodeEditStringList::CountLineWidths(int index, int count, int delta) {
  if (!widthsKnown_) return;
  // Many lines are tallied first by their width, so that the map meets each narrow width once.
  constexpr int kTallied = 1024;
  std::vector<int> tally(count > kTallied ? kTallied : 0);
  for (int i = index; i < index + count; ++i) {
    const int width = GetExpandedLineLength(i);
    // Of 5000 lines, all 80 columns wide, the map gets a single change of 5000; widths of 1024 and
    // more go to it line by line.
    if (width < static_cast<int>(tally.size()))
      ++tally[static_cast<size_t>(width)];
    else
      AddLineWidths(width, delta);
  }
  for (size_t width = 0; width < tally.size(); ++width)
    if (tally[width] > 0) AddLineWidths(static_cast<int>(width), delta * tally[width]);
}

void TCodeEditStringList::AddLineWidths(int width, int lines) {
  auto it = widthCounts_.try_emplace(width, 0).first;
  it->second += lines;
  // Widths that no line has any more are removed, so the map's last key is the width of a line
  // that exists.
  if (it->second == 0) widthCounts_.erase(it);
}

void TCodeEditStringList::ForgetLineWidths() {
  widthsKnown_ = false;
  widthCounts_.clear();
}

TRangeState TCodeEditStringList::GetLineRange(int index) {
  if (index < 0 || index >= Count()) return 0;
  if (index >= rangesKnown_ && OnRangesWanted) {
    OnRangesWanted(rangesKnown_, index);
    rangesKnown_ = index + 1;
  }
  return items_[static_cast<size_t>(index)].RangeState;
}

void TCodeEditStringList::SetLineRange(int index, TRangeState value) {
  CheckIndex(index, Count() - 1);
  items_[static_cast<size_t>(index)].RangeState = value;
}

void TCodeEditStringList::ShiftRangesKnown(int index, int count) {
  // A deletion may reach past the known lines: with 10 known, deleting 4 at index 8 leaves 8, not
  // 6, because lines before the change keep their states.
  if (index < rangesKnown_) rangesKnown_ = std::max(index, rangesKnown_ + count);
}

// Columns, marks and widths all depend on the tab width, so they are dropped here and measured
// again when next asked for. The counts are forgotten as well, since they must not be in use while
// widths are stale.
void TCodeEditStringList::SetTabWidth(int width) {
  if (width == tabWidth_) return;
  tabWidth_ = width;
  tabExpander_ = ChooseTabExpanderEx(width);
  columnMarks_.clear();
  ForgetLineWidths();
  items_.ForEach([](TCodeEditStringRec& rec) {
    rec.ExpandedWidth = -1;
    rec.StateBits = static_cast<std::uint8_t>((rec.StateBits & ~lsNoTabs) | lsWidthStale);
  });
}

// The last allowed index is included: callers pass Count() where a line may be inserted and
// Count() - 1 where one must exist. In an empty list the latter is -1, so any index throws.
void TCodeEditStringList::CheckIndex(int index, int last) const {
  if (index < 0 || index > last) throw ECodeEditStringList(index);
}

void TCodeEditStringList::Reserve(int count) {
  const int needed = Count() + count;
  if (needed <= Capacity()) return;
  const int capacity = Capacity();
  // Grows by 16 records up to a capacity of 64 and by a quarter above it, so 64 goes to 80 and 80
  // to 100; a larger need is met exactly.
  const int grown = capacity + (capacity <= 64 ? 16 : capacity / 4);
  items_.SetCapacity(static_cast<size_t>(std::max(needed, grown)));
}

void TCodeEditStringList::InsertRecord(int index, const TCodeEditStringRec& rec) {
  TUpdate update(*this);
  // The marks move before the new width is counted: counting a long line stores its marks under
  // index, and a later shift would carry them off to the next line.
  ShiftColumnMarks(index, 1);
  Reserve(1);
  items_.Insert(static_cast<size_t>(index), 1, rec);
  CountLineWidths(index, 1, 1);
  ShiftRangesKnown(index, 1);
  if (OnLinesInserted) OnLinesInserted(index, 1);
}

// Replaces all lines by those of the block and takes the block over. Empty text leaves no lines at
// all. With trailingEmptyLine, a break at the end is followed by an empty line and each line keeps
// its break: "a\n" gives "a" and "", otherwise only "a".
void TCodeEditStringList::ReplaceByText(std::unique_ptr<TTextBlock> text, bool trailingEmptyLine,
                                        bool& sawCr, bool& sawLf) {
  TUpdate update(*this);
  Clear();
  std::string_view bytes = text->View();
  if (bytes.empty()) return;
  bool trailing = trailingEmptyLine && EndsWithBreak(bytes);
  size_t lines = trailing ? 1 : 0;
  // A first pass only counts the lines, so the records can be allocated once; the second pass
  // below creates them.
  ForEachLine(bytes, sawCr, sawLf, [&lines](const char*, std::int32_t, std::uint8_t) { ++lines; });
  // Room for the first edits: a loaded file is usually edited next, and a full record array
  // would be copied at the first line break. Unused room is never touched.
  items_.SetCapacity(lines + lines / 16);
  // Moving the pointer does not move the block's bytes, so the view taken above stays good for the
  // second pass and for the records that point into it.
  blocks_.push_back(std::move(text));
  // A file's lines keep their own breaks; a text set as one takes the list's style.
  ForEachLine(bytes, sawCr, sawLf,
              [this, trailingEmptyLine](const char* start, std::int32_t length, std::uint8_t brk) {
                TCodeEditStringRec rec;
                rec.Text = length > 0 ? start : nullptr;
                rec.Length = length;
                if (trailingEmptyLine) rec.OwnBreak = brk;
                InsertRecord(Count(), rec);
              });
  if (trailing) InsertRecord(Count(), TCodeEditStringRec{});
}

// Also refreshes the record's width and tab state, as the expanded text is at hand anyway.
std::string TCodeEditStringList::ExpandLine(TCodeEditStringRec& rec) {
  if (rec.Length == 0) {
    rec.ExpandedWidth = 0;
    rec.StateBits = lsNoTabs;
    return {};
  }
  bool hasTabs = false;
  std::string expanded =
      tabExpander_(std::string_view(rec.Text, static_cast<size_t>(rec.Length)), tabWidth_, hasTabs);
  rec.ExpandedWidth = static_cast<std::int32_t>(utf8::Cells(expanded));
  rec.StateBits = hasTabs ? lsTabs : lsNoTabs;
  return expanded;
}

// Frees the lines' own texts before the records and blocks go. The counts of widths are not
// touched, so Clear forgets them before calling this.
void TCodeEditStringList::ReleaseLines() {
  columnMarks_.clear();
  items_.ForEach(ReleaseText);
  TRecords empty;
  items_.Swap(empty);
  blocks_.clear();
  rangesKnown_ = 0;
}

// Copies the text without spare room; an empty text allocates nothing. The first growing
// ReplaceInLine then makes a copy that has room.
TCodeEditStringRec TCodeEditStringList::OwnedRecord(std::string_view text) {
  TCodeEditStringRec rec;
  if (text.empty()) return rec;
  char* copy = linetext::Allocate(text.size(), 0, 0);
  std::memcpy(copy, text.data(), text.size());
  rec.Text = copy;
  rec.Length = static_cast<std::int32_t>(text.size());
  rec.OwnsText = true;
  return rec;
}

TCodeEditStringRec TCodeEditStringList::OwnedRecordWithRoom(std::string_view head,
                                                            std::string_view middle,
                                                            std::string_view tail) {
  const size_t length = head.size() + middle.size() + tail.size();
  if (length > INT32_MAX) throw std::length_error("line too long");
  // The room is left at both ends, so later edits can move whichever side is shorter. A line of
  // 160 bytes gets 26 at each end.
  const size_t room = length / 16 + 16;
  char* text = linetext::Allocate(length, room, room);
  for (std::string_view piece : {head, middle, tail}) {
    if (!piece.empty()) std::memcpy(text, piece.data(), piece.size());
    text += piece.size();
  }
  text -= length;
  TCodeEditStringRec rec;
  rec.Text = text;
  rec.Length = static_cast<std::int32_t>(length);
  rec.OwnsText = true;
  return rec;
}

// Changes the line within its own allocation and returns false if it cannot: the text lies in a
// block, is held by a snapshot, or has too little room at both ends. The record is then untouched,
// and ReplaceInLine makes a new copy.
bool TCodeEditStringList::ReplaceInRoom(TCodeEditStringRec& rec, int from, int count,
                                        std::string_view text) {
  // A text a snapshot holds too is read on another thread: the change goes to a copy.
  if (!rec.OwnsText || !rec.Text || !linetext::HeldAlone(rec.Text)) return false;
  const std::ptrdiff_t head = from, tail = rec.Length - from - count;
  const std::ptrdiff_t grow = static_cast<std::ptrdiff_t>(text.size()) - count;
  const auto front = static_cast<std::ptrdiff_t>(linetext::FrontRoom(rec.Text));
  const auto back =
      static_cast<std::ptrdiff_t>(linetext::BackRoom(rec.Text, static_cast<size_t>(rec.Length)));
  const bool headFits = grow <= front, tailFits = grow <= back;
  if (!headFits && !tailFits) return false;
  if (rec.Length + grow > INT32_MAX) throw std::length_error("line too long");
  char* start = const_cast<char*>(rec.Text);
  // The shorter side moves if it has room. Inserting 2 bytes at 2 in a line of 10 with front room
  // 5 moves the 2 head bytes back by 2 and leaves a front room of 3. A shrinking edit has a
  // negative grow, so it fits on both sides and gives room back.
  if (headFits && (head <= tail || !tailFits)) {  // the bytes before the change move
    std::memmove(start - grow, start, static_cast<size_t>(head));
    start -= grow;
    linetext::SetFrontRoom(start, static_cast<size_t>(front - grow));
  } else {
    std::memmove(start + from + text.size(), start + from + count, static_cast<size_t>(tail));
  }
  if (!text.empty()) std::memcpy(start + from, text.data(), text.size());
  rec.Text = start;
  rec.Length = static_cast<std::int32_t>(rec.Length + grow);
  return true;
}

// Text in a block is only let go of, since the block owns it. The fields are reset, so releasing
// the record twice frees nothing twice.
void TCodeEditStringList::ReleaseText(TCodeEditStringRec& rec) {
  if (rec.OwnsText) linetext::Release(rec.Text);
  rec.Text = nullptr;
  rec.Length = 0;
  rec.OwnsText = false;
}
