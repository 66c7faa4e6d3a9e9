#pragma once

#include <QStringList>

#include <vector>

namespace korvel {

// One credits list of the start-up window's "Autores" tab.
// Section headings ending in a colon, each followed by its entries, an empty line between
// sections.
struct CreditsList {
    QString objectName;
    QStringList lines;
};

// The four lists: futbolCreditsList, basketCreditsList, futSalCreditsList, voleyCreditsList.
std::vector<CreditsList> creditsLists();

}  // namespace korvel
