#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One line of a material receipt as the editor hands it over; dlId 0 until the line is stored.
struct RMaterialIndl
{
    int dlId = 0;
    int MastId = 0;
    int MaterialId = 0;
    QString MaterialCode;
    QString MaterialName;
    QString MaterialS1;
    QString MaterialS2;
    QString MaterialS3;
    QString MaterialS4;
    QString MaterialS5;
    // Numbers, or NULL.
    QVariant Qty;
    QVariant Price;
    QVariant Fund;
    QString dlNote;
    // The requisition the line fulfils, or NULL.
    QVariant AppId;
    QString AppCode;
};

using RMaterialIndls = QList<RMaterialIndl>;

// One material receipt with its lines; Id 0 and Code empty until the first save.
struct RMaterialIn
{
    int Id = 0;
    QString Code;
    QVariant BizDate;
    int TypeId = 0;
    int SignId = 1;
    QString TypeName;
    QString Billman;
    // Empty while unaudited.
    QString Checkman;
    QVariant BillTime;
    QVariant CheckTime;
    QString Notes;
    RMaterialIndls Lines;
};
