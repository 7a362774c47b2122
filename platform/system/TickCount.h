// The millisecond tick count: milliseconds of the monotonic clock (time since the system
// started), as an unsigned 32-bit number that wraps to 0 after about 49.7 days. Differences
// of two readings, taken modulo 2^32, give the true duration across a wrap.
#pragma once

#include <cstdint>

uint32_t GetTickCount();
