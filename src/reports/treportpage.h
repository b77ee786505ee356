#pragma once

#include "reports/treportband.h"

#include <QList>
#include <QString>

// A page of a template: the paper and its margins in millimetres, and the bands laid out on
// it. A template page prints as many paper pages as its data needs.
struct TReportPage
{
    enum TOrientation { poPortrait, poLandscape };

    QString Name = QStringLiteral("Page1");
    // The paper as it lies in portrait; the orientation turns it.
    double PaperWidth = 210;
    double PaperHeight = 297;
    TOrientation Orientation = poPortrait;
    double MarginLeft = 10;
    double MarginTop = 10;
    double MarginRight = 10;
    double MarginBottom = 10;
    QList<TReportBand> Bands;

    double Width() const { return Orientation == poPortrait ? PaperWidth : PaperHeight; }
    double Height() const { return Orientation == poPortrait ? PaperHeight : PaperWidth; }

    bool operator==(const TReportPage &other) const = default;
};
