#include "production/tmrlset.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tcaptions.h"
#include "production/ttouchanset.h"

#include <QHash>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <limits>

namespace {

constexpr int TextSize = 50;

// The running orders in the order the list meets them, and the bill-of-materials lines of the
// products they make, product by product and line by line; every order is then multiplied out
// over its product's lines in memory. The engine could join the two and sum per material, but
// it would have to sort every line of every order by material to do so, which costs more than
// sending the two tables' rows. The orders are asked for in key order because PostgreSQL returns
// rows in their physical order, which an update of an order's state changes. Each line's
// quantity is multiplied, not summed per product first, so that the sums are the same to the
// last digit as adding line by line.
const QString RunningOrdersSql =
    QStringLiteral("select ProductId, Qty from touchans where Status=:Status and ProductId is not null order by Id");
const QString RunningLinesSql = QStringLiteral(
    "select ProductId, MaterialId, Qty from productbom where ProductId in "
    "(select ProductId from touchans where Status=:Status) order by ProductId, Id");

// The texts, stock and transit of the materials those lines name, in one read. Asked through
// the running products rather than the orders, so that a product made by many orders has its
// lines read once.
const QString MaterialsSql = QStringLiteral(
    "select Id, Code, Name, S1, S2, S3, S4, S5, Stock, Apps from Materials where Id in "
    "(select MaterialId from productbom where ProductId in (select ProductId from touchans where Status=:Status))");

// A line without a material still counts, under a row of its own.
constexpr qint64 NoMaterial = std::numeric_limits<qint64>::min();

struct TOrder
{
    qint64 ProductId;
    double Qty;
};

struct TLine
{
    QVariant MaterialId;
    double Qty;
    // The list row of the line's material, once an order has met it.
    qsizetype Row;
};

struct TRequirement
{
    QVariant MaterialId;
    double Qty;
};

struct TMaterialRow
{
    QVariant Texts[7];
    QVariant Stock;
    QVariant Apps;
};

} // namespace

