#pragma once

#include <QString>
#include <QVariant>

// What every inventory document's master record holds; Id 0 and Code empty until the first save.
struct RBillMaster
{
    int Id = 0;
    QString Code;
    QVariant BizDate;
    // 1 the normal movement, -1 its reversal.
    int SignId = 1;
    QString Billman;
    // Empty while unaudited.
    QString Checkman;
    QVariant BillTime;
    QVariant CheckTime;
    QString Notes;
};

// What every line record of an inventory document holds; dlId 0 until the line is stored.
struct RBillLine
{
    int dlId = 0;
    int MastId = 0;
    // Numbers, or NULL.
    QVariant Qty;
    QVariant Price;
    QVariant Fund;
    QString dlNote;
};

// A line moving a material, with the material's texts for display.
struct RMaterialLine : RBillLine
{
    int MaterialId = 0;
    QString MaterialCode;
    QString MaterialName;
    QString MaterialS1;
    QString MaterialS2;
    QString MaterialS3;
    QString MaterialS4;
    QString MaterialS5;
};

// The production order a document or line names, with its product's texts for display; only
// TouchanId is stored, the product comes from the order.
struct ROrderProduct
{
    int TouchanId = 0;
    int ProductId = 0;
    QString ProductCode;
    QString ProductName;
    QString ProductS1;
    QString ProductS2;
    QString ProductS3;
    QString ProductS4;
    QString ProductS5;
};
