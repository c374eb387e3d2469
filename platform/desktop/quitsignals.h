#pragma once
// The signals a logout or a plain `kill` sends (SIGTERM, SIGHUP) end the event loop instead of
// the process, so that what runs when the application quits still runs.
void QuitOnTerminationSignals();
