#pragma once
// Prints text lines on a printer: copied from an editor with tabs expanded, laid out into pages
// within the margins, header and footer, wrapped at break characters, coloured by a highlighter,
// with line numbers, a page range in several copies, and progress events.
//
// Characters are put on a fixed grid of cells, as the editor draws them, and Windows-1251 text
// becomes Unicode only when it is drawn.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QPointer>

#include "editor/highlighters/highlighter.h"
#include "editor/print/headerfooter.h"
#include "editor/print/printerinfo.h"
#include "editor/print/printlayout.h"
#include "editor/print/printmargins.h"
#include "editor/render/colors.h"

class QPainter;
class QPrinter;
class TCustomCodeEdit;
class TTextDrawer;

class TCodeEditPrint {
 public:
  TCodeEditPrint();
  ~TCodeEditPrint();
  TCodeEditPrint(const TCodeEditPrint&) = delete;
  TCodeEditPrint& operator=(const TCodeEditPrint&) = delete;

  int Copies = 1;
  THeader Header;
  TFooter Footer;
  TCodeEditPrintMargins Margins;
  std::string Title;     // "$TITLE$", and the job's name when DocTitle is empty
  std::string DocTitle;  // the job's name
  bool Wrap = true;
  bool Highlight = true;
  bool SelectedOnly = false;
  bool Colors = false;  // with Highlight: the highlighter's colours, else only its font styles
  bool LineNumbers = false;
  bool LineNumbersInMargin = false;
  int LineOffset = 0;
  int PageOffset = 0;  // added to the page numbers shown in the header and footer
  TColor Color = clWhite;

  // After each printed source line (1-based) with its page.
  std::function<void(TCodeEditPrint* sender, int lineNumber, int pageNumber)> OnPrintLine;
  std::function<void(TCodeEditPrint* sender, TCodePrintStatus status, int pageNumber, bool& abort)>
      OnPrintStatus;

  // The printer printed on; without one, the system's default printer.
  void SetPrinter(QPrinter* printer);
  TCodeEditPrinterInfo& PrinterInfo() { return printerInfo_; }

  const std::vector<std::string>& Lines() const { return lines_; }
  // Copies the lines with their tabs expanded by TabWidth.
  void SetLines(const std::vector<std::string>& lines);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int value) { tabWidth_ = value; }
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& font) { font_ = font; }
  TColor FontColor() const { return fontColor_; }
  void SetFontColor(TColor color) { fontColor_ = color; }
  TCodeCustomHighlighter* Highlighter() const { return highlighter_; }
  void SetHighlighter(TCodeCustomHighlighter* highlighter);

  // The editor's highlighter, font, tab width, lines and selection.
  void AssignFromEditor(TCustomCodeEdit& editor);

  // Pages 1-based; last -1 means the last page. False when no job ran (nothing selected to
  // print with SelectedOnly, or the printer refused to start) or when it failed after it started
  // (JobError). A print to a file replaces the file only when the whole job was written.
  bool PrintPageRange(int first, int last);
  // Why the last job failed after it started, as an errno value; 0 when it did not.
  int JobError() const { return jobError_; }
  bool PrintAllPages() { return PrintPageRange(1, -1); }

  // The last job's page count and character cell width in printer pixels.
  int PageCount() const { return layout_.PageCount(); }
  int CellWidth() const { return cellWidth_; }

 private:
  struct TToken {
    int Start;
    int Length;
    TCodeHighlighterAttributes* Attribute;
  };

  QPrinter& TargetPrinter();
  static int DeliverDraft(const QString& draft, const QString& target);
  bool DoPrintStatus(TCodePrintStatus status, int page);
  void PrepareJob(QPainter& painter);
  void ComputeMargins(int page);
  void ScanRanges();
  void LayoutPages();
  void PrintOnePage(int page);
  void EmitRows(int index, int firstRow, int endRow);
  void EmitLineNumber(int lineNumber);
  std::vector<TToken> Tokens(int index);
  void DrawCells(int column, std::string_view text, TFontStyles style, TColor foreground,
                 TColor background);

  QPrinter* target_ = nullptr;
  std::unique_ptr<QPrinter> defaultPrinter_;
  TCodeEditPrinterInfo printerInfo_;
  std::vector<std::string> lines_;
  std::vector<TRangeState> ranges_;  // at each line's end, once scanned
  int tabWidth_ = 8;
  QFont font_;
  TColor fontColor_ = clBlack;
  QPointer<TCodeCustomHighlighter> highlighter_;
  TPrintSelection selection_;

  // Job state.
  QPainter* painter_ = nullptr;
  std::unique_ptr<TTextDrawer> drawer_;
  QFont printFont_;
  TColor printFontColor_ = clBlack;
  int cellWidth_ = 0;
  int rowHeight_ = 0;
  int rowChars_ = 0;
  int penY_ = 0;
  bool printHighlighted_ = false;
  bool jobRunning_ = false;
  bool abortRequested_ = false;
  int jobError_ = 0;
  int firstLine_ = 0;               // index of the first laid-out line
  std::vector<std::string> texts_;  // the printed parts of the laid-out lines
  TPrintLayout layout_;
};
