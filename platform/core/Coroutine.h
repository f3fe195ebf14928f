#pragma once
// The coroutine library under one name: C++20's <coroutine> where the standard library
// has it, <experimental/coroutine> where it only has the older spelling (some clang
// libc++ releases, the wasm toolchain's among them). The compiler finds its traits in
// either namespace; our code says platform::coro and never which one it got.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#endif
