// WarnOnce: an error line about saved data that is read again and again (a tampered mute switch is read
// on every sound played) is written once per preference file and run, not on every read.
#pragma once

#include <string>

namespace save {

/// Writes `line` at error level unless it was already written for the current preference file.
void WarnOnce(const std::string& line);

}  // namespace save