TMRLSet::TMRLSet(QObject *parent)
    : TZrClientDataSet(parent),
      m_id(AddFieldDef(TFieldKind::Integer, QStringLiteral("Id"), 0, false, QString())),
      m_materialId(AddFieldDef(TFieldKind::Integer, QStringLiteral("MaterialId"), 0, false, QString())),
      m_materialCode(AddFieldDef(TFieldKind::String, QStringLiteral("MaterialCode"), TextSize, true, Captions->Material.Code)),
      m_materialName(AddFieldDef(TFieldKind::String, QStringLiteral("MaterialName"), TextSize, true, Captions->Material.Name)),
      m_materialS1(AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS1"), TextSize, true, Captions->Material.S1)),
      m_materialS2(AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS2"), TextSize, true, Captions->Material.S2)),
      m_materialS3(AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS3"), TextSize, true, Captions->Material.S3)),
      m_materialS4(AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS4"), TextSize, true, Captions->Material.S4)),
      m_materialS5(AddFieldDef(TFieldKind::String, QStringLiteral("MaterialS5"), TextSize, true, Captions->Material.S5)),
      m_requireQty(AddFieldDef(TFieldKind::Float, QStringLiteral("RequireQty"), 0, true, Captions->Order.RequireQty)),
      m_stockQty(AddFieldDef(TFieldKind::Float, QStringLiteral("StockQty"), 0, true, Captions->Order.StockQty)),
      m_appQty(AddFieldDef(TFieldKind::Float, QStringLiteral("AppQty"), 0, true, QStringLiteral("物料|在途申购"))),
      m_duanQty(AddFieldDef(TFieldKind::Float, QStringLiteral("DuanQty"), 0, true, Captions->Order.ShortQty))
{
    // The key columns mean nothing to the operator (Id stays empty); they can be shown through
    // the grid's column choice. The texts get room for what materials are usually called.
    for (const auto &[field, width] : {std::pair{m_materialCode, 90}, {m_materialName, 110}, {m_materialS1, 130},
                                       {m_materialS2, 90}, {m_materialS3, 80}, {m_materialS4, 80}, {m_materialS5, 48}})
        field->SetDisplayWidth(width);
    CreateDataSet();
}

void TMRLSet::Load()
{
    Load(TTouchanSet::Running);
}

void TMRLSet::Load(const QString &status)
{
    // Every read finishes before the list is touched, so a failing one leaves the list shown.
    const TDBParameters state{{QStringLiteral("Status"), status}};
    std::vector<TOrder> orders;
    QSqlQuery readOrders = Database->Select(RunningOrdersSql, state);
    while (readOrders.next())
        orders.push_back({readOrders.value(0).toLongLong(), readOrders.value(1).toDouble()});

    // Each product's lines in one stretch. An order whose state changed between the two reads
    // counts whole or not at all: its product's lines are read in one statement.
    std::vector<TLine> lines;
    QHash<qint64, std::pair<size_t, size_t>> linesOf;
    QSqlQuery readLines = Database->Select(RunningLinesSql, state);
    std::pair<size_t, size_t> *stretch = nullptr;
    qint64 product = 0;
    while (readLines.next()) {
        const qint64 lineProduct = readLines.value(0).toLongLong();
        if (!stretch || lineProduct != product) {
            product = lineProduct;
            stretch = &linesOf.insert(product, {lines.size(), lines.size()}).value();
        }
        lines.push_back({readLines.value(1), readLines.value(2).toDouble(), -1});
        stretch->second = lines.size();
    }

    // An empty quantity of the order or of the line counts as 0.
    std::vector<TRequirement> requirements;
    QHash<qint64, qsizetype> rowOf;
    for (const TOrder &order : orders) {
        const auto range = linesOf.constFind(order.ProductId);
        if (range == linesOf.constEnd())
            continue;
        for (size_t i = range->first; i < range->second; ++i) {
            TLine &line = lines[i];
            const double qty = line.Qty * order.Qty;
            if (line.Row < 0) {
                const qint64 key = line.MaterialId.isNull() ? NoMaterial : line.MaterialId.toLongLong();
                const auto found = rowOf.constFind(key);
                if (found == rowOf.constEnd()) {
                    line.Row = qsizetype(requirements.size());
                    rowOf.insert(key, line.Row);
                    requirements.push_back({line.MaterialId, qty});
                    continue;
                }
                line.Row = *found;
            }
            requirements[size_t(line.Row)].Qty += qty;
        }
    }

    QHash<qint64, TMaterialRow> materials;
    materials.reserve(rowOf.size());
    QSqlQuery read = Database->Select(MaterialsSql, state);
    while (read.next()) {
        TMaterialRow &row = materials[read.value(0).toLongLong()];
        for (int i = 0; i < 7; ++i)
            row.Texts[i] = read.value(i + 1);
        row.Stock = read.value(8);
        row.Apps = read.value(9);
    }

    TField *const texts[7] = {m_materialCode, m_materialName, m_materialS1, m_materialS2,
                              m_materialS3,   m_materialS4,   m_materialS5};
    DisableControls();
    const auto resume = qScopeGuard([this] { EnableControls(); });
    CreateDataSet();
    for (const TRequirement &requirement : requirements) {
        Append();
        m_materialId->SetAsVariant(requirement.MaterialId);
        m_requireQty->SetAsFloat(requirement.Qty);
        const auto material = requirement.MaterialId.isNull() ? materials.constEnd()
                                                              : materials.constFind(requirement.MaterialId.toLongLong());
        if (material != materials.constEnd()) {
            for (int i = 0; i < 7; ++i)
                texts[i]->SetAsVariant(material->Texts[i]);
            m_stockQty->SetAsVariant(material->Stock);
            m_appQty->SetAsVariant(material->Apps);
        }
        // Empty stock or transit counts as none; a covered need shows no shortage at all.
        const double shortage = (m_stockQty->AsFloat() + m_appQty->AsFloat()) - requirement.Qty;
        if (shortage < 0)
            m_duanQty->SetAsFloat(shortage);
        Post();
    }
    First();
}

QList<RRequisitionDraft> TMRLSet::Shortages(const std::vector<TBookmark> &rows)
{
    QList<RRequisitionDraft> shortages;
    const QSignalBlocker quiet(this);
    const TBookmark current = Bookmark();
    for (const TBookmark row : rows) {
        if (!GotoBookmark(row) || m_duanQty->IsNull() || m_materialId->IsNull())
            continue;
        shortages.append({m_materialId->AsInteger(), m_materialCode->AsString(), m_materialName->AsString(),
                          m_materialS1->AsString(), m_materialS5->AsString(), -m_duanQty->AsFloat()});
    }
    GotoBookmark(current);
    return shortages;
}
