#pragma once
// Marks shown in the gutter: plain marks and the ten numbered bookmarks, and their list.
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TCodeEditMark {
 public:
  virtual ~TCodeEditMark() = default;

  // Connected by the editor to repaint the mark's gutter row.
  std::function<void()> OnChange;

  int Line() const { return line_; }
  int Char() const { return char_; }
  int ImageIndex() const { return imageIndex_; }
  bool Visible() const { return visible_; }
  // Draw from the built-in strip instead of the bookmark image list.
  bool UseBuiltInImage() const { return useBuiltInImage_; }
  // -1 for a plain mark, 0..9 for a bookmark.
  int BookmarkIndex() const { return bookmarkIndex_; }
  bool IsNumberedBookmark() const { return bookmarkIndex_ >= 0; }

  virtual void SetChar(int value) { char_ = value; }
  virtual void SetImageIndex(int value);
  // A visible mark reports its old line, then its new one.
  virtual void SetLine(int value);
  void SetVisible(bool value);
  void SetUseBuiltInImage(bool value);
  void SetBookmarkIndex(int value) { bookmarkIndex_ = value; }

 private:
  void Changed() {
    if (OnChange) OnChange();
  }

  int line_ = 0;
  int char_ = 0;
  int imageIndex_ = 0;
  bool visible_ = false;
  bool useBuiltInImage_ = false;
  int bookmarkIndex_ = -1;
};

// The most marks one line shows.
inline constexpr int kMaxLineMarks = 17;
using TCodeEditLineMarks = std::array<TCodeEditMark*, kMaxLineMarks>;

class TCodeEditMarkList {
 public:
  std::function<void()> OnChange;

  // Takes the mark; returns its index.
  int Add(std::unique_ptr<TCodeEditMark> mark);
  // Frees the mark at index; no notification.
  void Delete(int index);
  // Frees the mark and returns the index it had; a mark not in the list raises EListError.
  int Remove(TCodeEditMark* mark);
  void Clear();
  TCodeEditMark* Items(int index) const;
  int Count() const { return static_cast<int>(marks_.size()); }
  // Fills the slots, in list order, with the marks of the line; the rest stay nullptr.
  void CollectLineMarks(int line, TCodeEditLineMarks& marks) const;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }

  std::vector<std::unique_ptr<TCodeEditMark>> marks_;
};
