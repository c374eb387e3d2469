/*
 * Loads a PNG stream into a list of chunks, writes that list back, and answers questions about the
 * picture from it. ReadPNG drops the old content, checks the signature and calls ReadNextChunk
 * until that returns false; SkippedAsDamage and IgnoredAsLibpngDoes decide there which chunks are
 * read past. The other methods look chunks up in the list, and GetIHDRChunk accepts the header
 * only at index 0, so IHDR has to stay first. Its image buffer holds the pixels that the row
 * methods hand out and AddAlphaChannel converts.
 */
#include "images/png/pngpicture.h"

#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "images/picture/formats.h"
#include "images/png/chunkgama.h"
#include "images/png/chunkihdr.h"
#include "images/png/chunkplte.h"
#include "images/png/chunktime.h"
#include "images/png/chunktrns.h"
#include "images/png/idatwriter.h"
#include "images/png/pngerrors.h"
#include "images/png/streamio.h"

namespace png {

namespace {
constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
}

TPNGPicture::TPNGPicture() { ResetGammaTables(); }
TPNGPicture::~TPNGPicture() = default;

void TPNGPicture::ResetGammaTables() {
  for (int i = 0; i < 256; ++i) gamma[i] = inverseGamma[i] = std::uint8_t(i);
}

// Takes the gamma times 100000, which must not be 0 because the exponent divides by it. At 45455
// the exponent is about 1 and the table close to the identity; at 100000 it is about 0.4545 and
// sample 128 becomes 186. When several samples share a level, the highest one wins in
// inverseGamma; levels no sample reaches keep their earlier entry, the identity after
// ResetGammaTables.
void TPNGPicture::SetGammaTables(std::uint32_t gammaValue) {
  const double exponent = 1.0 / (gammaValue / 100000.0 * 2.2);
  for (int i = 0; i < 256; ++i) {
    const double level = i == 0 ? 0.0 : std::pow(i / 255.0, exponent);
    gamma[i] = std::uint8_t(std::nearbyint(level * 255.0));
    inverseGamma[gamma[i]] = std::uint8_t(i);
  }
}

void TPNGPicture::ClearChunks() {
  chunks_.Clear();
  ResetGammaTables();
  damaged_ = false;
}

void TPNGPicture::ReadPNG(QIODevice& stream) {
  // Clearing comes before the signature check, so a stream that is no PNG leaves the picture
  // empty, not with its former content.
  ClearChunks();
  std::uint8_t signature[8];
  if (ReadSome(stream, signature, 8) != 8 || !std::equal(signature, signature + 8, kSignature))
    RaisePNGError<EPNGInvalidFileHeader>(msg::kInvalidFileHeader);
  ChunkReading reading;
  for (;;) {
    // Marks where the list stood before this call, so that the handler takes off only what the
    // failing call added.
    const int kept = chunks_.Count();
    try {
      if (!ReadNextChunk(stream, reading)) break;
    } catch (const std::runtime_error&) {
      if (!reading.imageDataRead) throw;
      // A damaged tail after complete image data costs no pixel: the picture stands as read,
      // and is not damaged for it.
      while (chunks_.Count() > kept) chunks_.Remove(chunks_.Item(chunks_.Count() - 1));
      chunks_.Add(MakeChunkForType(this, TChunkIEND::kName));
      break;
    }
  }
  // Reached without image data when, for example, IEND directly follows IHDR.
  if (!reading.seenImageData) RaisePNGError<EPNGNoImageData>(msg::kNoImageData);
  Changed();
}

bool TPNGPicture::ReadNextChunk(QIODevice& stream, ChunkReading& reading) {
  std::uint8_t lengthBytes[4];
  const std::int64_t got = ReadSome(stream, lengthBytes, 4);
  // Accepts only an end exactly between two chunks. One to three stray bytes, or an end before any
  // IDAT, fall through to the raise below.
  if (got == 0 && reading.seenImageData) {
    // The stream ends where IEND should stand: the image is read, and written with one.
    chunks_.Add(MakeChunkForType(this, TChunkIEND::kName));
    return false;
  }
  char typeBytes[4];
  if (got != 4 || ReadSome(stream, typeBytes, 4) != 4)
    RaisePNGError<EPngUnexpectedEnd>(msg::kUnexpectedEnd);
  const std::uint32_t length = GetBE32(lengthBytes);
  const std::string_view type(typeBytes, 4);
  if (chunks_.Count() == 0 && type != "IHDR") {
    chunks_.Clear();
    RaisePNGError<EPNGIHDRNotFirst>(msg::kIHDRNotFirst);
  }
  if (type == "cHRM" || SkippedAsDamage(type, length) ||
      IgnoredAsLibpngDoes(type, length, reading)) {
    // Rejects an impossible length before moving in the stream. The skip then covers the data and
    // the 4 CRC bytes, summed in 64 bits so that it cannot wrap.
    CheckChunkLength(stream, length);
    SkipBytes(stream, std::int64_t(length) + 4);
    return true;
  }
  const bool imageData = type == "IDAT";
  if (imageData) {
    // As libpng: a palette image needs its palette before its image data.
    if (GetIHDRChunk().header.colorType == 3 && !chunks_.FindChunk<TChunkPLTE>())
      RaisePNGError<EPNGInvalidPalette>(msg::kInvalidPalette);
    reading.seenImageData = true;
  }
  // As libpng: a transparency before the palette is cancelled by it.
  if (type == "PLTE")
    if (TChunk* early = chunks_.FindChunk<TChunktRNS>()) chunks_.Remove(early);
  // The chunk joins the list before its data is read, so a failed read leaves it there: the CRC
  // handler below removes an ancillary one, and ReadPNG trims the list after complete image data.
  TChunk* chunk = chunks_.Add(MakeChunkForType(this, type));
  // Bit 32 is the lower-case bit of the first letter: set in 'g' (103) of gAMA, clear in 'P' (80)
  // of PLTE.
  const bool ancillary = (typeBytes[0] & 32) != 0;
  if (chunk->ChunkName().empty() && !ancillary)
    RaisePNGError<EPNGUnknownCriticalChunk>(msg::kUnknownCriticalChunk);
  try {
    if (!chunk->ReadChunk(stream, type, length) || type == "IEND") return false;
  } catch (const EPngInvalidCRC&) {
    if (!ancillary) throw;
    chunks_.Remove(chunk);  // a damaged ancillary chunk is dropped
  }
  // GetIHDRChunk also raises here when reading the header left no allocated image, so later chunks
  // can rely on one.
  if (type == "IHDR" && GetIHDRChunk().header.filterMethod != 0) MarkDamaged();
  if (imageData) reading.imageDataRead = true;
  return true;
}

bool TPNGPicture::SkippedAsDamage(std::string_view type, std::uint32_t length) {
  const bool letters = std::all_of(type.begin(), type.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
  const bool header = type == "IHDR";
  if (!letters || (header && chunks_.Count() > 0)) {
    MarkDamaged();
    return true;
  }
  // These two are marked but still return false, so the chunk is read and stored, not skipped.
  if ((header && length != 13) || (type == "PLTE" && length == 0)) MarkDamaged();
  return false;
}

bool TPNGPicture::IgnoredAsLibpngDoes(std::string_view type, std::uint32_t length,
                                      const ChunkReading& reading) const {
  // A palette or transparency after the image data is out of place.
  if (reading.seenImageData) return type == "IDAT" || type == "PLTE" || type == "tRNS";
  const TChunkPLTE* palette = chunks_.FindChunk<TChunkPLTE>();
  if (type == "PLTE" && palette) RaisePNGError<EPNGInvalidPalette>(msg::kInvalidPalette);
  if (type != "tRNS") return false;
  if (length > 256 || chunks_.FindChunk<TChunktRNS>()) return true;
  const PngHeaderValues& header = GetIHDRChunk().header;
  switch (header.colorType) {
    case 0:
      return length != 2;
    case 2:
      return length != 6;
    // With 3 palette entries at depth 2 the bound is min(3, 4) = 3, so a tRNS of 4 bytes is
    // ignored.
    case 3:
      // One alpha per palette entry the depth can index, after the palette.
      return !palette || length == 0 ||
             length > std::uint32_t(std::min(palette->count, 1 << header.bitDepth));
    default:
      return false;
  }
}

void TPNGPicture::WritePNG(QIODevice& stream) {
  Progress(pictures::ProgressStage::Starting, 0);
  WriteAll(stream, kSignature, 8);
  for (int i = 0; i < chunks_.Count(); ++i) chunks_.Item(i)->WriteChunk(stream);
  Progress(pictures::ProgressStage::Ending, 100);
}

void TPNGPicture::WriteImageData(QIODevice& stream, const TChunkIHDR& header) const {
  const IdatSettings settings{filterSet, compressionLevel, idatLimit_, interlaceMethod};
  const std::optional<SampleKey> key = SixteenBitKey();
  // Starts at -1 so that 0 percent is reported too; after that, repeats of the same percentage are
  // suppressed.
  int shown = -1;
  png::WriteImageData(stream, header, settings, key ? &*key : nullptr, [this, &shown](int percent) {
    if (percent != shown) Progress(pictures::ProgressStage::Running, shown = percent);
  });
}

// The image buffer keeps just the high byte of a 16-bit sample, so the full key has to come from
// the tRNS chunk. The header is looked up without GetIHDRChunk, so a picture lacking one gives no
// key instead of raising.
std::optional<SampleKey> TPNGPicture::SixteenBitKey() const {
  const TChunktRNS* trns = chunks_.FindChunk<TChunktRNS>();
  const TChunkIHDR* ihdr = dynamic_cast<const TChunkIHDR*>(chunks_.Item(0));
  if (!trns || !ihdr) return std::nullopt;
  const PngHeaderValues& h = ihdr->header;
  if (h.bitDepth != 16 || (h.colorType != 0 && h.colorType != 2)) return std::nullopt;
  return SampleKey{trns->Sample(0), trns->Sample(1), trns->Sample(2)};
}

bool TPNGPicture::HasHeader() const {
  const auto* header = dynamic_cast<const TChunkIHDR*>(chunks_.Item(0));
  return header && header->image.Allocated();
}

TChunkIHDR& TPNGPicture::GetIHDRChunk() const {
  if (!HasHeader()) RaisePNGError<EPNGHeaderNotPresent>(msg::kHeaderNotPresent);
  return *static_cast<TChunkIHDR*>(chunks_.Item(0));
}

int TPNGPicture::Width() const { return HasHeader() ? int(GetIHDRChunk().header.width) : 0; }
int TPNGPicture::Height() const { return HasHeader() ? int(GetIHDRChunk().header.height) : 0; }

void TPNGPicture::SetWidth(int) { RaisePNGError<EPngError>(msg::kCannotResize); }
void TPNGPicture::SetHeight(int) { RaisePNGError<EPngError>(msg::kCannotResize); }

int TPNGPicture::TransparencyKind() const {
  const TChunkIHDR& header = GetIHDRChunk();
  const TChunktRNS* trns = chunks_.FindChunk<TChunktRNS>();
  switch (header.header.colorType) {
    case 0:
    case 2:
      return trns ? 1 : 0;
    case 3:
      return trns ? (trns->singleColor ? 1 : 2) : 0;
    default:
      return 2;
  }
}

std::uint8_t* TPNGPicture::GetImageRow(int y) { return GetIHDRChunk().image.Row(y); }

std::uint8_t* TPNGPicture::GetAlphaRow(int row) {
  TImageBuffer& image = GetIHDRChunk().image;
  return image.HasAlpha() ? image.AlphaRow(row) : nullptr;
}

void TPNGPicture::AddAlphaChannel() {
  TChunkIHDR& ihdr = GetIHDRChunk();
  PngHeaderValues& h = ihdr.header;
  switch (h.colorType) {
    case 0:
      // The buffer is widened while the header still states the old depth; setting bitDepth first
      // would hand WidenGreyTo8Bits the wrong one.
      if (h.bitDepth < 8) {
        ihdr.image.WidenGreyTo8Bits(h);
        h.bitDepth = 8;
      }
      h.colorType = 4;
      ihdr.image.AddAlphaPlane();
      break;
    case 2:
      h.colorType = 6;
      ihdr.image.AddAlphaPlane();
      break;
    case 3:
      if (!chunks_.FindChunk<TChunktRNS>()) {
        auto* trns = chunks_.AddAncillary<TChunktRNS>();
        const TChunkPLTE* plte = chunks_.FindChunk<TChunkPLTE>();
        trns->SetDataSize(std::uint32_t(plte ? plte->count : 1 << h.bitDepth));
        std::fill(trns->Data(), trns->Data() + trns->DataSize(), 255);
        // Makes TransparencyKind answer 2, per pixel, although every entry is still opaque.
        trns->singleColor = false;
      }
      break;
    default:
      break;
  }
  Changed();
}

QRgb TPNGPicture::GetTransparentRGB() const {
  const TChunktRNS* trns = chunks_.FindChunk<TChunktRNS>();
  return trns ? trns->TransparentRGB() : 0;
}

void TPNGPicture::CopyPNG(const TPNGPicture& source) {
  interlaceMethod = source.interlaceMethod;
  SetIdatLimit(source.idatLimit_);
  compressionLevel = source.compressionLevel;
  filterSet = source.filterSet;
  // The source must be another picture, since this empties the list the loop reads. It also resets
  // the gamma tables and the damage flag, which is why both are set again after the loop.
  ClearChunks();
  for (int i = 0; i < source.chunks_.Count(); ++i) {
    const TChunk* from = source.chunks_.Item(i);
    chunks_.Add(MakeChunkForType(this, from->TypeName()))->AssignChunk(*from);
  }
  // The tables are rebuilt from the copied gAMA chunk; a value of 0 would divide by zero and
  // leaves the identity.
  if (TChunkgAMA* gama = chunks_.FindChunk<TChunkgAMA>(); gama && gama->GammaValue() != 0)
    SetGammaTables(gama->GammaValue());
  damaged_ = source.damaged_;
  Changed();
}

void RegisterPngFormat() {
  pictures::RegisterFileFormat("png", "Portable Network Graphics",
                               [] { return std::make_unique<TPNGPicture>(); });
}

}  // namespace png
