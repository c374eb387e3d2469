#pragma once
// The GIF picture: a multi-frame picture whose frames keep their LZW-coded data and decode it on
// first use; bitmaps given to it are encoded when it is written. Copies share the image data.
#include <QByteArray>
#include <memory>
#include <string>
#include <vector>

#include "images/gif/gifframe.h"
#include "images/gif/giftypes.h"
#include "images/gif/lzw.h"
#include "images/picture/graphic.h"

namespace gif {

// Carry on with damaged data instead of failing (always on in this program).
extern bool GIFLoadTolerant;

class TGIFImage : public pictures::TGraphic {
 public:
  TGIFImage();
  ~TGIFImage() override;
  TGIFImage(const TGIFImage&) = delete;
  TGIFImage& operator=(const TGIFImage&) = delete;

  // Reads from the stream's position to its end, decoding the first frame.
  void LoadFromStream(QIODevice& stream) override;
  void SaveToStream(QIODevice& stream) override { WriteGIF(stream, false); }
  void ReadGIF(const QByteArray& bytes, bool decodeFirst);
  // Writes the whole GIF; withSize puts its 32-bit length first.
  void WriteGIF(QIODevice& stream, bool withSize);

  void Draw(QPainter& painter, const QRect& rect) override;
  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  // Both raise "Cannot change the Size of a GIF image".
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  bool Transparent() const override;
  // Decodes every frame not yet decoded, without keeping it; true when one of them, or a frame
  // dropped while reading, was damaged.
  bool Damaged() override;
  void SetTransparent(bool value) { transparent_ = value; }

  int FrameCount() const { return int(frames_.size()); }
  TGIFFrame& FrameAt(int index) { return *frames_.at(std::size_t(index)); }
  const TGIFFrame& FrameAt(int index) const { return *frames_.at(std::size_t(index)); }
  int FrameIndex() const { return frameIndex_; }
  void SetFrameIndex(int index) { frameIndex_ = index; }

  TGIFData& Data() { return *data_; }
  const TGIFData& Data() const { return *data_; }
  std::vector<std::string>& CommentLines() { return data_->comment; }
  bool SameData(const TGIFImage& other) const { return data_ == other.data_; }

  // Copies: another picture's data is shared, a frame or a bitmap becomes the only frame.
  void Assign(const TGIFImage& source);
  void Assign(const TGIFFrame& source);
  void Assign(const pictures::TBitmap& bitmap);
  // The current frame as a bitmap (the first when the index is outside); empty without frames.
  pictures::TBitmap ToBitmap();
  // Appends a frame copied from the source and makes it current; the new frame's index.
  virtual int AddFrame(const pictures::TBitmap& bitmap);
  int AddFrame(const TGIFFrame& source);

  // The current frame's bitmap (frame 0 when the index is outside); an empty frame is added to
  // a picture without frames.
  const pictures::TBitmap& CurrentBitmap();
  void EncodeFrames(bool reloadBitmaps);
  void RecalcLogicalSize();

  // "image/gif" with the file bytes, and frame 0 as an image.
  void SaveToClipboard();
  void LoadFromClipboard();

  int gifVersion = 0;  // 0 unknown, 1 "87a", 2 "89a"
  int logicalWidth = 0;
  int logicalHeight = 0;
  OptionalColor backColor;
  bool loopEnabled = false;
  bool dataCorrupted = false;
  int loopCount = 1;

  int LogicalWidth() const { return frames_.empty() ? 0 : logicalWidth; }
  int LogicalHeight() const { return frames_.empty() ? 0 : logicalHeight; }

 private:
  friend class TGIFFrame;
  // Progress of decoding and encoding, relayed to onProgress.
  void RunWithProgress(const std::function<void(const LzwProgress&)>& work);
  void NewGIFData();
  TGIFFrame& AppendFrame();
  // Makes the last frame current and sets the version; its index.
  int FrameAdded();
  void ReadScreen(class ByteReader& reader);
  void ReadExtension(class ByteReader& reader, std::vector<TExtension>& collected);
  void TakeComments(std::vector<TExtension>& collected);
  QByteArray Encode();

  std::shared_ptr<TGIFData> data_;
  std::vector<std::unique_ptr<TGIFFrame>> frames_;
  int frameIndex_ = -1;
  bool transparent_ = true;
};

// Makes the picture framework read and write ".gif" files with TGIFImage.
void RegisterGifFormat();

}  // namespace gif
