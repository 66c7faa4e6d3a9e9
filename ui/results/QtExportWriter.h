#pragma once

#include "ExportWriter.h"

namespace korvel {

// Writes the export through QSaveFile: the bytes go to a temporary file beside the target,
// are flushed and made durable, and only then replace the target. A failure at any step
// leaves an earlier file as it was and no partial file behind.
//
// Where no temporary file can be made beside the target (a read-only folder) but the target
// itself is an existing writable file, the file is rewritten in place, since the operator
// asked to replace it. Space for the new contents is reserved before the old ones are
// touched, so a full disk is still found first; other failures midway can leave that one
// file partly written, and are reported.
class QtExportWriter final : public ExportWriter {
public:
    ExportWriteResult write(const std::string& path, std::string_view bytes) override;
};

}  // namespace korvel
