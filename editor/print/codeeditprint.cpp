/*
 * Runs a print job from setup to delivery of the result. The setters or AssignFromEditor store
 * lines, font and selection; PrintPageRange then opens a painter, reads the printer's metrics, and
 * has PrepareJob turn fonts and margins into pixel sizes and LayoutPages split the text into rows
 * and pages. PrintOnePage walks that layout and moves down the sheet through penY_. The order
 * matters: measuring needs printFont_, and the page count is known only after layout. An abort
 * asked for by the status event is kept in abortRequested_, which the page loops test.
 */
#include "editor/print/codeeditprint.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include "editor/buffer/tabs.h"
#include "editor/control/codeedit.h"
#include "editor/print/printfont.h"
#include "editor/render/drawer.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

namespace {

TFontStyles StylesOf(const QFont& font) {
  TFontStyles style = 0;
  if (font.bold()) style |= fsBold;
  if (font.italic()) style |= fsItalic;
  if (font.underline()) style |= fsUnderline;
  if (font.strikeOut()) style |= fsStrikeOut;
  return style;
}

// A position of an editor line as a column of its expanded form.
TBufferCoord ExpandedPosition(TCodeEditStringList& lines, TBufferCoord p, int tabWidth) {
  // Lines count from 1 here but from 0 in Get; a position outside the text comes back unchanged
  // instead of indexing past the list.
  if (p.Line < 1 || p.Line > lines.Count()) return p;
  return {CharIndexToColumn(p.Char, tabWidth, lines.Get(p.Line - 1)), p.Line};
}

}  // namespace

TCodeEditPrint::TCodeEditPrint() { SetPrinter(nullptr); }

// Defined here because the header only forward-declares the types held by its unique_ptr members,
// and deleting them needs the full types.
TCodeEditPrint::~TCodeEditPrint() = default;

// The printer is not owned, and both target_ and the metrics source keep its pointer, so it must
// outlive its use here.
void TCodeEditPrint::SetPrinter(QPrinter* printer) {
  target_ = printer;
  if (printer)
    printerInfo_.SetSource([printer] { return PrinterPageMetrics(*printer); });
  else
    printerInfo_.SetSource(SystemPageMetrics);
}

QPrinter& TCodeEditPrint::TargetPrinter() {
  if (target_) return *target_;
  if (!defaultPrinter_) defaultPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *defaultPrinter_;
}

void TCodeEditPrint::SetLines(const std::vector<std::string>& lines) {
  // Expansion happens now, with the current tabWidth_; a later SetTabWidth does not touch lines
  // already stored.
  TExpandTabsProc expand = ChooseTabExpander(tabWidth_);
  lines_.clear();
  for (const std::string& line : lines) {
    std::string expanded = expand(line, tabWidth_);
    // A tab the expander left becomes one space, so layout and drawing never meet a tab.
    std::replace(expanded.begin(), expanded.end(), '\t', ' ');
    lines_.push_back(std::move(expanded));
  }
  ranges_.clear();
}

void TCodeEditPrint::SetHighlighter(TCodeCustomHighlighter* highlighter) {
  highlighter_ = highlighter;
  // The stored states belong to the previous highlighter; emptying them makes ScanRanges scan
  // again for the next job.
  ranges_.clear();
}

void TCodeEditPrint::AssignFromEditor(TCustomCodeEdit& editor) {
  SetHighlighter(editor.Highlighter());
  SetFont(editor.Font());
  SetFontColor(editor.FontColor());
  // Must come before SetLines and ExpandedPosition, which both use tabWidth_, so that text and
  // selection agree on columns.
  SetTabWidth(editor.TabWidth());
  TCodeEditStringList& lines = editor.Lines();
  std::vector<std::string> copy;
  for (int i = 0; i < lines.Count(); ++i) copy.emplace_back(lines.Get(i));
  SetLines(copy);
  selection_.Active = editor.SelAvail();
  selection_.Mode = editor.ActiveSelectionMode();
  selection_.Start = ExpandedPosition(lines, editor.GetSelectionStartPoint(), tabWidth_);
  selection_.End = ExpandedPosition(lines, editor.GetSelectionEndPoint(), tabWidth_);
  // A column block may be dragged from right to left; the swap puts the smaller column first while
  // the lines keep their order.
  if (selection_.Mode == smColumn && selection_.Start.Char > selection_.End.Char)
    std::swap(selection_.Start.Char, selection_.End.Char);
}

