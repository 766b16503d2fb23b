/*
 * Maps a status-callback code to fixed text by a linear search of a static table. Any code not in
 * the table gives "Unknown status". The table is built once, on the first call.
 */
#include "InternetStatusText.h"

#include <utility>

std::string InternetStatusText(uint32_t code) {
  static const std::pair<uint32_t, const char*> kTexts[] = {
      {10, "Resolving name"},        {11, "Name resolved"},      {20, "Connecting to server"},
      {21, "Connected"},             {30, "Sending Request"},    {31, "Request sent"},
      {40, "Receiving response"},    {41, "Response received"},  {42, "CTL Response received"},
      {43, "Prefetch"},              {50, "Closing connection"}, {51, "Connection closed"},
      {60, "Handle created"},        {70, "Handle closing"},     {100, "Request complete"},
      {110, "Redirect"},             {120, "Intermediate response"}, {200, "State change"},
  };
  for (const auto& [known, text] : kTexts)
    if (known == code) return text;
  return "Unknown status";
}
