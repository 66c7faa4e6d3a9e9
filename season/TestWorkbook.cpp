/*
 * Writes a test's report as a one-sheet xlsx workbook and hands back its bytes. testWorkbookBytes
 * makes a private temporary folder, has libxlsxwriter build and close the file there, reads it
 * back and removes the folder. writeSheet puts the title and the test's details at the top, the
 * captions in the tenth row and one line per player below them.
 */
#include "TestWorkbook.h"

#include "ResultStatistics.h"
#include "WallClock.h"

#include <xlsxwriter.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace korvel {
namespace {

lxw_datetime dateTimeOf(LocalTime at)
{
    using namespace std::chrono;
    // Splits the local time into its day and the time since midnight; seconds are written as 0, so
    // cells show only the minute.
    const local_days day = floor<days>(at);
    const year_month_day date(day);
    const hh_mm_ss<milliseconds> time(at - day);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = static_cast<int>(time.hours().count()),
            .min = static_cast<int>(time.minutes().count()),
            .sec = 0};
}

// Writes the sheet; the first error the library reported, or LXW_NO_ERROR.
lxw_error writeSheet(lxw_workbook* workbook, const TestReport& report)
{
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Prueba");
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "dd/mm/yyyy");
    format_set_align(date, LXW_ALIGN_LEFT);
    lxw_format* time = workbook_add_format(workbook);
    format_set_num_format(time, "hh:mm");
    format_set_align(time, LXW_ALIGN_LEFT);
    lxw_format* duration = workbook_add_format(workbook);
    format_set_num_format(duration, "[mm]:ss");
    lxw_format* oneDecimal = workbook_add_format(workbook);
    format_set_num_format(oneDecimal, "0.0");
    lxw_format* threeDecimals = workbook_add_format(workbook);
    format_set_num_format(threeDecimals, "0.000");
    lxw_format* header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_text_wrap(header);
    format_set_bottom(header, LXW_BORDER_THIN);

    lxw_error error = LXW_NO_ERROR;
    // Keeps only the first error but lets later writes run, so the sheet is filled as far as the
    // library allows.
    const auto keep = [&error](lxw_error result) {
        if (error == LXW_NO_ERROR) {
            error = result;
        }
    };
    const TestSummary& test = report.test;
    keep(worksheet_write_string(sheet, 0, 0, report.editionTitle.c_str(), bold));
    lxw_datetime started = dateTimeOf(test.startedAt);
    keep(worksheet_write_string(sheet, 2, 0, "Fecha", bold));
    keep(worksheet_write_datetime(sheet, 2, 1, &started, date));
    keep(worksheet_write_string(sheet, 3, 0, "Hora", bold));
    // The time of day alone, as a fraction of a day, so that it reads as a time and not a date.
    keep(worksheet_write_number(sheet, 3, 1, (started.hour * 60 + started.min) / 1440.0, time));
    keep(worksheet_write_string(sheet, 4, 0, "Modo", bold));
    keep(worksheet_write_string(sheet, 4, 1, testModeName(test.mode).c_str(), nullptr));
    keep(worksheet_write_string(sheet, 5, 0, "Periodo inicial", bold));
    keep(worksheet_write_number(sheet, 5, 1, test.initialPeriod, nullptr));
    keep(worksheet_write_string(sheet, 6, 0, "Velocidad inicial (Km/h)", bold));
    // An initial speed that is not a readable number leaves the cell empty.
    if (const std::optional<double> speed = cellNumber(test.initialSpeedText)) {
        keep(worksheet_write_number(sheet, 6, 1, *speed, oneDecimal));
    }
    keep(worksheet_write_string(sheet, 7, 0, "Calentamiento", bold));
    // An unknown warm-up shows a dash.
    keep(worksheet_write_string(sheet, 7, 1, !test.warmUp ? "—" : (*test.warmUp ? "Sí" : "No"), nullptr));

    constexpr lxw_row_t kHeaderRow = 9;
    std::vector<const char*> captions{"Nº", "Sujeto", "Cod.", "Tiempo (mm:ss)", "Periodos complet.", "Último periodo",
                                      "Distancia (m)", "Vel. Máx. (Km/h)", "Vel. aeróbica máx. (Km/h)"};
    // The VO2max caption and the tenth column appear only when the report has the column.
    if (report.hasVo2Max) {
        captions.push_back("VO2max (ml/kg/min)");
    }
    for (std::size_t c = 0; c < captions.size(); ++c) {
        keep(worksheet_write_string(sheet, kHeaderRow, static_cast<lxw_col_t>(c), captions[c], header));
    }
    lxw_row_t row = kHeaderRow + 1;
    for (const ReportLine& line : report.lines) {
        // Writes an optional int or double as a number, and leaves the cell empty when there is
        // none.
        const auto number = [&](lxw_col_t column, const auto& value, lxw_format* format) {
            if (value) {
                keep(worksheet_write_number(sheet, row, column, static_cast<double>(*value), format));
            }
        };
        number(0, line.number, nullptr);
        keep(worksheet_write_string(sheet, row, 1, line.name.c_str(), nullptr));
        if (!line.code.empty()) {
            keep(worksheet_write_string(sheet, row, 2, line.code.c_str(), nullptr));
        }
        if (line.seconds) {
            // Spreadsheet durations are fractions of a day: 330 s is 330/86400, which [mm]:ss
            // shows as 05:30, with minutes going past 59 instead of wrapping into hours.
            keep(worksheet_write_number(sheet, row, 3, *line.seconds / 86400.0, duration));
        }
        number(4, line.periodsCompleted, nullptr);
        number(5, line.lastCompletedPeriod, nullptr);
        number(6, line.distance, nullptr);
        number(7, line.maxSpeed, oneDecimal);
        number(8, line.aerobicSpeed, oneDecimal);
        if (report.hasVo2Max) {
            number(9, line.vo2max, threeDecimals);
        }
        ++row;
    }
    // Column A is wide for the detail labels and B for names; C to J share one width.
    keep(worksheet_set_column(sheet, 0, 0, 24, nullptr));
    keep(worksheet_set_column(sheet, 1, 1, 28, nullptr));
    keep(worksheet_set_column(sheet, 2, 9, 12, nullptr));
    return error;
}

}  // namespace

