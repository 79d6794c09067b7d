#include "platform/physics/internal/QuietTimer.h"

#include <box2d/b2_timer.h>

// Box2D calls its timer through the dynamic linker, so these definitions in the program are the
// ones it reaches. The timer measures nothing; the steps themselves are untouched.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

bool QuietBox2DTimer() { return true; }
