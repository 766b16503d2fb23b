/*
 * Forwards to EscapeXml, so HTML and XML text share one escaping.
 */
#include "MarkupText.h"

#include "XmlEscape.h"

namespace korvane {

std::string EscapeMarkup(std::string_view text) { return EscapeXml(text); }

}  // namespace korvane
