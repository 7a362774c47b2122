// Threads kept for the parts of a job that run side by side, so that each step does not start
// and end threads of its own (which costs the OS a stack and its pages every time).
#pragma once

namespace workers {

// Runs run(context, part) for part from 0 to parts - 1 on the kept threads and the calling
// one, and returns when every part has run. Threads are added as calls ask for more, as far
// as the OS gives them. The caller runs whatever part no kept thread has taken, so a part may
// itself call Run, and a call never waits for a part that has not started. run must not throw.
void Run(unsigned parts, void (*run)(void* context, unsigned part), void* context);

}  // namespace workers
