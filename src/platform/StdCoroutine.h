#pragma once
// The C++20 coroutine names (std::coroutine_handle and friends) for every
// standard library the game is built with: the web build's (emscripten 3.1,
// libc++ 14) still has them in std::experimental only.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
