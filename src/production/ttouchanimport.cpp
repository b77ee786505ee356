/*
 * Imports production orders from a spreadsheet table. The constructor caches every product by
 * code, and Match pairs the two target labels with the sheet's titles. Build fills the order set
 * with one unsaved row per sheet row whose code names a cached product. Store then writes whatever
 * rows the order set holds as new orders with consecutive Ids in one transaction. After the commit
 * the loaded rows receive those Ids and the empty state, so the window matches the stored orders
 * without reading them again.
 */
#include "production/ttouchanimport.h"

#include "core/econverterror.h"
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/tsheetcell.h"
#include "core/ttransaction.h"
#include "masterdata/tcaptions.h"
#include "production/ttouchanset.h"
#include "users/toperator.h"
#include "users/trights.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <climits>
#include <cmath>

namespace {

// The product's columns in the order of TouchanView's product columns below.
const char *const ProductColumns[] = {"ClassId", "Code", "Name", "LookId", "S1", "S2", "S3",
                                      "S4",      "S5",   "F1",   "F2",     "F3", "F4", "F5"};

// Progress is reported after every 100 rows: a sheet of 250 rows reports 100 and 200 only.
constexpr int ProgressStep = 100;

} // namespace

const QString TTouchanImport::SuccessMessage = QStringLiteral("\r\n导入成功.\t\t");

TTouchanImport::TTouchanImport(TTouchanSet &orders) : m_orders(orders)
{
    // Products are read in Id order, which decides which product keeps a shared code.
    QSqlQuery products = Database->Select(QStringLiteral("select * from Products order by Id"));
    const QSqlRecord record = products.record();
    const int idColumn = record.indexOf(QStringLiteral("Id"));
    std::vector<int> columns;
    // A column the table lacks gives -1 here. QSqlQuery::value(-1) is an invalid QVariant, so that
    // product value is stored as null.
    for (const char *name : ProductColumns)
        columns.push_back(record.indexOf(QLatin1String(name)));
    const int codeColumn = record.indexOf(QStringLiteral("Code"));
    while (products.next()) {
        const QString code = products.value(codeColumn).toString();
        // Read in Id order: of several products with one code, the first stays.
        if (m_products.contains(code))
            continue;
        TProduct product;
        product.Id = products.value(idColumn).toInt();
        for (const int column : columns)
            product.Columns << products.value(column);
        m_products.insert(code, product);
    }
}

QStringList TTouchanImport::TargetLabels() const
{
    // The order fixes the target indexes that Build uses: 0 is the product code, 1 the quantity.
    return {Captions->Product.Code, Captions->Order.Qty};
}

QStringList TTouchanImport::Match(const QStringList &titles) const
{
    QStringList sources;
    for (const QString &label : TargetLabels()) {
        QString source;
        for (const QString &title : titles) {
            // The first title equal to the label, ignoring case, is taken. Without one the source
            // stays empty, which Build treats as an unmapped column.
            if (title.compare(label, Qt::CaseInsensitive) == 0) {
                source = title;
                break;
            }
        }
        sources << source;
    }
    return sources;
}

