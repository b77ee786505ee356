#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

// The error report the operator may send to us: its text, and the post to our report service.
class TErrorReport
{
public:
    // What is known about one error when it is reported.
    struct TContext
    {
        QString ActiveForm;
        QString ActiveControl;
        QString ExceptionClass;
        QString Message;
        QDateTime Time;
        QString Os;
    };

    // The editable report: product, system and error, then the questions for the operator, one
    // entry per line. Every label is padded so that the values start in the same column.
    static QStringList Lines(const TContext &context);

    // "<name> Version <major>.<minor> Build <patch>.<rest>" from the system's product name and
    // its kernel version ("6.8.0-45-generic"); "Unknown" when the version cannot be read.
    static QString OsText(const QString &productName, const QString &kernelVersion);
    // OsText of the running system.
    static QString SystemOsText();

    // The report service: "url" of section "report" in cfg.ini, else our own address.
    static QUrl ServiceUrl();
    // Posts `text` as the form field "Data". True only when the service answers exactly "ok";
    // `reply` is the service's answer, empty when the request failed. Never raises.
    static bool SendReport(const QString &text, QString &reply);
    // How long the post may wait for the service.
    static constexpr int TimeoutMs = 15000;
    // Where the operator reaches our support staff: named in the error box and when a report
    // could not be sent.
    static QString SupportQQ() { return QStringLiteral("800061203"); }
};
