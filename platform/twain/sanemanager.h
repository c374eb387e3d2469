#pragma once
// The source manager over SANE: sources are SANE devices; the choice of source is kept in the
// settings store as the default source.
#include <deque>
#include <memory>

#include "platform/twain/sanedevice.h"
#include "platform/twain/sanelibrary.h"
#include "platform/twain/scandialog.h"
#include "platform/twain/sourcemanager.h"

namespace twain {

class TSaneManager : public TSourceManager {
 public:
  explicit TSaneManager(std::unique_ptr<TSaneLibrary> sane);
  ~TSaneManager() override;
  uint16_t DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* dest, uint32_t dg, uint16_t dat,
                     uint16_t msg, void* data) override;
  std::string LastErrorText() const override { return error_; }

  // The source's window while the source is enabled (tests press its buttons).
  TScanDialog* Dialog() const { return dialog_.get(); }

 private:
  uint16_t ManagerCall(uint16_t dat, uint16_t msg, void* data);
  uint16_t SourceCall(uint16_t dat, uint16_t msg, void* data);
  uint16_t Fail(const char* context, SANE_Status status);
  uint16_t UserSelect();
  uint16_t OpenSource();
  uint16_t Enable(const TW_USERINTERFACE& ui);
  uint16_t Transfer(HDIB& dib);
  uint16_t Pending(uint16_t msg, TW_PENDINGXFERS& pending);
  uint16_t Capability(uint16_t msg, TW_CAPABILITY& cap);
  uint16_t PixelType() const;
  bool SetPixelType(uint32_t type);
  bool FeederSource() const;

  std::unique_ptr<TSaneLibrary> sane_;
  std::unique_ptr<TSaneDevice> device_;
  std::unique_ptr<TScanDialog> dialog_;
  std::deque<uint16_t> events_;
  bool nextStarted_ = false;
  bool initialized_ = false;
  std::string error_;
};

// The default source in the settings store; "" lets SANE take its first device.
QString DefaultSource();
void SetDefaultSource(const QString& name);

// The loader that the program installs: SANE when "libsane.so.1" loads.
std::unique_ptr<TSourceManager> LoadSaneManager();

}  // namespace twain