std::optional<std::string> testWorkbookBytes(const TestReport& report, std::string& problem)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the path of the created folder.
    std::string pattern = (fs::temp_directory_path(error) / "korvel-workbook-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        problem = "temporary folder: " + pattern;
        return std::nullopt;
    }
    const fs::path folder = pattern;
    const std::string path = (folder / "prueba.xlsx").string();
    std::string folderText = folder.string();
    // Later versions of the library add fields: value-initialised, they keep their defaults.
    lxw_workbook_options options{};
    // The library's own temporary files go to the same folder, so removing the folder clears them
    // too.
    options.tmpdir = folderText.data();
    std::optional<std::string> bytes;
    if (lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options)) {
        const lxw_error written = writeSheet(workbook, report);
        // Closing writes the file. It runs even after a failed write, so the workbook is released,
        // and the write's error is reported before the close's.
        const lxw_error closed = workbook_close(workbook);
        if (written != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
            problem = lxw_strerror(written != LXW_NO_ERROR ? written : closed);
        } else {
            std::ifstream file(path, std::ios::binary);
            bytes.emplace(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            // Reaching the end sets eof, which is expected; a stream that fails without it, as
            // when the file did not open, drops the bytes.
            if (!file.good() && !file.eof()) {
                problem = "reading " + path;
                bytes.reset();
            }
        }
    } else {
        problem = "the workbook could not be made in " + folderText;
    }
    // Once made, the folder is removed whether or not the workbook was written; an error while
    // removing it is ignored and does not change the result.
    fs::remove_all(folder, error);
    return bytes;
}

}  // namespace korvel
