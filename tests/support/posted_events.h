#pragma once
// Checks that something does not happen: the events posted before a point have had their turn.
namespace testenv {

// Runs the event loop until an event posted now is delivered: what the events posted before it
// started has had its turn.
void DeliverPosted();

}  // namespace testenv
