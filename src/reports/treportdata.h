#pragma once

#include <QStringList>
#include <QVariant>

// The rows a screen hands to a report. The engine reads them only through this interface, so any
// row source (a query object, a grid's rows, rows built in a test) can be printed.
class TReportData
{
public:
    virtual ~TReportData() = default;

    virtual QStringList FieldNames() const = 0;
    // What the designer shows for a field: the caption its screen gives it, else its name.
    virtual QString FieldCaption(int field) const { return FieldNames().value(field); }
    virtual int RowCount() const = 0;
    // `field` indexes FieldNames(); a database NULL is an invalid QVariant.
    virtual QVariant Value(int row, int field) const = 0;
};
