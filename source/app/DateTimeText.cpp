/*
 * Converts TDateTime values to text and back. Tokenize splits a Windows-style picture into runs of
 * field letters and literal text. Render writes those tokens from a decoded Moment, and
 * PictureReader walks the text against the same tokens to fill a Moment, which MakeMoment turns
 * back into a value. The locale form is the short date followed by the long time only when the
 * time is not midnight, and parsing accepts it with or without the time. The home-scan form is a
 * fixed layout read character by character.
 */
#include "DateTimeText.h"

#include <cstdio>
#include <vector>

#include "TextUtils.h"

namespace {

// One piece of a date or time picture: a field letter repeated Count times,
// or literal text.
struct PictureToken {
  char Field = 0;  // 0 for literal text
  int Count = 0;
  std::string Text;
};

bool IsFieldLetter(char c) {
  switch (c) {
    case 'd': case 'M': case 'y': case 'g': case 'h': case 'H': case 'm': case 's': case 't':
      return true;
  }
  return false;
}

// Adjacent literal characters merge into one token, and an unclosed quote runs to the end of the
// picture. For example, "h 'o''clock'" gives an h run of 1, then the literal " o'clock".
std::vector<PictureToken> Tokenize(std::string_view picture) {
  std::vector<PictureToken> out;
  auto literal = [&out](std::string_view s) {
    if (out.empty() || out.back().Field) out.push_back(PictureToken{});
    out.back().Text.append(s);
  };
  for (size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    if (c == '\'') {
      // Quoted text; two quotes inside stand for one.
      ++i;
      while (i < picture.size()) {
        if (picture[i] == '\'') {
          if (i + 1 < picture.size() && picture[i + 1] == '\'') {
            literal("'");
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        literal(picture.substr(i, 1));
        ++i;
      }
    } else if (IsFieldLetter(c)) {
      size_t j = i;
      while (j < picture.size() && picture[j] == c) ++j;
      out.push_back(PictureToken{c, static_cast<int>(j - i), {}});
      i = j;
    } else {
      literal(picture.substr(i, 1));
      ++i;
    }
  }
  return out;
}

struct Moment {
  // Month and day start at 1, so a picture that names neither still makes a valid date.
  int Year = 0, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};

std::string Number(int value, int width) {
  char buf[16];
  // Pads to at least width digits but never truncates: Number(2024, 1) gives "2024".
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return buf;
}

// The first character (UTF-8 sequence) of s.
std::string FirstChar(const std::string& s) {
  if (s.empty()) return s;
  size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return s.substr(0, n);
}

std::string Render(const std::vector<PictureToken>& tokens, const Moment& m, int dayOfWeek,
                   const TLocaleDateFormat& f) {
  std::string out;
  for (const PictureToken& t : tokens) {
    const int n = t.Count;
    switch (t.Field) {
      case 0: out += t.Text; break;
      case 'd':
        // A count of 3 uses the short name and 4 or more the long name. An empty name falls back
        // to digits. dayOfWeek indexes the Sunday-first arrays, so it must be 1..7.
        if (n >= 3 && !(n == 3 ? f.ShortDayNames : f.LongDayNames)[dayOfWeek - 1].empty())
          out += (n == 3 ? f.ShortDayNames : f.LongDayNames)[dayOfWeek - 1];
        else
          out += Number(m.Day, n >= 2 ? 2 : 1);
        break;
      case 'M':
        if (n >= 3 && !(n == 3 ? f.ShortMonthNames : f.LongMonthNames)[m.Month - 1].empty())
          out += (n == 3 ? f.ShortMonthNames : f.LongMonthNames)[m.Month - 1];
        else
          out += Number(m.Month, n >= 2 ? 2 : 1);
        break;
      case 'y':
        // "yyy" and longer give four digits. "yy" turns 2024 into "24", and "y" turns 2005 into
        // "5".
        out += n >= 3 ? Number(m.Year, 4) : Number(m.Year % 100, n);
        break;
      case 'g': break;  // era names are not written; the Gregorian year says it all
      // Hour 0 is written as 12, and hour 13 as 1.
      case 'h': out += Number(m.Hour % 12 == 0 ? 12 : m.Hour % 12, n >= 2 ? 2 : 1); break;
      case 'H': out += Number(m.Hour, n >= 2 ? 2 : 1); break;
      case 'm': out += Number(m.Minute, n >= 2 ? 2 : 1); break;
      case 's': out += Number(m.Second, n >= 2 ? 2 : 1); break;
      case 't': {
        const std::string& mark = m.Hour < 12 ? f.TimeAM : f.TimePM;
        // A single t writes the first whole UTF-8 character of the mark, not its first byte.
        out += n == 1 ? FirstChar(mark) : mark;
        break;
      }
    }
  }
  // Trim removes the blank that an empty AM/PM mark leaves: "1:05:00 " becomes "1:05:00".
  return Trim(out);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Length of the blank (space, tab, no-break space) that text continues with at pos, or 0.
size_t BlankAt(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  if (IsBlank(text[pos])) return 1;
  for (std::string_view nbsp : {std::string_view("\xC2\xA0"), std::string_view("\xE2\x80\xAF")})
    if (text.substr(pos, nbsp.size()) == nbsp) return nbsp.size();
  return 0;
}

// Reads text against a picture, filling the fields it names.
class PictureReader {
 public:
  PictureReader(std::string_view text, const TLocaleDateFormat& f, int currentYear)
      : text_(text), f_(f), currentYear_(currentYear) {}

  void SkipBlanks() {
    while (size_t n = BlankAt(text_, pos_)) pos_ += n;
  }
  bool AtEnd() const { return pos_ >= text_.size(); }

  // Hours read under h are shifted by the designator: "1:05 PM" gives 13 and "12:00 AM" gives 0.
  // With no designator in the text, the hour stays as read.
  bool Read(const std::vector<PictureToken>& tokens, Moment& m) {
    int pm = -1;  // -1 no designator read, 0 AM, 1 PM
    bool twelveHour = false;
    for (const PictureToken& t : tokens) {
      bool ok = true;
      switch (t.Field) {
        case 0: ok = Literal(t.Text); break;
        // A weekday name is consumed but not stored or checked against the date.
        case 'd': ok = t.Count >= 3 ? Name(f_.ShortDayNames, f_.LongDayNames, nullptr)
                                    : Digits(2, m.Day);
          break;
        case 'M': ok = t.Count >= 3 ? Name(f_.ShortMonthNames, f_.LongMonthNames, &m.Month)
                                    : Digits(2, m.Month);
          break;
        case 'y': ok = Year(m.Year); break;
        case 'g': break;
        case 'h': twelveHour = true; ok = Digits(2, m.Hour); break;
        case 'H': ok = Digits(2, m.Hour); break;
        case 'm': ok = Digits(2, m.Minute); break;
        case 's': ok = Digits(2, m.Second); break;
        // A missing designator is not a failure; it just leaves pm at -1.
        case 't': pm = Designator(t.Count); break;
      }
      if (!ok) return false;
    }
    if (twelveHour && pm == 1 && m.Hour < 12) m.Hour += 12;
    if (twelveHour && pm == 0 && m.Hour == 12) m.Hour = 0;
    return true;
  }

 private:
  // A blank in the picture matches any number of blanks in the text, including none. Every other
  // character must match, ignoring ASCII case.
  bool Literal(const std::string& lit) {
    for (char c : lit) {
      if (IsBlank(c)) {
        SkipBlanks();
      } else {
        if (pos_ >= text_.size() || AsciiLower(text_[pos_]) != AsciiLower(c)) return false;
        ++pos_;
      }
    }
    return true;
  }

  // One to maxDigits decimal digits; returns how many were read through count.
  bool Digits(size_t maxDigits, int& value, size_t* count = nullptr) {
    size_t n = 0;
    int v = 0;
    while (n < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      v = v * 10 + (text_[pos_] - '0');
      ++pos_;
      ++n;
    }
    if (n == 0) return false;
    value = v;
    if (count) *count = n;
    return true;
  }

  // One- or two-digit years land in the hundred years from currentYear - 50. With 2024 the pivot
  // is 1974, so "80" gives 1980 and "73" gives 2073. Three digits, as in "123", are kept as year
  // 123.
  bool Year(int& year) {
    size_t n = 0;
    if (!Digits(4, year, &n)) return false;
    if (n <= 2) {
      const int pivot = currentYear_ - 50;
      year += pivot / 100 * 100;
      if (year < pivot) year += 100;
    }
    return true;
  }

  // The longest name of either list that the text continues with.
  template <size_t N>
  bool Name(const std::array<std::string, N>& shortNames, const std::array<std::string, N>& longNames,
            int* index) {
    // Both lists are searched for the longest match. For example, with "Jun" and "June", the text
    // "June 5" takes "June". The stored month index is 1-based.
    size_t best = 0;
    int bestIndex = -1;
    for (const auto* names : {&shortNames, &longNames})
      for (size_t i = 0; i < N; ++i) {
        const std::string& name = (*names)[i];
        if (!name.empty() && name.size() > best && StartsWithText(text_.substr(pos_), name)) {
          best = name.size();
          bestIndex = static_cast<int>(i);
        }
      }
    if (bestIndex < 0) return false;
    pos_ += best;
    if (index) *index = bestIndex + 1;
    return true;
  }

  // AM/PM mark, optional in the text.
  int Designator(int count) {
    const std::string am = count == 1 ? FirstChar(f_.TimeAM) : f_.TimeAM;
    const std::string pm = count == 1 ? FirstChar(f_.TimePM) : f_.TimePM;
    const std::string_view rest = text_.substr(pos_);
    // Try the longer first so that one mark being a prefix of the other reads right.
    const bool pmFirst = pm.size() >= am.size();
    for (int pass = 0; pass < 2; ++pass) {
      const bool tryPm = (pass == 0) == pmFirst;
      const std::string& mark = tryPm ? pm : am;
      if (!mark.empty() && StartsWithText(rest, mark)) {
        pos_ += mark.size();
        return tryPm ? 1 : 0;
      }
    }
    return -1;
  }

  std::string_view text_;
  const TLocaleDateFormat& f_;
  int currentYear_;
  size_t pos_ = 0;
};

bool MakeMoment(const Moment& m, TDateTime& value) {
  return TryEncodeDateTime(m.Year, m.Month, m.Day, m.Hour, m.Minute, m.Second, 0, value);
}

Moment Decode(TDateTime value) {
  Moment m;
  int ms = 0;
  DecodeDateTime(value, m.Year, m.Month, m.Day, m.Hour, m.Minute, m.Second, ms);
  return m;
}

}  // namespace

// At midnight only the date is written, which ParseLocaleDateTime also accepts.
std::string FormatLocaleDateTime(TDateTime value, const TLocaleDateFormat& format) {
  const Moment m = Decode(value);
  std::string out = Render(Tokenize(format.ShortDate), m, DayOfWeek(value), format);
  if (m.Hour != 0 || m.Minute != 0 || m.Second != 0)
    out += " " + Render(Tokenize(format.LongTime), m, DayOfWeek(value), format);
  return out;
}

// The year starts at currentYear, so a picture without a year still fills it. Blanks around the
// text are skipped, but anything left after the time makes the parse fail, as does empty text.
bool ParseLocaleDateTime(std::string_view text, const TLocaleDateFormat& format, int currentYear,
                         TDateTime& value) {
  Moment m;
  m.Year = currentYear;
  PictureReader reader(text, format, currentYear);
  reader.SkipBlanks();
  if (reader.AtEnd() || !reader.Read(Tokenize(format.ShortDate), m)) return false;
  reader.SkipBlanks();
  if (!reader.AtEnd()) {
    if (!reader.Read(Tokenize(format.LongTime), m)) return false;
    reader.SkipBlanks();
    if (!reader.AtEnd()) return false;
  }
  return MakeMoment(m, value);
}

std::string HomeScanDateToStr(TDateTime value) {
  const Moment m = Decode(value);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", m.Year, m.Month, m.Day, m.Hour,
                m.Minute, m.Second);
  return buf;
}

TDateTime StrToHomeScanDate(std::string_view text) {
  // Characters, not bytes: a UTF-8 sequence counts as one.
  std::vector<std::string_view> chars;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    const std::string_view c = text.substr(i, n);
    if (c != " " && c != "-" && c != ":") chars.push_back(c);
    i += n;
  }
  // first is 1-based. Positions past the end are not counted, and a field with no characters at
  // all is 0. For example, "2024-03-05 14:07:09" becomes "20240305140709", which gives 2024, 3, 5,
  // 14, 7 and 9.
  auto field = [&chars](size_t first, size_t count) {
    int value = 0;
    size_t used = 0;
    for (size_t i = first - 1; i < first - 1 + count && i < chars.size(); ++i, ++used) {
      const std::string_view c = chars[i];
      if (c.size() != 1 || c[0] < '0' || c[0] > '9') return 0;
      value = value * 10 + (c[0] - '0');
    }
    return used ? value : 0;
  };
  Moment m;
  m.Year = field(1, 4);
  m.Month = field(5, 2);
  m.Day = field(7, 2);
  m.Hour = field(9, 2);
  m.Minute = field(11, 2);
  m.Second = field(13, 2);
  TDateTime value = 0;
  // Whether the fields make a moment is left to MakeMoment. When they do not, the result is 0.
  return MakeMoment(m, value) ? value : 0;
}
