#pragma once

#include "reports/tpreparedpage.h"

#include <QList>

// A report filled with data and laid out on paper pages, ready to draw.
struct TPreparedReport
{
    QList<TPreparedPage> Pages;

    bool operator==(const TPreparedReport &other) const = default;
};
