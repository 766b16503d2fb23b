#pragma once
// A date or time picker: the system control, with a display format such as
// "HH:mm:ss" and, for times, up-down arrows instead of the calendar.
#include <string>

#include "DateTimeUtil.h"
#include "NativeControl.h"

class TPODateTimePicker : public TNativeControl {
 public:
  enum TKind { dtkDate, dtkTime };

  explicit TPODateTimePicker(TKind kind = dtkDate);

  // Whole days and the fraction of the day, local time.
  TDateTime DateTime() const;
  void SetDateTime(TDateTime value);
  // The system's format letters ("HH:mm:ss", "dd/MM/yyyy"); empty: the locale's own.
  void SetFormat(const std::string& format);

  TNotifyEvent OnChange;

 protected:
  DWORD ExtraStyles() const override;
  void CreateWnd() override;
  LRESULT ReflectedMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 private:
  TKind FKind;
  std::string FFormat;
  TDateTime FPending = 0;
};
