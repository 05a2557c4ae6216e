// Making one allocation of the test's own process fail, to see what a command does when memory
// runs out at any point. Linking this replaces the global operator new and delete of the test
// program (plain malloc and free while no failure is asked for).
#pragma once

namespace kelvora::testing {

// The allocation `n` allocations from now (0: the next one) throws std::bad_alloc; the ones
// after it succeed again, as after a large request that the system could not meet.
void FailAllocationAfter(long n);
// No further failure.
void StopFailingAllocations();
// Whether the failure asked for last has happened.
bool AllocationFailed();

// Calls `run` once for every allocation it makes, with that allocation failing: `prepare` before
// each run (allocating freely), `check` after it. Stops at the first run that met no failure (it
// then ran to its end) and returns how many runs failed.
template <typename Prepare, typename Run, typename Check>
int ForEveryFailingAllocation(Prepare&& prepare, Run&& run, Check&& check) {
  int failures = 0;
  for (long n = 0;; ++n) {
    prepare();
    FailAllocationAfter(n);
    run();
    StopFailingAllocations();
    if (!AllocationFailed()) return failures;
    ++failures;
    check();
  }
}

}  // namespace kelvora::testing
