#include "shell/pages/pagerecovery.h"

#include <QDateTime>
#include <chrono>

#include "editor/buffer/textsnapshot.h"
#include "platform/core/backgroundthread.h"
#include "shellapi/myedit.h"

namespace {

// A long piece goes out in chunks, so that an outdated write stops soon.
constexpr size_t kChunk = 1 << 20;
// While the keys come (a change less than kTyping ago), the write waits kGiveWay before each
// chunk: it takes no caches and memory from the typing and painting, and still ends.
constexpr std::chrono::milliseconds kTyping{20}, kGiveWay{15};

long long Ticks() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

}  // namespace

TPageRecovery::TPageRecovery(const std::string& nativeFolder) : store_(nativeFolder) {
  timer_.setSingleShot(true);
  timer_.setInterval(kDelayMs);
  connect(&timer_, &QTimer::timeout, this, [this] { KeepNow(); });
  if (store_.Ok()) worker_ = std::thread([this] { Work(); });
}

TPageRecovery::~TPageRecovery() {
  for (auto& [page, watched] : pages_) page->OnLinesChange = nullptr;
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void TPageRecovery::Watch(TMyEdit& page) {
  pages_[&page] = TWatched{nextSerial_++};
  page.OnLinesChange = [this, &page](TCustomCodeEdit*) { Changed(page); };
  connect(&page, &QObject::destroyed, this, [this, at = &page] { pages_.erase(at); });
}

void TPageRecovery::Changed(TMyEdit& page) {
  lastChange_ = Ticks();
  auto it = pages_.find(&page);
  if (it == pages_.end()) return;
  it->second.Changed = true;
  if (timer_.interval() <= 0) return;
  if (!timer_.isActive())
    waiting_.start();
  else if (waiting_.elapsed() >= kLongestWaitMs)
    return;  // the timer runs out however fast the keys come
  timer_.start();
}

void TPageRecovery::Drop(TMyEdit& page) {
  auto it = pages_.find(&page);
  if (it == pages_.end()) return;
  it->second.Changed = false;
  Ask({it->second.Serial, {}, nullptr});
}

void TPageRecovery::SetDelay(int ms) {
  timer_.setInterval(ms);
  if (ms <= 0) timer_.stop();
}

void TPageRecovery::KeepNow() {
  timer_.stop();
  if (!worker_.joinable()) return;
  for (auto& [page, watched] : pages_) {
    if (!watched.Changed) continue;
    watched.Changed = false;
    if (!page->Modified()) {
      Ask({watched.Serial, {}, nullptr});
      continue;
    }
    auto text = std::make_shared<const TTextSnapshot>(page->Lines().Snapshot());
    Ask({watched.Serial, {page->FileName(), QDateTime::currentSecsSinceEpoch()}, std::move(text)});
  }
}

void TPageRecovery::Ask(TTask task) {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    // A newer text or a removal makes what waits for the page, or is being written, outdated.
    std::erase_if(tasks_, [&](const TTask& waiting) { return waiting.Page == task.Page; });
    if (busyPage_ == task.Page) abandon_ = true;
    tasks_.push_back(std::move(task));
  }
  wake_.notify_all();
}

bool TPageRecovery::Fill(const TTextSnapshot& text, const recovery::TPutPiece& put) const {
  return text.ForEachPiece([&](std::string_view piece) {
    for (size_t at = 0; at < piece.size(); at += kChunk) {
      {
        std::lock_guard lock(mutex_);
        if (abandon_) return false;
      }
      GiveWayToTyping();
      if (!put(piece.substr(at, kChunk))) return false;
    }
    return true;
  });
}

void TPageRecovery::GiveWayToTyping() const {
  const std::chrono::steady_clock::duration sinceChange(Ticks() - lastChange_);
  if (sinceChange < kTyping) std::this_thread::sleep_for(kGiveWay);
}

void TPageRecovery::Work() {
  // A write of a large page takes a processor for a while: the keys and paints go first.
  core::RunThisThreadInBackground();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
    if (tasks_.empty()) return;  // stopped, with everything asked done
    TTask task = std::move(tasks_.front());
    tasks_.pop_front();
    busyPage_ = task.Page;
    abandon_ = false;
    lock.unlock();
    if (task.Text) {
      store_.Write(task.Page, task.About, task.Text->Size(), [&](const recovery::TPutPiece& put) {
        const bool filled = Fill(*task.Text, put);
        // The lines it holds may change in place again while the file goes to disk.
        task.Text.reset();
        return filled;
      });
    } else {
      store_.Remove(task.Page);
    }
    task.Text.reset();  // the blocks it shared may go here
    lock.lock();
    busyPage_ = 0;
    done_.notify_all();
  }
}

bool TPageRecovery::WaitKept(int ms) {
  if (timer_.isActive()) KeepNow();
  return Drain(ms);
}

bool TPageRecovery::Drain(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  std::unique_lock lock(mutex_);
  return done_.wait_until(lock, deadline, [this] { return tasks_.empty() && busyPage_ == 0; });
}

std::string TPageRecovery::FileOf(const TMyEdit& page) const {
  const auto it = pages_.find(const_cast<TMyEdit*>(&page));
  return it == pages_.end() ? std::string()
                            : store_.Folder() + "/" + store_.NameOf(it->second.Serial);
}

bool TPageRecovery::Adopt(const std::string& leftName, TMyEdit& page) {
  const auto it = pages_.find(&page);
  if (it == pages_.end()) return false;
  // A write or removal waiting for the page would go over the adopted file.
  Drain(60000);
  return store_.Adopt(leftName, it->second.Serial);
}
