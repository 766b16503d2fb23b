#pragma once
// The text shown for a WinInet status-callback code.
#include <cstdint>
#include <string>

std::string InternetStatusText(uint32_t code);
