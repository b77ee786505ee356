#pragma once

#include <QString>
#include <QVariant>

// One material as pickers hand it to the screens that take it: bills of materials, document
// lines. Numbers stay NULL when the material has none, so a price left empty is not taken for 0.
struct RMaterial
{
    int Id = 0;
    QString ClassId;
    QString Code;
    QString Name;
    QString S1;
    QString S2;
    QString S3;
    QString S4;
    QString S5;
    QVariant Price;
    QVariant F2;
    QVariant F3;
    QVariant F4;
    QVariant F5;
    QString Notes;
};
