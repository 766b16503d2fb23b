#pragma once
// GDI+ must be started before any picture is decoded or drawn and shut down
// after the last GDI+ object is gone: one session object, owned by whoever
// owns the windows (the program's entry, a test fixture).
#include <windows.h>

class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  bool Started() const { return token_ != 0; }

 private:
  ULONG_PTR token_ = 0;
};
