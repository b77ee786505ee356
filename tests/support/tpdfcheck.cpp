/*
 * Reads back the PDFs that tests write. XrefProblems follows the last startxref to the
 * cross-reference table and compares each in-use entry's offset with the place where its object
 * really starts. Run starts a command-line tool and turns a failed start, a non-zero exit or any
 * error output into a test failure. PageTexts builds on Run with pdftotext.
 */
#include "support/tpdfcheck.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace TPdfCheck {

QString XrefProblems(const QByteArray &pdf)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return QStringLiteral("no startxref");
    // The 9 skips the keyword, and the first line after it holds the table's byte offset.
    const qsizetype table = pdf.mid(startxref + 9).trimmed().split('\n').first().toLongLong();
    if (pdf.mid(table, 4) != "xref")
        return QStringLiteral("startxref %1 does not point at the table").arg(table);
    const QList<QByteArray> lines = pdf.mid(table, startxref - table).split('\n');
    int number = -1;
    QString problems;
    // The loop reads the lines after "xref" up to the trailer. A line of two fields opens a
    // subsection and sets the next object number. A line of three fields is one entry: offset,
    // generation, then n or f.
    for (qsizetype i = 1; i < lines.size() && lines.at(i).trimmed() != "trailer"; ++i) {
        const QList<QByteArray> fields = lines.at(i).trimmed().split(' ');
        if (fields.size() == 2) {
            number = fields.at(0).toInt();
            continue;
        }
        if (fields.size() == 3 && fields.at(2) == "n") {
            // Only generation 0 is looked for, so entry 5 with offset 1234 must find "5 0 obj" at
            // byte 1234.
            const QByteArray expected = QByteArray::number(number) + " 0 obj";
            if (!pdf.mid(fields.at(0).toLongLong()).startsWith(expected))
                problems += QStringLiteral("object %1 is not at %2; ").arg(number).arg(QString::fromLatin1(fields.at(0)));
        }
        // Free entries use up an object number too, so the count advances for them as well.
        ++number;
    }
    return problems;
}

QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " cannot start; scripts/install-deps.sh installs it";
        return QString();
    }
    process.waitForFinished(120000);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << program.toStdString() << ": " << errors.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList PageTexts(const QString &pdfFile)
{
    // "-raw" keeps the text in the order it was drawn, "-" sends it to standard output, and form
    // feeds split it into pages.
    QStringList pages = Run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdfFile, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // The text ends with a page break.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace TPdfCheck
