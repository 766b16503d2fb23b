#pragma once
// The Windows edition name from a version record. Pure, so every branch of
// the table can be tested without the system that would produce it.
#include <cstdint>
#include <string>

struct TEditionInputs {
  uint32_t PlatformId = 2;
  uint32_t Major = 0;
  uint32_t Minor = 0;
  std::string ServicePack;  // text up to its first null
  uint16_t SuiteMask = 0;
  uint8_t ProductType = 1;     // 1 workstation, 3 server
  uint32_t ProductInfo = 0;    // GetProductInfo code, used on 6.x only
  uint16_t Architecture = 0;   // 0 x86, 6 Itanium, 9 x64
  int ServerR2 = 0;            // GetSystemMetrics(SM_SERVERR2)
};

std::string EditionNameFrom(const TEditionInputs& in);

// Text of a GetProductInfo code; empty for codes outside the table.
std::string ProductInfoText(uint32_t code);
