#pragma once
// A PNG chunk: type, data and the frame with its CRC; the registry of chunk classes by type.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace png {

class TPNGPicture;
class TChunkIHDR;

class TChunk {
 public:
  explicit TChunk(TPNGPicture* owner);
  virtual ~TChunk() = default;
  TChunk(const TChunk&) = delete;
  TChunk& operator=(const TChunk&) = delete;

  // The chunk type the class stands for; empty for chunks of unknown types.
  virtual std::string_view ChunkName() const { return {}; }
  // Copies the type and the data.
  virtual void AssignChunk(const TChunk& source);
  // Reads the data and the CRC that follow a chunk's length and type; EPngInvalidCRC on mismatch.
  virtual bool ReadChunk(QIODevice& stream, std::string_view type, std::uint32_t size);
  virtual bool WriteChunk(QIODevice& stream);

  // The type as read, else the class's own.
  std::string TypeName() const { return typeName_.empty() ? std::string(ChunkName()) : typeName_; }
  void SetTypeName(std::string_view type) { typeName_ = std::string(type.substr(0, 4)); }
  std::uint32_t DataSize() const { return std::uint32_t(data_.size()); }
  void SetDataSize(std::uint32_t size) { data_.resize(size); }
  std::uint8_t* Data() { return data_.data(); }
  const std::uint8_t* Data() const { return data_.data(); }
  TPNGPicture* Owner() const { return owner_; }
  // Position in the owner's chunk list; -1 when absent.
  int IndexInList() const;
  // The owner's first chunk as a header chunk (null when it is not one).
  TChunkIHDR* HeaderChunk() const;

 protected:
  // Length, type, data and CRC.
  void WriteFramed(QIODevice& stream) const;

  std::vector<std::uint8_t> data_;

 private:
  TPNGPicture* owner_;
  std::string typeName_;
};

// The source of a chunk copy as the class C; EPngError when it is of another class.
template <class C>
const C& CompatibleSource(const TChunk& source);

using ChunkFactory = std::unique_ptr<TChunk> (*)(TPNGPicture* owner);

void RegisterChunkClass(std::string_view type, ChunkFactory make);
template <class C>
void RegisterChunkClass() {
  RegisterChunkClass(C::kName, [](TPNGPicture* owner) -> std::unique_ptr<TChunk> {
    return std::make_unique<C>(owner);
  });
}
// Registers IEND, IHDR, IDAT, PLTE, gAMA, tRNS, tIME, tEXt and zTXt in this order (done on first
// use of the registry).
void RegisterStandardChunks();
void ReleaseChunkClasses();
// A chunk of the first registered class for the type, else a plain chunk; the type is stored.
std::unique_ptr<TChunk> MakeChunkForType(TPNGPicture* owner, std::string_view type);

// Writes a whole chunk frame of the given type and data.
void WriteChunkFrame(QIODevice& stream, std::string_view type, const std::uint8_t* data,
                     std::uint32_t size);

[[noreturn]] void RaiseIncompatibleChunks();

template <class C>
const C& CompatibleSource(const TChunk& source) {
  const auto* from = dynamic_cast<const C*>(&source);
  if (!from) RaiseIncompatibleChunks();
  return *from;
}

}  // namespace png