bool TCodeEditPrint::DoPrintStatus(TCodePrintStatus status, int page) {
  bool abort = false;
  if (OnPrintStatus) OnPrintStatus(this, status, page, abort);
  if (abort && jobRunning_) {
    // Set along with the printer's own abort so that the page loops stop and a draft is not
    // delivered.
    abortRequested_ = true;
    TargetPrinter().abort();
  }
  return abort;
}

bool TCodeEditPrint::PrintPageRange(int first, int last) {
  jobError_ = 0;
  if (SelectedOnly && !selection_.Active) return false;
  QPrinter& printer = TargetPrinter();
  printer.setDocName(wintext::ToQt(DocTitle.empty() ? Title : DocTitle));
  // A print to a file is drawn into a draft first: the named file gets it whole or stays.
  const QString target = printer.outputFileName();
  // The draft is removed when this object goes out of scope, whichever way the job ends.
  QTemporaryFile draft(QDir::tempPath() + "/bpx4-print-XXXXXX.pdf");
  if (!target.isEmpty()) {
    if (files::WriteBlocker(files::FromNative(target.toStdString())) != 0 || !draft.open())
      return false;
    // Closing keeps the file and its unique name, so the printer can write to that path itself.
    draft.close();
    printer.setOutputFileName(draft.fileName());
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    printer.setOutputFileName(target);
    return false;
  }
  // Set before the first event, because DoPrintStatus acts on an abort only while a job is
  // running.
  jobRunning_ = true;
  abortRequested_ = false;
  painter_ = &painter;
  DoPrintStatus(psBegin, first);
  printerInfo_.ReadPrinterMetrics();
  PrepareJob(painter);
  first = std::max(first, 1);
  // Possible only after PrepareJob has laid out the pages; a negative or too large last becomes
  // the page count.
  if (last < 0 || last > PageCount()) last = PageCount();
  for (int copy = 1; copy <= Copies && !abortRequested_; ++copy) {
    for (int page = first; page <= last && !abortRequested_; ++page) {
      PrintOnePage(page);
      bool lastSheet = copy == Copies && page == last;
      // A new sheet is started only between pages, so no blank one follows: two copies of pages 1
      // to 3 make six sheets and five calls.
      if (!lastSheet && !abortRequested_) printer.newPage();
    }
  }
  if (!abortRequested_) DoPrintStatus(psEnd, last);
  // Ending the painter completes the PDF, so it has to precede the check and copy of the draft.
  const bool ended = painter.end();
  painter_ = nullptr;
  drawer_.reset();
  jobRunning_ = false;
  if (target.isEmpty()) {
    if (!ended && !abortRequested_) jobError_ = EIO;
  } else {
    printer.setOutputFileName(target);
    // After an abort the draft is dropped, the target keeps its old content and jobError_ stays 0.
    if (!abortRequested_) jobError_ = DeliverDraft(draft.fileName(), target);
  }
  return jobError_ == 0;
}

// A finished PDF ends with its end-of-file mark; the errno of what failed, 0 when written.
int TCodeEditPrint::DeliverDraft(const QString& draft, const QString& target) {
  constexpr std::string_view kEndMark = "%%EOF";
  std::string bytes;
  const std::string path = files::FromNative(target.toStdString());
  // Only the last 32 bytes are searched: in a file of 1000 bytes from offset 968, in one of 10
  // bytes from offset 0, as the min keeps the subtraction from wrapping.
  if (!ReadFileBytes(files::FromNative(draft.toStdString()), bytes) ||
      bytes.find(kEndMark, bytes.size() - std::min(bytes.size(), std::size_t{32})) ==
          std::string::npos)
    return EIO;
  if (!WriteFileBytes(path, bytes)) return files::LastWriteError() ? files::LastWriteError() : EIO;
  return 0;
}

