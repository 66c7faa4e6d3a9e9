#pragma once

#include "SubjectColumn.h"
#include "WallClock.h"

#include <string>

namespace korvel {

// Told of every change of the results that must outlive the program, right after the table
// holds it and before the screen shows it. Each call returns once the change is kept (or
// cannot be); the table is read for the values.
class ResultsJournal {
public:
    virtual ~ResultsJournal() = default;
    // A name or code typed by the operator, committed to the cell.
    virtual void cellCommitted(SubjectColumn column, int row) = 0;
    // A row's stop button recorded the subject.
    virtual void resultRecorded(int row) = 0;
    // A stopped subject was put back into the test.
    virtual void rowReactivated(int row) = 0;
    // The warm-up ended and the named rows joined the running test.
    virtual void rowsActivated() = 0;
    // A test started, with the table as it stands once it has.
    virtual void testStarted() = 0;
    // "Fin de la prueba" recorded every subject still running.
    virtual void testEnded() = 0;
    // The table was written to this file, its header dated at datedAt.
    virtual void exportWritten(const std::string& path, LocalTime datedAt) = 0;
    // "Borrar datos" emptied the whole table.
    virtual void tableCleared() = 0;
    // "Nuevo Test" emptied the result cells.
    virtual void resultsCleared() = 0;
};

}  // namespace korvel
