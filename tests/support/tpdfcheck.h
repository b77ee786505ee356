#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading PDFs back in tests: their cross-reference table, and their text and fonts through
// poppler's command-line tools (installed by scripts/install-deps.sh).
namespace TPdfCheck {

// Empty when every object the table lists starts where the table says; else what is wrong.
QString XrefProblems(const QByteArray &pdf);

// The output of a tool; a tool that fails or writes errors fails the running test.
QString Run(const QString &program, const QStringList &arguments);

// The text of every page in the order it was drawn.
QStringList PageTexts(const QString &pdfFile);

} // namespace TPdfCheck
