// The most frequent colours: count the colours (dropping channel bits until at most 2049
// remain), take the 256 most frequent, map the others to their nearest chosen colour.
#include <array>
#include <memory>

#include "images/reduce/indexedimage.h"

namespace reduce {

namespace {

// At most 2049 of the 5191 slots are ever taken, so at least 3142 stay empty and every probe in
// Find comes to an end.
constexpr int kMaxEntries = 2049;
constexpr int kHashSlots = 5191;
// Entry numbers stop at 2048, so none can be mistaken for this mark.
constexpr std::uint16_t kEmpty = 0xFFFF;
constexpr int kWanted = 256;

struct Entry {
  std::uint8_t b, g, r;
  int count;
  int index;
};

// An open-addressing hash: slots_ holds positions in entries_, which fills in order of first
// appearance. Fill must run before any lookup, and the masks must stay as they were during it,
// because Find masks its arguments before comparing.
class FrequencyTable {
 public:
  FrequencyTable() : entries_(std::make_unique<Entry[]>(kMaxEntries)) {}

  // Counts the masked colours; false when a 2050th colour turns up.
  bool Fill(const QImage& rgb) {
    slots_.fill(kEmpty);
    size_ = 0;
    for (int y = 0; y < rgb.height(); ++y) {
      const std::uint8_t* in = rgb.constScanLine(y);
      for (int x = 0; x < rgb.width(); ++x, in += 3) {
        const int slot = Find(in[0], in[1], in[2]);
        if (slots_[std::size_t(slot)] != kEmpty) {
          ++entries_[slots_[std::size_t(slot)]].count;
          continue;
        }
        // Reached only for a colour not yet in the table, so an image of exactly 2049 colours
        // still passes.
        if (size_ == kMaxEntries) return false;
        // The members run blue, green, red, while the pixel bytes run red, green, blue.
        entries_[size_] = {std::uint8_t(in[2] & maskB), std::uint8_t(in[1] & maskG),
                           std::uint8_t(in[0] & maskR), 1, 0};
        slots_[std::size_t(slot)] = std::uint16_t(size_++);
      }
    }
    return true;
  }
  // Takes one more bit off one channel.
  void DropBit() {
    // From 255 each, successive calls lower blue, red and green to 254, then blue to 252, and so
    // on. After 13 calls 4 + 4 + 3 bits are left, at most 2048 colours, so the loop around Fill
    // ends.
    if (maskR < maskG)
      maskG = (maskG << 1) & 0xFF;
    else if (maskR > maskB)
      maskR = (maskR << 1) & 0xFF;
    else
      maskB = (maskB << 1) & 0xFF;
  }
  // The slot of the masked colour: its entry's or the empty one where it belongs.
  int Find(int r, int g, int b) const {
    r &= maskR;
    g &= maskG;
    b &= maskB;
    // The product is at most 510^3 = 132651000 and fits an int. Pure red, green and blue all give
    // 0, so they start at the same slot and are told apart by the probing below.
    int slot = (r + g) * (g + b) * (r + b) % kHashSlots;
    for (;;) {
      const std::uint16_t e = slots_[std::size_t(slot)];
      if (e == kEmpty) return slot;
      const Entry& entry = entries_[e];
      if (entry.r == r && entry.g == g && entry.b == b) return slot;
      if (++slot == kHashSlots) slot = 0;
    }
  }
  int IndexAt(int slot) const { return entries_[slots_[std::size_t(slot)]].index; }
  Entry& At(int i) { return entries_[i]; }
  int Size() const { return size_; }

  int maskR = 255, maskG = 255, maskB = 255;

 private:
  std::unique_ptr<Entry[]> entries_;
  std::array<std::uint16_t, kHashSlots> slots_{};
  int size_ = 0;
};

int Distance(const Entry& a, QRgb c) {
  const int dr = a.r - qRed(c), dg = a.g - qGreen(c), db = a.b - qBlue(c);
  return dr * dr + dg * dg + db * db;
}

// Chooses the palette; the number of colours chosen.
int PickFrequentPalette(FrequencyTable& table, QImage& out) {
  std::vector<bool> chosen(std::size_t(table.Size()), false);
  int picked = 0;
  for (; picked < kWanted && picked < table.Size(); ++picked) {
    int best = 0;
    for (int i = 1; i < table.Size(); ++i)
      if (table.At(i).count > table.At(best).count) best = i;
    Entry& e = table.At(best);
    out.setColor(picked, qRgb(e.r, e.g, e.b));
    e.index = picked;
    // A zero count keeps the entry from being picked again, as each unpicked one still counts at
    // least 1.
    e.count = 0;
    chosen[std::size_t(best)] = true;
  }
  for (int i = 0; i < table.Size(); ++i) {
    if (chosen[std::size_t(i)]) continue;
    Entry& e = table.At(i);
    int best = 0;
    // The palette runs from the most frequent colour down, so on equal distance the more frequent
    // one is kept.
    for (int k = 1; k < picked; ++k)
      if (Distance(e, out.color(k)) < Distance(e, out.color(best))) best = k;
    e.index = best;
  }
  return picked;
}

}  // namespace

IndexedImage FrequentColors(const QImage& rgb) {
  IndexedImage out = NewIndexedImage(rgb, qRgb(128, 128, 128));
  FrequencyTable table;
  while (!table.Fill(rgb)) table.DropBit();
  out.importantColors = PickFrequentPalette(table, out.pixels);
  for (int y = 0; y < rgb.height(); ++y) {
    const std::uint8_t* in = rgb.constScanLine(y);
    std::uint8_t* row = out.pixels.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x, in += 3)
      row[x] = std::uint8_t(table.IndexAt(table.Find(in[0], in[1], in[2])));
  }
  return out;
}

}  // namespace reduce
