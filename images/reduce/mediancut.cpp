// Median cut over cells of 4 bits per channel: the box with the widest channel is split at the
// pixel median of its cells until there are 256 boxes or none can be split.
#include <array>
#include <utility>
#include <vector>

#include "images/reduce/indexedimage.h"

namespace reduce {

namespace {

constexpr int kCells = 4096;
constexpr int kWanted = 256;

struct Cell {
  std::array<int, 3> value{};  // red, green, blue, 4 bits each
  int count = 0;
  int index = 0;
};

// A group of cells, listed by their number in the table. Corner and extent are on the 0 to 255
// scale while cell values are 0 to 15, hence the factors of 16 where the two meet.
struct Box {
  std::array<int, 3> corner{};
  std::array<int, 3> extent{};
  int pixels = 0;
  std::vector<int> cells;
};

// Must agree with the values MedianCutColors gives the cells: the bytes 0x12, 0x34, 0x56 fall in
// cell 0x135.
int CellOf(const std::uint8_t* rgb) { return (rgb[0] >> 4) * 256 + (rgb[1] >> 4) * 16 + (rgb[2] >> 4); }

void InsertSortCells(const std::vector<Cell>& table, int* cells, int n, int axis) {
  for (int i = 1; i < n; ++i) {
    const int cell = cells[i];
    int j = i;
    // The >= moves equal cells as well, so cells of equal value end up in reverse order; that can
    // decide which side of a cut they fall on.
    for (; j > 0 && table[std::size_t(cells[j - 1])].value[axis] >= table[std::size_t(cell)].value[axis]; --j)
      cells[j] = cells[j - 1];
    cells[j] = cell;
  }
}

void SortCellsByAxis(const std::vector<Cell>& table, int* cells, int n, int axis) {
  if (n < 8) {
    InsertSortCells(table, cells, n, axis);
    return;
  }
  auto value = [&](int i) { return table[std::size_t(cells[i])].value[axis]; };
  // Both scans stop at values equal to the pivot. When they have crossed, the cells before i are
  // at most the pivot and the rest at least the pivot.
  const int pivot = value(n / 2);
  int i = 0, j = n - 1;
  while (i <= j) {
    while (value(i) < pivot) ++i;
    while (value(j) > pivot) --j;
    if (i <= j) std::swap(cells[i++], cells[j--]);
  }
  // One side would hold all the cells and the recursion would never shrink, so the insertion sort
  // finishes the job.
  if (i <= 0 || i >= n) {
    InsertSortCells(table, cells, n, axis);
    return;
  }
  SortCellsByAxis(table, cells, i, axis);
  SortCellsByAxis(table, cells + i, n - i, axis);
}

// Splits the box with the widest channel; false when no box has two cells.
bool SplitLargestBox(std::vector<Cell>& table, std::vector<Box>& boxes) {
  int boxIndex = -1, axis = 0, widest = -1;
  for (std::size_t b = 0; b < boxes.size(); ++b) {
    // A single cell cannot be divided. Among equally wide channels the first box wins, and within
    // it red before green before blue.
    if (boxes[b].cells.size() < 2) continue;
    for (int c = 0; c < 3; ++c)
      if (boxes[b].extent[c] > widest) {
        widest = boxes[b].extent[c];
        boxIndex = int(b);
        axis = c;
      }
  }
  if (boxIndex < 0) return false;
  Box& box = boxes[std::size_t(boxIndex)];
  std::vector<int>& cells = box.cells;
  const int n = int(cells.size());
  SortCellsByAxis(table, cells.data(), n, axis);
  const int half = box.pixels / 2;
  // The first cell stays and the last one moves whatever they count, so neither box ends up empty.
  // With counts 5, 3, 4, 8 half is 10: 5 + 3 fits, adding 4 makes 12, so the cut comes after two
  // cells.
  int sum = table[std::size_t(cells[0])].count, k = 1;
  while (k < n - 1 && sum + table[std::size_t(cells[std::size_t(k)])].count <= half)
    sum += table[std::size_t(cells[std::size_t(k++)])].count;
  Box second;
  second.cells.assign(cells.begin() + k, cells.end());
  cells.resize(std::size_t(k));
  second.pixels = box.pixels - sum;
  box.pixels = sum;
  second.corner = box.corner;
  second.extent = box.extent;
  const int end = box.corner[axis] + box.extent[axis];
  // Cutting a full red range between values 7 and 8 leaves the first box with extent 112, and
  // gives the second corner 128 and extent 127.
  box.extent[axis] = (table[std::size_t(cells.back())].value[axis] * 16 - box.corner[axis]) & 0xFF;
  second.corner[axis] = table[std::size_t(second.cells.front())].value[axis] * 16;
  second.extent[axis] = (end - second.corner[axis]) & 0xFF;
  // Growing the vector may move its boxes, so box and cells must not be used from here on.
  boxes.push_back(std::move(second));
  return true;
}

// Averages the upper edges of the cells, 16 * value + 15, without weighting them by pixels. The
// darkest cell alone gives 15, 15, 15, which the last line turns into true black.
QRgb BoxColor(const std::vector<Cell>& table, const Box& box) {
  std::array<int, 3> sum{};
  for (int cell : box.cells)
    for (int c = 0; c < 3; ++c) sum[c] += table[std::size_t(cell)].value[c] * 16 + 15;
  const int n = int(box.cells.size());
  const int r = sum[0] / n, g = sum[1] / n, b = sum[2] / n;
  return r <= 16 && g <= 16 && b <= 16 ? qRgb(0, 0, 0) : qRgb(r, g, b);
}

}  // namespace

IndexedImage MedianCutColors(const QImage& rgb) {
  IndexedImage out = NewIndexedImage(rgb, qRgb(0, 0, 0));
  std::vector<Cell> table(kCells);
  for (int i = 0; i < kCells; ++i) table[std::size_t(i)].value = {i >> 8, (i >> 4) & 15, i & 15};
  for (int y = 0; y < rgb.height(); ++y) {
    const std::uint8_t* in = rgb.constScanLine(y);
    for (int x = 0; x < rgb.width(); ++x, in += 3) ++table[std::size_t(CellOf(in))].count;
  }
  std::vector<Box> boxes(1);
  boxes[0].extent = {255, 255, 255};
  boxes[0].pixels = rgb.width() * rgb.height();
  for (int i = 0; i < kCells; ++i)
    if (table[std::size_t(i)].count > 0) boxes[0].cells.push_back(i);
  // An image without pixels has no cells, and BoxColor would divide by zero.
  if (boxes[0].cells.empty()) return out;
  while (int(boxes.size()) < kWanted && SplitLargestBox(table, boxes)) {
  }
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    out.pixels.setColor(int(k), BoxColor(table, boxes[k]));
    for (int cell : boxes[k].cells) table[std::size_t(cell)].index = int(k);
  }
  out.importantColors = int(boxes.size());
  for (int y = 0; y < rgb.height(); ++y) {
    const std::uint8_t* in = rgb.constScanLine(y);
    std::uint8_t* row = out.pixels.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x, in += 3) row[x] = std::uint8_t(table[std::size_t(CellOf(in))].index);
  }
  return out;
}

}  // namespace reduce
