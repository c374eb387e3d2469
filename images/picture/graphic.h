#pragma once
// The picture base: load and save on a byte stream, draw into a rectangle, size, emptiness,
// transparency, damage, and change and progress notifications.
#include <QString>
#include <functional>

class QIODevice;
class QPainter;
class QRect;

namespace pictures {

enum class ProgressStage { Starting, Running, Ending };

class TGraphic {
 public:
  virtual ~TGraphic() = default;

  virtual void LoadFromStream(QIODevice& stream) = 0;
  virtual void SaveToStream(QIODevice& stream) = 0;
  // Throws std::runtime_error when the file cannot be opened.
  void LoadFromFile(const QString& path);
  void SaveToFile(const QString& path);

  virtual void Draw(QPainter& painter, const QRect& rect) = 0;
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  virtual bool Transparent() const = 0;
  // Whether the picture's data was damaged, so that it shows only what could be decoded; a
  // picture decoded on demand decodes the rest to find out.
  virtual bool Damaged() { return false; }

  std::function<void()> onChange;
  std::function<void(ProgressStage stage, int percent)> onProgress;

 protected:
  void Changed() const {
    if (onChange) onChange();
  }
  void Progress(ProgressStage stage, int percent) const {
    if (onProgress) onProgress(stage, percent);
  }
};

}  // namespace pictures
