/*
 * Routes every global operator new of the test program through one countdown. While it is
 * negative, each request goes straight to malloc. Otherwise each allocation takes one off it, and
 * the one that finds it at zero records the failure and throws std::bad_alloc. The nothrow forms
 * turn that throw into a null return, and every delete form hands the pointer to free.
 */
#include "support/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace kelvora::testing {
namespace {

// With n = 2 given to FailAllocationAfter, two allocations pass and the third throws. The count
// then stands at -1, so all later allocations succeed again.
std::atomic<long> g_countdown{-1};  // allocations until the failing one; -1: none
std::atomic<bool> g_failed{false};

void* Allocate(std::size_t n) {
  if (g_countdown.load(std::memory_order_relaxed) >= 0 &&
      g_countdown.fetch_sub(1, std::memory_order_relaxed) == 0) {
    g_failed.store(true, std::memory_order_relaxed);
    throw std::bad_alloc();
  }
  // A request of zero bytes still asks malloc for one byte, so a non-null pointer comes back.
  void* p = std::malloc(n != 0 ? n : 1);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void FailAllocationAfter(long n) {
  g_failed.store(false);
  g_countdown.store(n);
}

void StopFailingAllocations() { g_countdown.store(-1); }

bool AllocationFailed() { return g_failed.load(); }

}  // namespace kelvora::testing

void* operator new(std::size_t n) { return kelvora::testing::Allocate(n); }
void* operator new[](std::size_t n) { return kelvora::testing::Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return kelvora::testing::Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return kelvora::testing::Allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
