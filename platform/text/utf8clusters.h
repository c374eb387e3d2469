#pragma once
// Characters as the user sees them: the grapheme clusters of a UTF-8 text (a flag, "❤️", "e"
// and a combining accent are each one) and the cells each takes on a grid of fixed-width cells: two
// for a wide cluster (East Asian Wide or Fullwidth, or shown as an emoji), one for any other.
// Cluster boundaries and widths come from ICU's tables; a byte that is not UTF-8 (utf8chars.h) is
// a cluster of its own, one cell wide. Offsets are bytes; every offset passed in that should be
// a boundary must be one.
#include <cstddef>
#include <string_view>

namespace utf8 {

// Where the cluster that starts at text[at] ends; text.size() at most.
std::size_t NextCluster(std::string_view text, std::size_t at);
// The clusters of one text in order, each Next from a boundary: as NextCluster, with ICU's
// iterator set on the whole text once for the walk rather than once for each cluster it joins.
// The text must not change while it is walked.
class TClusterWalk {
 public:
  explicit TClusterWalk(std::string_view text) : text_(text) {}
  std::size_t Next(std::size_t at);

 private:
  std::size_t Joined(std::size_t at);

  std::string_view text_;
  unsigned long long settings_ = 0;  // the shared iterator's setting this walk made; 0: none
};

// Where the cluster that ends at or holds offset at (0 < at <= text.size()) starts: the last
// boundary before at.
std::size_t PrevCluster(std::string_view text, std::size_t at);
// Whether a cluster starts at offset at (the text's start and end are boundaries).
bool IsClusterBoundary(std::string_view text, std::size_t at);
// The start of the cluster that holds text[at].
std::size_t ClusterStart(std::string_view text, std::size_t at);
// The cells of the cluster text[at, end).
int ClusterCells(std::string_view text, std::size_t at, std::size_t end);
// From a boundary at, the end of the run of clusters that are each one character of one cell,
// told by their own bytes and the next character's first: ASCII but CR, and two-byte letters
// that join nothing, each before a character that joins nothing to what stands before it. At
// most `most` clusters; their number in *count. at itself when the cluster at at is another.
std::size_t SingleCellRun(std::string_view text, std::size_t at, std::size_t most,
                          std::size_t* count = nullptr);
// The cells of a text: the sum of its clusters'. A text split at boundaries that no neighbour
// can move (between two ASCII letters, say) has the cells of its parts.
std::size_t Cells(std::string_view text);
// The cluster that covers the cell numbered cell (0-based): its first byte, and the cell it
// starts at in *start; text.size() and the text's cells past the end.
std::size_t CellOffset(std::string_view text, std::size_t cell, std::size_t* start = nullptr);
// The bytes of the first clusters that reach at least cells cells (a wide cluster across the
// limit is in).
std::size_t CellsPrefix(std::string_view text, std::size_t cells);
// Boundaries around a change, to measure from and to: the clusters and cells after the one
// before do not depend on the text before it, and those on either side of the one after (a firm
// boundary) do not depend on the text on the other side. The last boundary at or before at whose
// next character ends by at, found within a kilobyte before at in a text of nearly any script
// (else by ICU, without a walk from the text's start); and the first firm one after at whose
// character before it starts at or after at (text.size() when none is within a kilobyte).
std::size_t BoundaryBefore(std::string_view text, std::size_t at);
std::size_t FirmBoundaryAfter(std::string_view text, std::size_t at);

// What this thread's questions cost so far: the single steps (NextCluster, PrevCluster), the
// times ICU was set on a text, and the boundaries looked up by ICU for want of a firm one near.
struct TClusterCounts {
  unsigned long long steps = 0, icuSettings = 0, icuSearches = 0;
};
TClusterCounts ClusterCounts();

}  // namespace utf8
