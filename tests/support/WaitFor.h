#pragma once

// Waiting in tests on a real display, where windows, GL frames and the
// engine's camera arrive through the event loop: the events keep running
// while the test waits.

#include <functional>

// Runs the event loop until done answers true or the time is up; whether it did.
bool HmWaitFor(const std::function<bool()>& done, int milliseconds);
// Runs the event loop for that long.
void HmWait(int milliseconds);
