#pragma once
// The transparency chunk: one colour (grey, RGB) or one alpha byte per palette entry.
#include <QtGui/qrgb.h>

#include <array>
#include <vector>

#include "images/png/chunk.h"

namespace png {

class TChunktRNS : public TChunk {
 public:
  static constexpr std::string_view kName = "tRNS";
  explicit TChunktRNS(TPNGPicture* owner);
  std::string_view ChunkName() const override { return kName; }
  void AssignChunk(const TChunk& source) override;
  bool ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size) override;
  bool WriteChunk(QIODevice& stream) override;

  // Makes the colour the transparent one, by the header's colour type.
  void SetTransparent(QRgb color);
  // Gives the first palette entries these alphas; the others stay opaque.
  void SetPaletteAlphas(const std::vector<std::uint8_t>& entries);
  // The transparent colour; 0 when there is none.
  QRgb TransparentRGB() const;
  // The 16-bit transparent sample of channel 0, 1 or 2 (grey uses channel 0).
  std::uint16_t Sample(int channel) const;

  bool singleColor = false;
  std::array<std::uint8_t, 256> alphas{};
};

}  // namespace png
