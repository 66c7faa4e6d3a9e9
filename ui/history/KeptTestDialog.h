#pragma once

#include "KeptTest.h"

#include <QDialog>

namespace korvel {

// One kept test: its details and its table as it ended, read-only.
class KeptTestDialog : public QDialog {
    Q_OBJECT

public:
    KeptTestDialog(const KeptTest& test, QWidget* parent = nullptr);
};

}  // namespace korvel
