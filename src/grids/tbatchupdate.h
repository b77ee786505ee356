#pragma once

#include "core/tdataset.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class TDatabase;

// What the owner of a grid's rows does with a batch update: set `field` to `value` in every row
// named (bookmarks, in the grid's order) and store them, all of them or none. The grid converts
// the typed text before it calls, so `value` always suits the field.
using TBatchProc = std::function<void(TDataSet &dataSet, const std::vector<TBookmark> &rows, TField &field,
                                      const QVariant &value)>;

// One value set in several rows at once, and the rules around it: which fields an operator may
// set that way and how the typed text becomes a value. Grids never write to the database, so
// the rows are stored by the owner's BatchProc; Apply is the standard one.
class TBatchUpdate
{
public:
    // Whether the field may be set in many rows at once. Never an identifier ("Id", "dlId",
    // "Key": every row holds its own), nor a field the operator cannot modify (read-only
    // figures such as stock, calculated fields), nor a binary one, nor one the screen excludes.
    static bool Offers(const TField &field, const QStringList &excludedFields = {});

    // The typed text as a value of the field's kind; an empty text clears the field. A text the
    // kind cannot take raises EConvertError with the message an edit of that kind gives.
    static QVariant Convert(const TField &field, const QString &text);

    // Sets the value in each row and stores it with `saveCurrent` (called on the row made
    // current) inside one transaction, joining one already open. When any row fails, nothing
    // is stored and, once the whole transaction has rolled back, the rows show again what they
    // showed before; the error propagates. The current row stays where it was.
    static void Apply(TDatabase &database, TDataSet &dataSet, const std::vector<TBookmark> &rows, TField &field,
                      const QVariant &value, const std::function<void()> &saveCurrent);

    // A BatchProc that runs Apply with `saveCurrent` storing each row.
    static TBatchProc SavingEachRow(TDatabase &database, std::function<void()> saveCurrent);
};
