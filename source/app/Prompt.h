#pragma once
// Every question or message box the program shows goes through ShowPrompt,
// so tests (and headless runs) can answer it instead of a person.
#include <windows.h>

#include <functional>
#include <string>

struct PromptRequest {
  HWND owner = nullptr;
  std::string text;     // UTF-8
  std::string caption;  // UTF-8
  UINT flags = MB_OK;   // MessageBoxW style flags
};

using PromptHandler = std::function<int(const PromptRequest&)>;

// Shows the prompt (MessageBoxW unless a handler is installed) and returns the
// button pressed (IDOK, IDYES, ...).
int ShowPrompt(HWND owner, const std::string& text, const std::string& caption, UINT flags);

// Installs a replacement; an empty handler restores the message box. Returns
// the previous handler.
PromptHandler SetPromptHandler(PromptHandler handler);
