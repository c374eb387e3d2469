// Search and replace: the editor walks the lines of the range, the engine finds the matches of
// one line.
#include <algorithm>

#include "editor/control/codeedit.h"
#include "editor/control/guard.h"

namespace {

// The part of the text a search covers and the test of a match against it.
struct TSearchRange {
  TBufferCoord start;
  TBufferCoord end;
  bool selectedOnly;
  TCodeSelectionMode mode;
  // A column selection's shown columns: the same on every line, whatever its characters.
  TBlockColumns block;

  bool ColumnBlock() const { return selectedOnly && mode == smColumn; }
  // A match from byte first to byte last of the line; in a column block, as the line was before
  // its replacements, against the bytes the block covers there.
  bool Outside(int first, int last, int line, const TBlockBytes& inBlock) const {
    if (selectedOnly && mode == smLine) return false;
    if (ColumnBlock()) return first < inBlock.FirstByte || last > inBlock.EndByte;
    return (line == start.Line && first < start.Char) || (line == end.Line && last > end.Char);
  }
};

}  // namespace

TCodeReplaceAction TCustomCodeEdit::DoOnReplaceText(std::string_view search,
                                                    std::string_view replace, int line,
                                                    int column) {
  TCodeReplaceAction action = raCancel;
  if (OnReplaceText)
    OnReplaceText(this, std::string(search), std::string(replace), line, column, action);
  return action;
}

int TCustomCodeEdit::SearchAndReplace(std::string_view search, std::string_view replace,
                                      TCodeEditSearchFlags options) {
  if (!searchEngine_) throw ECodeEditError("No search engine has been assigned");
  if (search.empty()) return 0;
  const bool backwards = options & sfBackwards;
  bool prompt = options & sfPrompt;
  const bool replaceOne = options & sfReplace;
  bool replaceAll = options & sfReplaceAll;
  if (!SelAvail()) options &= ~sfSelectedOnly;

  TSearchRange range{{1, 1}, {1, 1}, bool(options & sfSelectedOnly), activeSelectionMode_, {}};
  if (range.selectedOnly) {
    range.start = GetSelectionStartPoint();
    range.end = GetSelectionEndPoint();
    if (range.mode == smLine) {
      range.start.Char = 1;
      range.end.Char = static_cast<int>(lines_->Get(range.end.Line - 1).size()) + 1;
    } else if (range.mode == smColumn) {
      range.block = ColumnBlockColumns(range.start, range.end);
    }
  } else {
    const int count = lines_->Count();
    if (count > 0) range.end = {static_cast<int>(lines_->Get(count - 1).size()) + 1, count};
    if (!(options & sfEntireScope)) (backwards ? range.end : range.start) = CaretXY();
  }
  const int firstLine = backwards ? range.end.Line : range.start.Line;
  const int step = backwards ? -1 : 1;

  TCodeEditSearchCustom& engine = *searchEngine_;
  engine.SetSearchOptions(options);
  engine.SetPattern(search);
  DoOnPaintTransient(ttBefore);
  TScopeExit transientAfter([this] { DoOnPaintTransient(ttAfter); });
  bool updateOpen = false;
  bool undoBlockOpen = false;
  TScopeExit finish([&] {
    if (updateOpen) EndUpdate();
    if (undoBlockOpen) EndUndoBlock();
  });
  auto openWholeRun = [&] {
    if (!updateOpen) BeginUpdate();
    if (!undoBlockOpen) BeginUndoBlock();
    updateOpen = undoBlockOpen = true;
  };
  if (replaceAll && !prompt) openWholeRun();

  int found = 0;
  int replaceLength = 0;
  for (int line = firstLine; line >= range.start.Line && line <= range.end.Line; line += step) {
    const int matches = engine.FindAllMatches(lines_->Get(line - 1));
    const TBlockBytes inBlock =
        range.ColumnBlock() ? ColumnBlockBytes(line, range.block) : TBlockBytes{};
    int offset = 0;
    int index = backwards ? engine.GetMatchCount() - 1 : 0;
    for (int i = 0; i < matches; ++i, index += step) {
      const int matchAt = engine.GetMatchPosition(index);
      const int first = matchAt + offset;
      const int length = engine.GetMatchLength(index);
      // A block's bytes are those of the line before its replacements; the other ranges follow
      // the edits.
      const int at = range.ColumnBlock() ? matchAt : first;
      if (range.Outside(at, at + length, line, inBlock)) continue;
      ++found;
      SetBlockBegin({first, line});
      PlaceCaretEx(false, {1, line});
      EnsureCursorPosVisibleEx(true);
      SetBlockEnd({first + length, line});
      PlaceCaret({first + length, line});
      if (backwards) PlaceCaret(BlockBegin());
      if (!replaceOne && !replaceAll) return found;

      TCodeReplaceAction action = raReplace;
      if (prompt && OnReplaceText) {
        action = DoOnReplaceText(search, replace, line, first);
        if (action == raCancel) return found;
      }
      if (action == raReplaceAll) {
        replaceAll = true;
        prompt = false;
        openWholeRun();
      }
      const bool replaced = action != raSkip;
      if (replaced) {
        SetSelText(engine.BuildReplacement(GetSelText(), replace));
        replaceLength = caretX_ - first;
      }
      if (!backwards) {
        SetInternalCaretX(first + replaceLength);
        // A skipped match leaves the text as it was: later matches keep their places.
        if (replaced && replaceLength != length) {
          offset += replaceLength - length;
          // A column block's bytes are taken before the line's replacements; any other range
          // follows the edit.
          if (!range.ColumnBlock() && caretY_ == range.end.Line) {
            range.end.Char += replaceLength - length;
            SetBlockEnd(range.end);
          }
        }
      }
      if (!replaceAll) return found;
    }
  }
  return found;
}
