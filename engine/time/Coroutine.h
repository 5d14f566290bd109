#pragma once
// One spelling of the coroutine library for both compilers we build with:
// emscripten's libc++ 13 still keeps it under <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace googly::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace googly::co
#else
#include <experimental/coroutine>
namespace googly::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace googly::co
#endif
