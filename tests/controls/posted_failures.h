#pragma once
// Failures handed to the GUI thread's dispatch (RaiseOnGuiThread) caught by the test: posted
// calls are delivered here, never by an event loop that a raised failure would leave.
#include <string>

namespace postedfailures {

// Delivers the calls posted to the application object; what one of them raised, "" for none.
std::string DeliverPosted();
// DeliverPosted until something is raised or `ms` milliseconds have passed.
std::string RaisedWithin(int ms);
// Delivers every posted call, dropping what they raise.
void DropPosted();

}  // namespace postedfailures
