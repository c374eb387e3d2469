#pragma once
// The control that shows one link while its bar or menu window shows it. The windows give it
// its drawing and input; the model creates and destroys it and tells it of the item's changes.
#include <string>

class TbxBarItemLink;

// The text editor a window item's control hosts while the user types in it.
class TbxHostedEditor {
 public:
  virtual ~TbxHostedEditor() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

class TbxBarItemControl {
 public:
  explicit TbxBarItemControl(TbxBarItemLink& link) : link_(link) {}
  virtual ~TbxBarItemControl() = default;
  TbxBarItemControl(const TbxBarItemControl&) = delete;
  TbxBarItemControl& operator=(const TbxBarItemControl&) = delete;

  TbxBarItemLink& Link() const { return link_; }
  // The selected control its bar operates.
  bool Active() const { return active_; }
  void SetActive(bool value) { active_ = value; }
  // The editor it hosts; nullptr when it hosts none.
  virtual TbxHostedEditor* Editor() { return nullptr; }

  virtual void CaptionChanged() {}
  virtual void EnabledChanged() {}
  virtual void GlyphChanged() {}
  virtual void ShortCutChanged() {}
  virtual void LinkVisibilityChanged() {}
  virtual void Repaint() {}

 private:
  TbxBarItemLink& link_;
  bool active_ = false;
};
