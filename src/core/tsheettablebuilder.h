#pragma once

#include "core/tworkbook.h"

// Collects the cells of one sheet as a reader finds them, in any order and with gaps, and makes
// the table the import reads: the first row holding anything gives the titles, the rows after it
// the records, every row as wide as the widest.
class TSheetTableBuilder
{
public:
    // `row` and `column` count from 0. An empty value (QVariant()) is a gap.
    void Set(qsizetype row, qsizetype column, QVariant value);
    TSheetTable Table() const;

private:
    QList<QVariantList> m_rows;
};
