#pragma once
// The inline markup of completion entries: colours, font styles, columns, horizontal space and
// images ("\style{+B}if\style{-B}\column{}statement"), parsed into chunks that are drawn,
// measured or stripped.
#include <QColor>
#include <QFont>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/render/fontstyles.h"

class QPainter;
class QPaintDevice;
class TCodeImageList;

enum TChunkKind { ckText, ckColor, ckStyle, ckColumn, ckHSpace, ckImage };
using TChunkKinds = std::uint8_t;  // a set of TChunkKind bits
constexpr TChunkKinds ChunkBit(TChunkKind kind) { return static_cast<TChunkKinds>(1u << kind); }

struct TStyleChange {
  char Letter = 'B';  // B, I, S or U
  int Action = 0;     // +1 add, -1 remove, 0 toggle
};

struct TFormatChunk {
  std::string Text;
  TChunkKind Kind = ckText;
  std::uint32_t Data = 0;  // colour, pixels or image index
  TStyleChange Style;      // of a ckStyle chunk
};

class TFormatChunkList {
 public:
  void Add(TFormatChunk chunk) { chunks_.push_back(std::move(chunk)); }
  int GetCount() const { return static_cast<int>(chunks_.size()); }
  const TFormatChunk& GetChunk(int index) const { return chunks_.at(static_cast<size_t>(index)); }
  void Clear() { chunks_.clear(); }

 private:
  std::vector<TFormatChunk> chunks_;
};

// One aligned column: its width is BiggestWord and one space in the font in force.
struct TProposalColumn {
  std::string BiggestWord = "CONSTRUCTOR";
  TFontStyles DefaultFontStyle = 0;
};
using TProposalColumns = std::vector<TProposalColumn>;

// What the markup is drawn on: a painter (none when only measuring), the device whose metrics
// count, and the font and text colour in force.
struct TMarkupCanvas {
  QPainter* Painter = nullptr;
  QPaintDevice* Device = nullptr;  // none: the screen's metrics
  QFont Font;
  QColor Color;
};

void ParseMarkup(std::string_view text, TFormatChunkList& chunks, TChunkKinds skip);
// Draws (or measures) the chunks from rect's left edge; the final x. The canvas's font comes back
// as it was.
int DrawChunks(TMarkupCanvas& canvas, const QRect& rect, const TFormatChunkList& chunks,
               bool measuring, const TCodeImageList* images, const TProposalColumns* columns);
void DrawMarkup(TMarkupCanvas& canvas, const QRect& rect, std::string_view text,
                const TCodeImageList* images, const TProposalColumns* columns, bool selected);
int MeasureMarkup(TMarkupCanvas& canvas, std::string_view text, const TProposalColumns* columns,
                  const TCodeImageList* images);
std::string StripMarkup(std::string_view text);
// The comma-separated elements joined by single blanks, element index wrapped in bold toggles.
std::string BoldParameter(std::string_view text, int index);

// The font with one style letter (B, I, S, U) added, removed or toggled; the styles as a font.
QFont ApplyStyleChange(QFont font, const TStyleChange& change);
QFont FontWithStyles(QFont font, TFontStyles styles);
