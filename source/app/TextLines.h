#pragma once
// Plain-text files of lines as the program stores them: the system's ANSI
// code page without byte-order mark, every line ended by CR LF. When read, a
// byte-order mark (UTF-8, UTF-16 LE or BE) selects the encoding instead.
#include <string>
#include <string_view>
#include <vector>

// Lines (UTF-8) of a file's bytes. Lines end at CR LF, CR or LF; a final
// line break adds no empty line.
std::vector<std::string> DecodeTextLines(std::string_view bytes);

// File bytes for the lines. ANSI without mark, unless a line holds a
// character the ANSI code page lacks: then UTF-8 with its mark, so that no
// path is lost to a '?'.
std::string EncodeTextLines(const std::vector<std::string>& lines);
