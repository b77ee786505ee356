#pragma once

#include <QString>
#include <QVariant>

// One purchase requisition as the list, the dialog and the operations exchange it; Id 0 and
// Code empty until the first save. Audit and cancel texts are empty, their times NULL, while
// the requisition is not audited or not cancelled.
struct RMaterialApp
{
    int Id = 0;
    int MaterialId = 0;
    QString MaterialCode;
    QString MaterialName;
    QString MaterialS1;
    QString MaterialS2;
    QString MaterialS3;
    QString MaterialS4;
    QString MaterialS5;
    QVariant Qty;
    QString Notes;
    QString Code;
    QVariant AppDate;
    QVariant AppmanId;
    QString Billman;
    QString Checkman;
    QVariant BillTime;
    QVariant CheckTime;
    QString Cancelman;
    QVariant CancelTime;
    QVariant ArrTotalQty;
    QVariant ArrLastDate;
};
