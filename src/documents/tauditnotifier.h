#pragma once

#include <QObject>
#include <QString>

// Announces, once its transaction has committed, every audit and un-audit of an inventory
// document, so that what shows stock elsewhere (the desktop's stock panel) can read it again.
class TAuditNotifier : public QObject
{
    Q_OBJECT

public:
    // The one notifier of the process.
    static TAuditNotifier &Instance();

signals:
    // The document's master table: "materialsin", "materialsout" or "productsin".
    void Audited(const QString &masterTable, int id);

private:
    TAuditNotifier() = default;
};
