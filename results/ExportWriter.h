#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace korvel {

// What became of a write.
struct ExportWriteResult {
    bool written = false;
    std::string failureReason;  // when not written: the system's reason in Spanish (UTF-8)

    static ExportWriteResult success() { return {.written = true, .failureReason = {}}; }
    static ExportWriteResult failure(std::string reason) { return {.written = false, .failureReason = std::move(reason)}; }
};

// Puts the export's bytes into a file, creating it or replacing its contents.
class ExportWriter {
public:
    virtual ~ExportWriter() = default;
    // Written only when the file holds exactly these bytes, durably. On failure a file that
    // was there before keeps its contents and no partial file is left, except where the file
    // can only be rewritten in place (see the writer).
    virtual ExportWriteResult write(const std::string& path, std::string_view bytes) = 0;
};

}  // namespace korvel
