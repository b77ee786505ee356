#pragma once

#include "production/ttouchanbaseset.h"

#include <QDateTime>
#include <QString>

class TDatabase;

// The production orders not yet completed (or those of one state), each with its product. An
// order is placed with the empty state; "执行", "暂停" and "完工" are set one at a time, each
// guarded on the state the list shows. Editing an order writes its quantity, date and notes
// only, so an edit never undoes a state change or a completed quantity stored meanwhile; the
// completed quantity is kept by the product receipts and only shown here.
class TTouchanSet : public TTouchanBaseSet
{
    Q_OBJECT

public:
    // The states an order passes through; a new order has the empty one.
    static const QString Running;   // "执行"
    static const QString Paused;    // "暂停"
    static const QString Completed; // "完工"

    // What a new order stores.
    struct TNewOrder
    {
        int ProductId = 0;
        double Qty = 0;
        QDateTime TouDate;
        QString Notes;
    };

    explicit TTouchanSet(QObject *parent = nullptr);

    TField *ProductF1Fld() const { return ProductF(0); }
    TField *ProductF2Fld() const { return ProductF(1); }
    TField *ProductF3Fld() const { return ProductF(2); }
    TField *ProductF4Fld() const { return ProductF(3); }
    TField *ProductF5Fld() const { return ProductF(4); }

    // The orders of one state; the empty text lists every order that is not completed (those of
    // old data without any state too).
    void OpenByStatus(const QString &status);
    void OpenById(int id);

    // Places an order for the product and appends it to the list, the product's columns filled
    // in: right 7 first (refused: its message, EAbort); `touDate` is a date text. A quantity
    // that is not a finite number or a text that is not a date raises EConvertError, and a
    // database error propagates; either way the list is as it was. True when stored.
    bool AddOrder(int productId, double qty, const QString &touDate, const QString &notes);

    // Stores the current row, which may still be in edit or insert state; it is posted once
    // stored. A new row (Id 0) is inserted with a new Id, which the row takes after the commit.
    // A stored order gets its quantity, date and notes; an order deleted meanwhile shows
    // StaleMessage, drops the edit, reads the rows again and answers false. Values that cannot
    // be stored raise EConvertError before anything is written; database errors propagate.
    bool SaveCurrent();

    // Sets the state of the current order, guarded on the state the list shows it in.
    bool SetStatus(const QString &status);

    // Inserts one order in the empty state on `database`, inside the caller's transaction, and
    // answers its new Id.
    static int Insert(TDatabase &database, const TNewOrder &order);
    // The same with an Id the caller took with NextId in that transaction; raises EError unless
    // exactly one row was written.
    static void InsertAs(TDatabase &database, int id, const TNewOrder &order);
};
