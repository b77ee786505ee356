#pragma once

#include "core/tdataset.h"
#include "core/tworkbook.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class TTouchanSet;

// The spreadsheet import of production orders: one order per sheet row whose product code names
// a product, with the quantity of that row, prepared in a TTouchanSet for the operator to check
// and then placed all at once or not at all.
class TTouchanImport
{
public:
    // "\r\n导入成功.\t\t"
    static const QString SuccessMessage;

    // Reads every product once; `orders` holds the prepared orders.
    explicit TTouchanImport(TTouchanSet &orders);

    // The product code caption and "投产数量".
    QStringList TargetLabels() const;
    // One source title per target: the title equal to its label, letter case ignored, or empty.
    QStringList Match(const QStringList &titles) const;

    // Opens the orders empty and prepares one per sheet row whose product code cell names a
    // product (a number cell 1001 names the product "1001"; of several products with one code,
    // the one with the lowest Id), the quantity from its cell (NULL without a quantity column).
    // Rows without a code column, with an empty code or an unknown one prepare nothing.
    // `progress` hears the sheet rows done every 100 rows. A quantity that is not a number
    // raises EConvertError naming its sheet row and column and leaves the orders empty.
    void Build(const TSheetTable &sheet, const QStringList &sources, const std::function<void(int)> &progress = {});

    // Places every prepared order: right 7 first (refused: its message, EAbort); quantities are
    // checked before the first write; the orders are inserted in one transaction under Ids taken
    // once with NextId and counted up, each write one row, and take their Ids only once it has
    // been committed. A failure stores none of them and propagates.
    void Store();

private:
    struct TProduct
    {
        int Id = 0;
        QVariantList Columns;
    };

    TTouchanSet &m_orders;
    QHash<QString, TProduct> m_products;
};
