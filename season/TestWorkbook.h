#pragma once

#include "TestReport.h"

#include <optional>
#include <string>

namespace korvel {

// A test's report as an .xlsx workbook, with typed cells: names and codes as text, the time
// as a duration, periods, distances, speeds and VO2max as numbers, the date and time as a
// date and a time, a header on every column and the test's details on top.
//
// Returns the file's bytes, or none with the reason (English) when the library failed. The
// library writes a file of its own: it is made in a private temporary folder and removed, so
// that the bytes reach their place through the export's writer like every other file.
std::optional<std::string> testWorkbookBytes(const TestReport& report, std::string& problem);

}  // namespace korvel