void TTouchanImport::Build(const TSheetTable &sheet, const QStringList &sources,
                           const std::function<void(int)> &progress)
{
    auto columnOf = [&](int target) {
        const QString source = sources.value(target);
        // An empty source, or one not among the sheet's titles, gives -1.
        return source.isEmpty() ? -1 : int(sheet.Titles.indexOf(source));
    };
    const int codeColumn = columnOf(0);
    const int qtyColumn = columnOf(1);
    // These fields must stay in the order of ProductColumns, because product->Columns[i] is copied
    // into productColumns[i].
    TField *const productColumns[] = {m_orders.ProductClassIdFld(), m_orders.ProductCodeFld(),
                                      m_orders.ProductNameFld(),    m_orders.ProductLookIdFld(),
                                      m_orders.ProductS1Fld(),      m_orders.ProductS2Fld(),
                                      m_orders.ProductS3Fld(),      m_orders.ProductS4Fld(),
                                      m_orders.ProductS5Fld(),      m_orders.ProductF1Fld(),
                                      m_orders.ProductF2Fld(),      m_orders.ProductF3Fld(),
                                      m_orders.ProductF4Fld(),      m_orders.ProductF5Fld()};

    m_orders.DisableControls();
    try {
        // Reopens the set on Id -1 before appending, so that the sheet's rows are the ones loaded.
        m_orders.OpenById(-1);
        // Without a code column the loop never runs and the set stays empty.
        for (int record = 0; codeColumn >= 0 && record < sheet.Rows.size(); ++record) {
            if (progress && (record + 1) % ProgressStep == 0)
                progress(record + 1);
            const QVariantList &cells = sheet.Rows[record];
            const QString code = TSheetCell::Text(cells.value(codeColumn)).toString();
            const auto product = m_products.constFind(code);
            // Rows with an empty code, or a code no product has, are skipped without a message.
            if (code.isEmpty() || product == m_products.constEnd())
                continue;
            m_orders.Append();
            // Id 0 marks the row as not stored; Store's after-commit step replaces it with the Id
            // that was inserted.
            m_orders.IdFld()->SetAsInteger(0);
            m_orders.ProductIdFld()->SetAsInteger(product->Id);
            for (int i = 0; i < int(std::size(productColumns)); ++i)
                productColumns[i]->SetAsVariant(product->Columns[i]);
            if (qtyColumn >= 0)
                TSheetCell::Assign(*m_orders.QtyFld(), cells.value(qtyColumn), TSheetCell::SheetRow(record),
                                   sheet.Titles[qtyColumn]);
            m_orders.Post();
        }
        m_orders.First();
    } catch (...) {
        m_orders.CancelEdits();
        m_orders.OpenById(-1);
        m_orders.EnableControls();
        throw;
    }
    m_orders.EnableControls();
}

void TTouchanImport::Store()
{
    CurrentOperator->CheckRight(TRights::AddOrder, true);
    // Posts a row still being edited, so the loop below sees its values.
    m_orders.PostEdits();

    struct TPrepared
    {
        TBookmark Row;
        TTouchanSet::TNewOrder Order;
    };
    QList<TPrepared> prepared;
    const TBookmark current = m_orders.Bookmark();
    m_orders.DisableControls();
    // A first pass checks every quantity before anything is written. A NaN or infinite quantity
    // throws after the position and the controls are restored, and no order is stored.
    for (m_orders.First(); !m_orders.Eof(); m_orders.Next()) {
        const double qty = m_orders.QtyFld()->AsFloat();
        if (!std::isfinite(qty)) {
            m_orders.GotoBookmark(current);
            m_orders.EnableControls();
            throw EConvertError(QStringLiteral("%1 必须是一个有限的数值.").arg(m_orders.QtyFld()->DisplayLabel()));
        }
        prepared << TPrepared{m_orders.Bookmark(),
                              {m_orders.ProductIdFld()->AsInteger(), qty, m_orders.TouDateFld()->AsDateTime(),
                               m_orders.NotesFld()->AsString()}};
    }
    m_orders.GotoBookmark(current);
    m_orders.EnableControls();
    if (prepared.isEmpty())
        return;

    TTransaction transaction(*Database);
    // One NextId holds the table's writers off until the commit, so the following Ids are free.
    const int first = NextId(*Database, QStringLiteral("touchans"));
    // The last Id is first + n - 1 and must not pass INT_MAX. With 3 rows, first may be at most
    // INT_MAX - 2.
    if (first > INT_MAX - int(prepared.size()) + 1)
        throw EError(QStringLiteral("投产单的编号已用完,不能导入."));
    // Orders take consecutive Ids in the order of the loaded rows, so row i is stored as first +
    // i.
    for (int i = 0; i < prepared.size(); ++i)
        TTouchanSet::InsertAs(*Database, first + i, prepared[i].Order);
    TTouchanSet *orders = &m_orders;
    // The list of prepared rows is copied into the closure, so the bookmarks and the Id base
    // outlive Store.
    transaction.AfterCommit(orders, [orders, prepared, first] {
        const TBookmark current = orders->Bookmark();
        orders->DisableControls();
        for (int i = 0; i < prepared.size(); ++i) {
            // A loaded row that can no longer be reached keeps its Id 0.
            if (!orders->GotoBookmark(prepared[i].Row))
                continue;
            orders->Edit();
            orders->IdFld()->SetAsInteger(first + i);
            orders->StatusFld()->SetAsString(QString());
            orders->Post();
        }
        // Returns to the row that was current when the after-commit step started.
        orders->GotoBookmark(current);
        orders->EnableControls();
    });
    transaction.Commit();
}
