#pragma once
// The fix history document ("FixHis.XML") as text: root "FixHis", one "His"
// element per repaired file with the attributes FixDate, FileName, FilePath,
// FileSize, FileVer and CreationTime, written indented as UTF-8. Reading is
// forgiving: a damaged document gives the records that can be read. Writing
// the file is the caller's (FixHisFile.h). Portable.
#include <string>
#include <string_view>
#include <vector>

#include "SystemTypes.h"

// "2013-07-04T21:05:00.000Z", or "2013-07-04" when the time of day is exactly
// 0. The "Z" is a fixed letter: the value is local time.
std::string FixHisDateText(TDateTime value);

// Turns attribute text that is not UTF-8 into UTF-8 (older files stored
// their texts in the ANSI code page). Null: such text is kept as it is.
using TLegacyTextDecoder = std::string (*)(std::string_view);

struct TFixHisRead {
  std::vector<TFixHisRec> Records;  // in file order
  bool Damaged = false;             // the document did not read whole
};

// Every child element of the root, whatever its name, makes a record:
// FixDate and CreationTime missing or unreadable give `today`, FileSize -1,
// texts empty. Of a document cut short, the element the cut fell into is
// left out.
TFixHisRead ParseFixHis(std::string_view bytes, TDateTime today, TLegacyTextDecoder decode);

// The document after appending the records. A document that reads whole
// keeps everything it holds and gets the new elements under its root; a
// damaged or empty one is written anew from the records that could be read,
// followed by the new ones.
std::string AppendFixHisXml(std::string_view existing, const std::vector<TFixHisRec>& records, TDateTime today,
                            TLegacyTextDecoder decode);

// The document after clearing: the root of a whole document without its
// children, or a new empty "FixHis" document.
std::string ClearedFixHisXml(std::string_view existing);
