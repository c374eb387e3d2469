#pragma once
// The cursor shown while the FTP worker connects and sends: an arrow with a small up-arrow.
#include <QCursor>

const QCursor& FtpCursor();

// Sets a cursor over the whole application for its lifetime.
class TOverrideCursor {
 public:
  explicit TOverrideCursor(const QCursor& cursor);
  ~TOverrideCursor();
  TOverrideCursor(const TOverrideCursor&) = delete;
  TOverrideCursor& operator=(const TOverrideCursor&) = delete;
};
