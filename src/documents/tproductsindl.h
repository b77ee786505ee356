#pragma once

#include "documents/rproductin.h"
#include "documents/tbilllineset.h"

// The lines of the product receipt on screen: a production order each, with its product.
class TProductsIndl : public TBillLineSet
{
    Q_OBJECT

public:
    explicit TProductsIndl(QObject *parent = nullptr);

    // Every line in row order, pending edits posted; the current row stays.
    RProductIndls AsDatas();
    // Replaces the lines by the records, in order, and moves to the first.
    void SetAsDatas(const RProductIndls &lines);
    // Appends a line and leaves it posted and current.
    void AppendLine(const RProductIndl &line);

    TField *TouchanIdFld() const { return m_touchanId; }
    TField *ProductCodeFld() const { return m_productCode; }
};
