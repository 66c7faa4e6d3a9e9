#pragma once

#include "ResultsDialogs.h"

#include <string>
#include <string_view>

namespace korvel {

// What the save dialog of an export is opened with, proposing this file in the export folder.
SaveRequest exportSaveRequest(std::string_view baseDirectory, std::string proposedPath);

inline constexpr char kExportFailureTitle[] = "Información";

// The warning of an export that could not be written, with the file and the system's reason.
std::string exportFailureText(std::string_view editionTitle, std::string_view path, std::string_view reason);

}  // namespace korvel
