#pragma once
// Names of scheduled work items. The service lists an item by its file name
// ("Name.job") but opens and deletes it by its bare name, and compares names
// without regard to case.
#include <string>
#include <string_view>

// The bare name of a listed item: one trailing ".job" removed.
std::string WorkItemName(std::string_view listedName);

// True when both names denote the same work item, whether or not either
// carries the ".job" of the listing.
bool SameWorkItemName(std::string_view a, std::string_view b);

// A name the service can store as a file: not empty, no control characters
// and none of \ / : * ? " < > |.
bool IsValidWorkItemName(std::string_view name);
