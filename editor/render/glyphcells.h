#pragma once
// Pictures of glyph cells on their background, one character cell wide and one row high, from
// which rows of opaque text are composed by copying pixels instead of blending every glyph anew.
// A cell holds its own glyph alone, or, next to a glyph whose ink reaches into the neighbouring
// cells, the three glyphs blended in the order a row draws them. A glyph reaching further than
// its neighbours' cells gets no picture: text holding one is drawn glyph by glyph.
#include <QPainter>
#include <QRgb>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct TFontStyleData;

class TGlyphCells {
 public:
  // What a set of pictures is made for.
  struct TLook {
    std::uint64_t Glyphs = 0;  // the style's glyph table (TFontStyleData::Serial)
    QRgb Foreground = 0;
    QRgb Background = 0;
    int Width = 0;     // of a cell
    int Height = 0;    // of a cell
    int Baseline = 0;  // from the cell's top
    QPainter::RenderHints Hints;
    bool operator==(const TLook&) const = default;
  };

  // Selects the pictures of the look, drawn with the style's glyph table.
  void Select(const TFontStyleData& style, const TLook& look);
  // The selected picture of the byte's cell between the bytes before and after it (0 where there
  // is none), made on first use: Height rows of Width pixels. Null for a cell that shows only
  // the background; nothing when a glyph reaches beyond its neighbours' cells.
  std::optional<const QRgb*> Cell(unsigned char before, unsigned char byte, unsigned char after);

 private:
  enum TState : std::uint8_t { csUnknown, csBlank, csAlone, csWide, csTooWide };
  struct TSet {
    TLook Look;
    std::array<TState, 256> States{};
    // 256 cells of glyphs alone, one after the other; a cell is written before it is read.
    std::unique_ptr<QRgb[]> Pixels;
    std::unordered_map<std::uint32_t, std::vector<QRgb>> Trios;  // by the three bytes
  };

  TState State(unsigned char byte);
  // The cells of the bytes, glyphs drawn as a row draws them, on the look's background.
  QImage DrawCells(std::initializer_list<unsigned char> bytes) const;
  void DrawAlone(unsigned char byte);
  const QRgb* Trio(unsigned char before, unsigned char byte, unsigned char after);

  const TFontStyleData* style_ = nullptr;
  TSet* set_ = nullptr;
  std::vector<std::unique_ptr<TSet>> sets_;
};
