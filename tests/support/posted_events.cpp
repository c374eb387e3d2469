/*
 * Queues a call behind the events already posted and runs the loop until that call has set a flag.
 */
#include "tests/support/posted_events.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "tests/support/test_env.h"

namespace testenv {

void DeliverPosted() {
  // Shared with the queued call, which may still run after a wait that gave up.
  const auto delivered = std::make_shared<bool>(false);
  QMetaObject::invokeMethod(
      qApp, [delivered] { *delivered = true; }, Qt::QueuedConnection);
  EXPECT_TRUE(WaitFor([&delivered] { return *delivered; }));
}

}  // namespace testenv
