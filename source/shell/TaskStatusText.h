#pragma once
// The user-facing text of a work item's status code.
#include <cstdint>
#include <string>

// Empty for a code outside the table.
std::string TaskStatusText(std::int32_t statusCode);
