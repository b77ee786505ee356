#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class TDatabase;

// A small factory for a first look at the program: material and product classes, a couple of
// hundred materials with Chinese names, 规格, brands and stock limits, products with
// bills of materials, production orders in every state, requisitions and a month of material
// receipts, issues and product receipts, most of them audited, and running orders asking for
// more than is in stock. The same data on every run (a fixed seed), dated up to `today`.
class TDemoData
{
public:
    explicit TDemoData(TDatabase &database);

    // Fills a new database in one transaction and then writes every stock, in-transit and
    // completed figure from the documents, as an audit would. Raises EError, storing nothing,
    // when the database already holds materials or products.
    void Fill(const QDate &today);

private:
    void AddClasses();
    void AddMaterials();
    void AddProducts();
    void AddOrders(const QDate &today);
    void AddRequisitions(const QDate &today);
    void AddDocuments(const QDate &today);
    // One row; anything but one row written fails the whole fill.
    void Insert(const QString &table, const QList<std::pair<QString, QVariant>> &values);
    // The next document number of a kind in the month of `day`, counted per table as the program
    // numbers them.
    QString NextCode(const QString &table, const QString &prefix, const QDate &day);
    // A document with its lines; audited when `audited`. `header` holds the columns of the kind.
    void AddDocument(const QString &table, const QString &lineTable, QList<std::pair<QString, QVariant>> header,
                     const QList<QList<std::pair<QString, QVariant>>> &lines, const QDateTime &at, bool audited);

    struct TOrder
    {
        int Id;
        int ProductId;
        double Qty;
        QString Status;
        QDate Placed;
    };

    TDatabase &m_database;
    quint32 m_seed = 20091201;
    QList<TOrder> m_orders;
    QHash<QString, int> m_codes;
    QHash<QString, int> m_ids;
};
