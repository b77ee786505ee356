#pragma once

#include <QCursor>
#include <QGuiApplication>

// Long operations run on the one thread of the program; the wait cursor shows the operator
// that it is busy until the scope ends, also when an error leaves it.
class TWaitCursor
{
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};
