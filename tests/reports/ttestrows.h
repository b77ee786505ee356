#pragma once

#include "core/tzrclientdataset.h"

#include <QVariantList>

// A screen's data set with rows typed in by a test; fields are text unless `kinds` says
// otherwise.
class TTestRows : public TZrClientDataSet
{
public:
    TTestRows(const QStringList &fields, const QList<QVariantList> &rows, const QList<TFieldKind> &kinds = {})
    {
        for (int i = 0; i < fields.size(); ++i)
            AddFieldDef(kinds.value(i, TFieldKind::String), fields.at(i), 40, true, fields.at(i));
        CreateDataSet();
        for (const QVariantList &row : rows) {
            Append();
            for (int i = 0; i < row.size(); ++i)
                Field(i)->SetAsVariant(row.at(i));
            Post();
        }
        First();
    }
};
