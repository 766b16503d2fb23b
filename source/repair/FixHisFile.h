#pragma once
// "FixHis.XML" in the application folder: reading, appending and clearing.
// The file is always replaced whole (written beside it, then renamed over
// it), so a crash or a full disk while writing leaves the old history as it
// was. A damaged history reads as the records that can be read; before it is
// replaced, a copy of it is kept as "FixHis.XML.damaged".
#include <string>
#include <vector>

#include "SystemTypes.h"

// Application folder + "FixHis.XML".
std::string FixHisFileName();

// The records of the history, in file order; none when there is no file or it
// cannot be read.
std::vector<TFixHisRec> ReadFixHis();

// Adds the records after those already there. False when the file could not
// be written (the old one is then untouched).
bool AppendFixHis(const std::vector<TFixHisRec>& records);

// Empties the history. False, writing nothing, when there is no history
// file, or when it could not be written.
bool ClearFixHis();
