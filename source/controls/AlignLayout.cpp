/*
 * Computes one rectangle per child by cutting strips off a shrinking remainder of the client area,
 * group by group: top, bottom, left, right, then client children, which each get the whole
 * remainder. alNone children then get their own size at the origin, and no result is left with a
 * negative width or height.
 */
#include "AlignLayout.h"

#include <algorithm>

std::vector<TLayoutRect> AlignControls(const TLayoutRect& client, const std::vector<TAlignItem>& items) {
  std::vector<TLayoutRect> out(items.size());
  TLayoutRect rest = client;
  auto place = [&](TAlign which) {
    for (size_t i = 0; i < items.size(); ++i) {
      const TAlignItem& it = items[i];
      if (it.Align != which) continue;
      TLayoutRect& r = out[i];
      switch (which) {
        case alTop: {
          // Clamped to the free height, so a child asking for 200 with 60 left gets 60. The max
          // keeps clamp's upper bound from going below zero.
          const int h = std::clamp(it.Height, 0, std::max(rest.Bottom - rest.Top, 0));
          r = {rest.Left, rest.Top, rest.Right, rest.Top + h};
          rest.Top += h;
          break;
        }
        case alBottom: {
          const int h = std::clamp(it.Height, 0, std::max(rest.Bottom - rest.Top, 0));
          r = {rest.Left, rest.Bottom - h, rest.Right, rest.Bottom};
          rest.Bottom -= h;
          break;
        }
        case alLeft: {
          const int w = std::clamp(it.Width, 0, std::max(rest.Right - rest.Left, 0));
          r = {rest.Left, rest.Top, rest.Left + w, rest.Bottom};
          rest.Left += w;
          break;
        }
        case alRight: {
          const int w = std::clamp(it.Width, 0, std::max(rest.Right - rest.Left, 0));
          r = {rest.Right - w, rest.Top, rest.Right, rest.Bottom};
          rest.Right -= w;
          break;
        }
        default:
          // Reached only for alClient: every client child gets the same remainder.
          r = rest;
          break;
      }
    }
  };
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) place(a);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].Align == alNone) out[i] = {0, 0, items[i].Width, items[i].Height};
  // A rectangle never turns inside out when the client area is too small.
  for (TLayoutRect& r : out) {
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
  }
  return out;
}