void TCodeEditPrint::ComputeMargins(int page) {
  QFontMetrics metrics(printFont_);
  Margins.ComputePagePixels(
      printerInfo_, page, LineNumbers, LineNumbersInMargin,
      static_cast<int>(lines_.size()) + LineOffset,
      [&metrics](std::string_view text) { return metrics.horizontalAdvance(wintext::ToQt(text)); });
}

void TCodeEditPrint::PrepareJob(QPainter& painter) {
  printFontColor_ = fontColor_;
  int dpi = printerInfo_.DpiY();
  printFont_ = FontAtResolution(font_, dpi);
  Header.SetItemResolution(dpi);
  Footer.SetItemResolution(dpi);

  QFont allStyles(printFont_);
  allStyles.setBold(true);
  allStyles.setItalic(true);
  allStyles.setUnderline(true);
  allStyles.setStrikeOut(true);
  // Measured with all styles on, so that a cell has room for bold or italic text and rows keep one
  // height whatever the highlighter picks.
  QFontMetrics metrics(allStyles);
  cellWidth_ = std::max(metrics.averageCharWidth(), 1);
  rowHeight_ = std::max(metrics.height() + metrics.leading(), 1);
  drawer_ = std::make_unique<TTextDrawer>(StylesOf(printFont_), printFont_);
  // Widens the drawer's step to the grid: with cells of 12 and a drawer width of 10, the extra
  // spacing is 2.
  drawer_->SetExtraSpacing(cellWidth_ - drawer_->CellWidth());

  ComputeMargins(1);
  LayoutPages();
  Header.PrepareBand(painter, PageCount(), Title, Margins);
  Footer.PrepareBand(painter, PageCount(), Title, Margins);
  printHighlighted_ = Highlight && highlighter_ && !lines_.empty();
}

void TCodeEditPrint::LayoutPages() {
  ScanRanges();
  int width = Margins.PixRight - Margins.PixLeft;
  int wWidth = std::max(QFontMetrics(printFont_).horizontalAdvance(QChar('W')), 1);
  // Rows hold as many "W" as fit, and never more cells than fit.
  rowChars_ = std::max(std::min((width - 1) / wWidth, width / cellWidth_), 1);

  firstLine_ = 0;
  int endLine = static_cast<int>(lines_.size());
  if (SelectedOnly) {
    firstLine_ = std::clamp(selection_.Start.Line - 1, 0, endLine);
    endLine = std::clamp(selection_.End.Line, firstLine_, endLine);
  }
  texts_.clear();
  for (int i = firstLine_; i < endLine; ++i)
    texts_.push_back(SelectedOnly ? SelectedPart(lines_[static_cast<size_t>(i)], i + 1, selection_)
                                  : lines_[static_cast<size_t>(i)]);
  layout_ =
      ::LayoutPages(texts_, Wrap, rowChars_, (Margins.PixBottom - Margins.PixTop) / rowHeight_);
}

void TCodeEditPrint::PrintOnePage(int page) {
  if (DoPrintStatus(psNewPage, page)) return;
  // Margins can depend on the page, and the bands hold a pointer to this same object, so it is
  // updated before they draw.
  ComputeMargins(page);
  painter_->fillRect(
      QRect(QPoint(Margins.PixLeft, Margins.PixTop), QPoint(Margins.PixRight, Margins.PixBottom)),
      ColorToQColor(Color));
  Header.DrawBand(*painter_, page + PageOffset);
  penY_ = Margins.PixTop;
  TPageStart start = layout_.Pages[static_cast<size_t>(page - 1)];
  TPageStart end = layout_.PageEnd(page);
  for (int index = start.Line; index < static_cast<int>(texts_.size()); ++index) {
    if (index > end.Line || (index == end.Line && end.Row == 0)) break;
    int firstRow = index == start.Line ? start.Row : 0;
    int endRow = index == end.Line ? end.Row : layout_.RowCount(index);
    // A line continued from the previous page starts at a later row and gets no second number.
    // This call precedes EmitRows, which moves penY_.
    if (LineNumbers && firstRow == 0) EmitLineNumber(firstLine_ + index + 1 + LineOffset);
    EmitRows(index, firstRow, endRow);
    if (OnPrintLine) OnPrintLine(this, firstLine_ + index + 1, page);
  }
  Footer.DrawBand(*painter_, page + PageOffset);
}
