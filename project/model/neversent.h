#pragma once
// Whether a file of the project has been sent since it was made.
#include "project/model/projectmodel.h"

// A new file's upload time lies just before its creation (0 is no time at all): it was never
// sent.
inline bool NeverSent(const TUnit& unit) { return unit.DateUploaded <= unit.DateCreated; }
