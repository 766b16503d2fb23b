/*
 * Routes every prompt through a handler that can be swapped at run time, and falls back to
 * MessageBoxW when none is set. A mutex guards the handler while it is read or replaced.
 */
#include "Prompt.h"

#include <mutex>

#include "StringConv.h"

namespace {
std::mutex g_lock;
PromptHandler g_handler;
}  // namespace

int ShowPrompt(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
  PromptHandler handler;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    // The handler is copied under the lock and called outside it. A handler that shows a prompt or
    // swaps the handler itself then cannot deadlock, and a swap during a call leaves that call
    // unaffected.
    handler = g_handler;
  }
  if (handler) return handler(PromptRequest{owner, text, caption, flags});
  return MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), flags);
}

PromptHandler SetPromptHandler(PromptHandler handler) {
  std::lock_guard<std::mutex> guard(g_lock);
  PromptHandler old = std::move(g_handler);
  g_handler = std::move(handler);
  return old;
}
