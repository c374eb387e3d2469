// The chunk classes every PNG picture knows.
#include "images/png/chunkgama.h"
#include "images/png/chunkidat.h"
#include "images/png/chunkihdr.h"
#include "images/png/chunkplte.h"
#include "images/png/chunktext.h"
#include "images/png/chunktime.h"
#include "images/png/chunktrns.h"

namespace png {

// Registers a class for each of nine chunk types, among them the critical IHDR, PLTE, IDAT and
// IEND. cHRM has none here; ReadNextChunk skips that type before it would create a chunk.
void RegisterStandardChunks() {
  RegisterChunkClass<TChunkIEND>();
  RegisterChunkClass<TChunkIHDR>();
  RegisterChunkClass<TChunkIDAT>();
  RegisterChunkClass<TChunkPLTE>();
  RegisterChunkClass<TChunkgAMA>();
  RegisterChunkClass<TChunktRNS>();
  RegisterChunkClass<TChunktIME>();
  RegisterChunkClass<TChunktEXt>();
  RegisterChunkClass<TChunkzTXt>();
}

}  // namespace png
