/*
 * Builds the results export in two stages. buildExportLines lays out three header lines and a
 * caption line, then one line per row, as UTF-8 strings. exportFileBytes then converts each line
 * to Windows-1252 and ends it with CR LF. The table overload only copies rows 1 to rowCount into a
 * vector and hands them to the row overload, so both give identical lines for the same rows.
 */
#include "ExportFile.h"

#include "ExportDates.h"
#include "SubjectColumn.h"
#include "SubjectsTable.h"
#include "Windows1252.h"

namespace korvel {
namespace {

constexpr std::string_view kSeparator = ";";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeaderCaptions = ";Fecha;Hora;Periodo Inicial;Velocidad Inicial (Km/h);";

// ";a;b;c;": every field followed by the separator, and one more in front.
template <typename Fields>
std::string fieldLine(const Fields& fields)
{
    // Starting with the separator gives the leading ";". An empty list therefore yields just ";",
    // and {"a", "b"} yields ";a;b;".
    std::string line(kSeparator);
    for (const auto& field : fields) {
        line.append(field);
        line.append(kSeparator);
    }
    return line;
}

std::string columnCaptionLine()
{
    // The VO2max column has no caption in the file, in any edition.
    std::vector<std::string_view> captions;
    // Columns are taken by their enum value from 0 up to kColumnsWithoutVo2Max, so only columns
    // numbered below it get a caption.
    for (int c = 0; c < kColumnsWithoutVo2Max; ++c) {
        captions.push_back(columnCaption(static_cast<SubjectColumn>(c)));
    }
    return fieldLine(captions);
}

}  // namespace

std::vector<std::string> buildExportLines(const SubjectsTable& table, std::string_view editionTitle,
                                          LocalTime exportedAt, int initialPeriod,
                                          std::string_view initialSpeedText)
{
    std::vector<SubjectRow> rows;
    // The table counts rows from 1, so row 1 lands at index 0 of the vector.
    for (int r = 1; r <= table.rowCount(); ++r) {
        rows.push_back(table.row(r));
    }
    return buildExportLines(rows, editionTitle, exportedAt, initialPeriod, initialSpeedText);
}

std::vector<std::string> buildExportLines(const std::vector<SubjectRow>& rows, std::string_view editionTitle,
                                          LocalTime exportedAt, int initialPeriod,
                                          std::string_view initialSpeedText)
{
    std::vector<std::string> lines;
    lines.emplace_back(editionTitle);
    lines.emplace_back(kHeaderCaptions);
    const std::vector<std::string> header{exportDateText(exportedAt), exportTimeText(exportedAt),
                                          std::to_string(initialPeriod), std::string(initialSpeedText)};
    lines.push_back(fieldLine(header));
    lines.push_back(columnCaptionLine());
    for (const SubjectRow& row : rows) {
        // Cells are written as they stand; cellInput keeps ";" out of the typed columns.
        lines.push_back(fieldLine(row.cells));
    }
    return lines;
}

std::string exportFileBytes(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        // Each line is converted on its own, and the CR LF is appended after the conversion, never
        // passed through it.
        bytes.append(toWindows1252(line));
        bytes.append(kLineEnd);
    }
    return bytes;
}

}  // namespace korvel
