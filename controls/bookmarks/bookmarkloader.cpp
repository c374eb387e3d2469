/*
 * Runs each load as a pool task: the locations are read on the calling thread, the reader runs on
 * the pool, and a queued call brings the data back to the GUI thread.
 */
#include "controls/bookmarks/bookmarkloader.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include "controls/bookmarks/bookmarks.h"

namespace {

// The pool is never deleted; the post routine makes the application's shutdown wait for running
// tasks.
QThreadPool& Loaders() {
  static QThreadPool* pool = [] {
    auto* created = new QThreadPool;
    qAddPostRoutine([] { Loaders().waitForDone(); });
    return created;
  }();
  return *pool;
}

}  // namespace

void TMyThread::Start(TBookmarks& bookmarks, QAction* menuItem) {
  // Everything the worker needs is copied here; it touches no object of the GUI thread.
  const TBookmarkLocations where = ReadBookmarkLocations(bookmarks.Browsers);
  auto reader = bookmarks.Reader;
  // The guarded pointers are tested only inside the queued call, on the thread where the objects
  // live.
  QPointer<TBookmarks> target(&bookmarks);
  QPointer<QAction> item(menuItem);
  Loaders().start([where, reader, target, item] {
    QThread::currentThread()->setPriority(QThread::LowestPriority);
    TBookmarkData data = reader(where);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [target, item, data = std::move(data)] {
          if (target) target->Loaded(data);
          if (item) item->setEnabled(true);
        },
        Qt::QueuedConnection);
  });
}

void TMyThread::WaitForAll() {
  Loaders().waitForDone();
  // Finished tasks may have left their queued calls undelivered; this runs them now without
  // waiting for the event loop, so it belongs on the GUI thread.
  QCoreApplication::sendPostedEvents(QCoreApplication::instance());
}
