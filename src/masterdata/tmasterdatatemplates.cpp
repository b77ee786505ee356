#include "masterdata/tmasterdatatemplates.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/ttransaction.h"
#include "masterdata/tcaptions.h"
#include "reports/tlistreportbuilder.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

using TColumn = TListReportBuilder::TColumn;

TColumn Column(const QString &caption, const QString &field, double weight,
               TReportObject::THAlign align = TReportObject::haLeft)
{
    return {caption, QStringLiteral("[%1]").arg(field), weight, align};
}

TColumn Number(const QString &caption, const QString &field, double weight, const QString &format = QString())
{
    const QString text = format.isEmpty() ? QStringLiteral("[%1]").arg(field) : QStringLiteral("[%1:%2]").arg(field, format);
    return {caption, text, weight, TReportObject::haRight};
}

bool GroupIsEmpty(TDatabase &database, int groupId)
{
    QSqlQuery query =
        database.Select(QStringLiteral("select count(*) from report where GrpId=:GrpId"), {{QStringLiteral("GrpId"), groupId}});
    return query.next() && query.value(0).toInt() == 0;
}

} // namespace

const QString TMasterDataTemplates::MaterialsTitle = QStringLiteral("原料清单");
const QString TMasterDataTemplates::ProductsTitle = QStringLiteral("产品资料及BOM");

TReportTemplate TMasterDataTemplates::Materials()
{
    const TMaterialCaptions &captions = Captions->Material;
    TListReportBuilder builder(MaterialsTitle, TReportPage::poLandscape);
    builder.AddTable({QStringLiteral("d0"),
                      QString(),
                      {Column(captions.Code, QStringLiteral("d0.Code"), 24),
                       Column(captions.Name, QStringLiteral("d0.Name"), 40),
                       Column(captions.S1, QStringLiteral("d0.S1"), 36),
                       Column(captions.S2, QStringLiteral("d0.S2"), 26),
                       Column(captions.S3, QStringLiteral("d0.S3"), 20),
                       Column(captions.S4, QStringLiteral("d0.S4"), 20),
                       Column(captions.S5, QStringLiteral("d0.S5"), 12, TReportObject::haCenter),
                       Number(captions.Price, QStringLiteral("d0.Price"), 18, QStringLiteral("0.00")),
                       Number(captions.Stock, QStringLiteral("d0.Stock"), 18),
                       Column(captions.Notes, QStringLiteral("d0.Notes"), 46)},
                      QStringLiteral("合计: [COUNT(d0)] 种    %1合计: [SUM(d0.Stock)]").arg(captions.Stock)});
    return builder.Build();
}

TReportTemplate TMasterDataTemplates::Products()
{
    const TProductCaptions &product = Captions->Product;
    const TMaterialCaptions &material = Captions->Material;
    const TBomCaptions &bom = Captions->Bom;
    TListReportBuilder builder(ProductsTitle, TReportPage::poLandscape);
    builder.AddTable({QStringLiteral("d0"),
                      QString(),
                      {Column(product.Code, QStringLiteral("d0.Code"), 24),
                       Column(product.Name, QStringLiteral("d0.Name"), 40),
                       Column(product.S1, QStringLiteral("d0.S1"), 36),
                       Column(product.S2, QStringLiteral("d0.S2"), 26),
                       Column(product.S3, QStringLiteral("d0.S3"), 20),
                       Column(product.S4, QStringLiteral("d0.S4"), 20),
                       Column(product.S5, QStringLiteral("d0.S5"), 12, TReportObject::haCenter),
                       Column(product.Notes, QStringLiteral("d0.Notes"), 50)},
                      QStringLiteral("合计: [COUNT(d0)] 种")});
    builder.AddTable({QStringLiteral("d1"),
                      QStringLiteral("当前产品的 BOM"),
                      {Column(material.Code, QStringLiteral("d1.MaterialCode"), 24),
                       Column(material.Name, QStringLiteral("d1.MaterialName"), 36),
                       Column(material.S1, QStringLiteral("d1.MaterialS1"), 32),
                       Column(material.S2, QStringLiteral("d1.MaterialS2"), 22),
                       Column(material.S5, QStringLiteral("d1.MaterialS5"), 12, TReportObject::haCenter),
                       Number(bom.Qty, QStringLiteral("d1.Qty"), 16),
                       Number(material.Price, QStringLiteral("d1.MaterialPrice"), 16, QStringLiteral("0.00")),
                       Number(Captions->Bill.Fund, QStringLiteral("d1.Fund"), 18, QStringLiteral("0.00")),
                       Column(bom.BomS01, QStringLiteral("d1.BomS01"), 20),
                       Column(bom.Notes, QStringLiteral("d1.Notes"), 30)},
                      QStringLiteral("合计: [COUNT(d1)] 项")});
    return builder.Build();
}

int TMasterDataTemplates::InstallMissing(TDatabase &database)
{
    const struct
    {
        int Group;
        const QString &Title;
        TReportTemplate (*Make)();
    } ready[] = {{MaterialsGroup, MaterialsTitle, &Materials}, {ProductsGroup, ProductsTitle, &Products}};

    // The usual start finds both groups in use and takes no writer's lock at all.
    if (std::none_of(std::begin(ready), std::end(ready), [&](const auto &layout) { return GroupIsEmpty(database, layout.Group); }))
        return 0;
    TTransaction transaction(database);
    // Taking the first free id takes the lock every writer of new templates waits for, before
    // the groups are looked at.
    int id = NextId(database, QStringLiteral("report"));
    int added = 0;
    for (const auto &[group, title, make] : ready) {
        if (!GroupIsEmpty(database, group))
            continue;
        database.Execute(QStringLiteral("insert into report(Id,GrpId,Title,Fr3File)values(:Id,:GrpId,:Title,:Fr3File)"),
                         {{QStringLiteral("Id"), id}, {QStringLiteral("GrpId"), group}, {QStringLiteral("Title"), title}},
                         {{QStringLiteral("Fr3File"), make().ToBytes()}});
        ++id;
        ++added;
    }
    transaction.Commit();
    return added;
}
