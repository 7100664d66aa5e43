// One include for C++20 coroutines, whichever standard library provides them
// (libstdc++, or libc++ 13 where they still live under <experimental/coroutine>).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace Platform::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Platform::co
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
// clang 14 warns at every coroutine that its experimental traits will go in LLVM 15; libc++
// 13 has nothing else to offer. Left on (no pop) for the rest of the including file, where
// the coroutines are.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace Platform::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Platform::co
#else
#error "No coroutine support in this standard library"
#endif
