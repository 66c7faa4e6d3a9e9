#pragma once

#include "SportEdition.h"

#include <QString>

namespace korvel {

// The operator's choices that outlast a run of the program, one file per edition.
class StoredOptions {
public:
    explicit StoredOptions(SportEdition edition);

    // The spoken cues: off until the operator turns them on.
    bool voice() const;
    void setVoice(bool on);

private:
    QString path_;
};

}  // namespace korvel
