#pragma once
// Joins the calling thread to a single-threaded COM apartment for the life
// of the object, and leaves it only when the join was its own.
#include <objbase.h>

class TComApartment {
 public:
  TComApartment();
  ~TComApartment();
  TComApartment(const TComApartment&) = delete;
  TComApartment& operator=(const TComApartment&) = delete;

  // COM can be used on this thread (joined here, or already in another
  // apartment model).
  bool Usable() const { return usable_; }

 private:
  bool usable_ = false;
  bool owned_ = false;
};
