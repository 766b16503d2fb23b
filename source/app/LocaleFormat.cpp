/*
 * Fills a TLocaleDateFormat from a locale's stored pictures and names and passes it to the shared
 * formatting and parsing routines. TimeToStr and DateToStr instead pass a SYSTEMTIME from
 * ToSystemTime to the platform's own formatters. The locale is read again on every conversion.
 */
#include "LocaleFormat.h"

#include "StringConv.h"

namespace {

std::string LocaleText(LCID locale, LCTYPE type) {
  wchar_t buf[128];
  const int n = GetLocaleInfoW(locale, type, buf, 128);
  // The count n includes the terminating null, so 0 (failure) or 1 gives an empty string and the
  // text is n - 1 characters long.
  return n > 1 ? Narrow(std::wstring_view(buf, static_cast<size_t>(n - 1))) : std::string();
}

int CurrentYear() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now.wYear;
}
}  // namespace

TLocaleDateFormat GetLocaleDateFormat(LCID locale) {
  TLocaleDateFormat f;
  // ShortDate and LongTime keep their defaults when the locale gives nothing.
  if (std::string s = LocaleText(locale, LOCALE_SSHORTDATE); !s.empty()) f.ShortDate = s;
  if (std::string s = LocaleText(locale, LOCALE_STIMEFORMAT); !s.empty()) f.LongTime = s;
  f.TimeAM = LocaleText(locale, LOCALE_S1159);
  f.TimePM = LocaleText(locale, LOCALE_S2359);
  for (int i = 0; i < 12; ++i) {
    f.LongMonthNames[i] = LocaleText(locale, LOCALE_SMONTHNAME1 + i);
    f.ShortMonthNames[i] = LocaleText(locale, LOCALE_SABBREVMONTHNAME1 + i);
  }
  // The locale lists Monday first; the format keeps Sunday first.
  for (int i = 0; i < 7; ++i) {
    // Monday (i 0) goes to index 1 and Sunday (i 6) to index 0.
    f.LongDayNames[(i + 1) % 7] = LocaleText(locale, LOCALE_SDAYNAME1 + i);
    f.ShortDayNames[(i + 1) % 7] = LocaleText(locale, LOCALE_SABBREVDAYNAME1 + i);
  }
  return f;
}

std::string DateTimeToStr(TDateTime value, LCID locale) {
  return FormatLocaleDateTime(value, GetLocaleDateFormat(locale));
}

TDateTime StrToDateTimeDef(const std::string& text, TDateTime defaultValue, LCID locale) {
  TDateTime value = 0;
  return ParseLocaleDateTime(text, GetLocaleDateFormat(locale), CurrentYear(), value) ? value
                                                                                     : defaultValue;
}

std::string TimeToStr(TDateTime value, DWORD flags, LCID locale) {
  const SYSTEMTIME st = ToSystemTime(value);
  wchar_t buf[128];
  // A zero return means failure, which gives an empty string.
  if (!GetTimeFormatW(locale, flags, &st, nullptr, buf, 128)) return {};
  return Narrow(buf);
}

std::string DateToStr(TDateTime value, LCID locale) {
  const SYSTEMTIME st = ToSystemTime(value);
  wchar_t buf[128];
  if (!GetDateFormatW(locale, DATE_SHORTDATE, &st, nullptr, buf, 128)) return {};
  return Narrow(buf);
}

SYSTEMTIME ToSystemTime(TDateTime value) {
  int y, mo, d, h, mi, sec, ms;
  DecodeDateTime(value, y, mo, d, h, mi, sec, ms);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wSecond = static_cast<WORD>(sec);
  st.wMilliseconds = static_cast<WORD>(ms);
  // DayOfWeek counts Sunday as 1, while SYSTEMTIME counts Sunday as 0.
  st.wDayOfWeek = static_cast<WORD>(DayOfWeek(value) - 1);
  return st;
}
