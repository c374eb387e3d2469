#pragma once
// How many of a picture file's rows its coded data can hold at most, for showing a damaged file
// without allocating the rows its header claims.

namespace pictures {

enum class THeldRows {
  All,   // the data may hold every row: the file stays as it is
  Cut,   // the header was cut to the rows the data can hold
  None,  // no row can be shown: the data holds none, or interlaced rows spread over them all
};

}  // namespace pictures
