/*
 * Wraps the system date and time picker; the kind chooses time or short-date styles at creation.
 * The value and format are kept in FPending and FFormat, so set before a handle exists they are
 * applied in CreateWnd. DateTime reads the control's SYSTEMTIME back, and DTN_DATETIMECHANGE fires
 * OnChange.
 */
#include "PODateTimePicker.h"

#include <commctrl.h>

#include "LocaleFormat.h"
#include "StringConv.h"

TPODateTimePicker::TPODateTimePicker(TKind kind) : TNativeControl(DATETIMEPICK_CLASSW, 0), FKind(kind) {
  SetSize(120, 23);
}

DWORD TPODateTimePicker::ExtraStyles() const {
  return FKind == dtkTime ? DTS_TIMEFORMAT | DTS_UPDOWN : DTS_SHORTDATEFORMAT;
}

void TPODateTimePicker::CreateWnd() {
  if (!FFormat.empty()) SetFormat(FFormat);
  // A pending value of 0 is not sent, so the control keeps its own starting value.
  if (FPending != 0) SetDateTime(FPending);
}

TDateTime TPODateTimePicker::DateTime() const {
  if (!Handle()) return FPending;
  SYSTEMTIME st{};
  // A picker with no valid value, or a time that cannot be encoded, reads as 0.
  if (SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID) return 0;
  TDateTime value = 0;
  return TryEncodeDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, value)
             ? value
             : 0;
}

void TPODateTimePicker::SetDateTime(TDateTime value) {
  // The value is kept even with a handle, so a new window gets it again in CreateWnd.
  FPending = value;
  if (!Handle()) return;
  SYSTEMTIME st = ToSystemTime(value);
  SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

void TPODateTimePicker::SetFormat(const std::string& format) {
  FFormat = format;
  if (!Handle()) return;
  const std::wstring wide = Widen(format);
  // An empty format sends null, which returns the control to the format of its style.
  SendMessageW(Handle(), DTM_SETFORMATW, 0, format.empty() ? 0 : reinterpret_cast<LPARAM>(wide.c_str()));
}

LRESULT TPODateTimePicker::ReflectedMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == DTN_DATETIMECHANGE) {
    handled = true;
    if (OnChange) OnChange(*this);
    return 0;
  }
  return TNativeControl::ReflectedMessage(msg, wp, lp, handled);
}
