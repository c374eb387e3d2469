#pragma once
// Waits for the X server's events in order: a message sent now to a window of ours comes back
// after every event the server made before it.
namespace barstest {

// Runs the event loop until Qt has taken every event the server made before the call, then
// until what those events posted is delivered.
void TakeServerEvents();

}  // namespace barstest
