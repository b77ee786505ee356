#pragma once

#include "reports/treportpage.h"

#include <QByteArray>
#include <QList>

// A report definition: what is stored whole, as bytes, in report.Fr3File and in ".fr3" files.
// The byte form is JSON with a format name and a version (docs/report-format.md).
struct TReportTemplate
{
    static constexpr int FormatVersion = 1;

    QList<TReportPage> Pages;

    // A template that was never saved has no bytes; it opens as one empty page "Page1".
    static TReportTemplate Empty();
    // Throws EReportError naming what is wrong when the bytes are not a template this program
    // can read; empty bytes give Empty().
    static TReportTemplate FromBytes(const QByteArray &bytes);
    QByteArray ToBytes() const;

    bool operator==(const TReportTemplate &other) const = default;
};
