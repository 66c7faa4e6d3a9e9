#pragma once

#include "SportEdition.h"

namespace korvel::build {

// The edition of this program. Every program shares main.cpp and the libraries; only the
// one-line source that defines this differs from one program to the next.
extern const SportEdition kProgramEdition;

}  // namespace korvel::build
