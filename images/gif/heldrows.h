#pragma once
// Cutting a GIF file's frames to the rows their LZW data can hold.
#include <QByteArray>
#include <cstdint>

#include "images/picture/heldrows.h"

namespace gif {

// Every frame of more than `keepPixels` pixels whose data cannot fill its rows gets the height it
// can fill; Cut when one was cut, None when such a frame is interlaced or can fill no row. A file
// the walk does not understand stays and gives All, for the reader to judge.
pictures::THeldRows CutToHeldRows(QByteArray& file, std::uint64_t keepPixels);

}  // namespace gif
