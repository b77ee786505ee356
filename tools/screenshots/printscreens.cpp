// Printing from the layouts a new database ships with: the material list, as "打印" of the
// materials window previews it, and the production progress list of the progress window.
#include "tprogressscreendata.h"
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tmasterdatatemplates.h"
#include "masterdata/tmaterialset.h"
#include "production/tproductiontemplates.h"
#include "production/tproductiontemplates.h"
#include "production/ttouchanprogressset.h"
#include "reports/tprojrep.h"
#include "reports/ui/treportpreviewfrm.h"
#include "users/tcompany.h"

#include <QSqlQuery>

namespace {

// The preview of the rows printed with the ready layout of the group.
std::unique_ptr<QWidget> Preview(const QList<TDataSet *> &dataSets, int group)
{
    // The job reads its rows from the given data sets; the caller keeps them alive until this
    // function returns.
    TProjRep job;
    job.AddDataSets(dataSets);
    QSqlQuery ready = Database->Select(QStringLiteral("select Id from report where GrpId=:GrpId"),
                                       {{QStringLiteral("GrpId"), group}});
    // The result of next() is not checked. If the group has no report, value(0) is invalid and
    // toInt gives 0. If the group has several reports, the first row returned is used.
    ready.next();
    job.LoadTemplate(ready.value(0).toInt());
    // The pages are prepared here, while the job and the caller's data sets still exist; both are
    // destroyed on return.
    auto preview = std::make_unique<TReportPreviewFrm>(job.Prepare(job.Template()), job.Title());
    preview->resize(1280, 900);
    return preview;
}

// Twelve materials are inserted before the shipped layouts are installed, then read through a
// material set, and the set is printed with the materials group's layout.
std::unique_ptr<QWidget> MaterialListPreview()
{
    TScreenDatabase::InstallEmptyGoods();
    // CurrentCompany and PriceVisible are process-wide, so they stay set for every later screen in
    // the same run.
    CurrentCompany->CompanyName = QStringLiteral("苏州岚禾机械制造有限公司");
    PriceVisible = true;
    const QList<QStringList> materials = {
        {"0101", "GB-0001", "冷轧钢板", "1.5mm×1250×2500", "SPCC", "宝钢", "20张/捆", "张", "286.00", "120", "表面无锈"},
        {"0101", "GB-0002", "冷轧钢板", "2.0mm×1250×2500", "SPCC", "宝钢", "15张/捆", "张", "372.50", "85", ""},
        {"0102", "BX-0012", "不锈钢板", "δ2 1220×2440", "SUS304", "太钢", "单张", "张", "560.00", "12", "拉丝面"},
        {"0201", "LS-0830", "六角螺栓", "M8×30 8.8级", "GB/T 5783", "东明", "500只/盒", "只", "0.35", "12000", "镀锌"},
        {"0201", "LS-1040", "六角螺栓", "M10×40 8.8级", "GB/T 5783", "东明", "300只/盒", "只", "0.58", "6500", "镀锌"},
        {"0202", "LM-0006", "不锈钢螺母", "M6", "GB/T 6170", "晋亿", "1000只/袋", "只", "0.12", "20000", ""},
        {"0202", "DQ-0008", "平垫圈", "Φ8", "GB/T 97.1", "晋亿", "1000只/袋", "只", "0.05", "18000", ""},
        {"0203", "JL-0100", "铰链", "100mm 不锈钢", "HL-100", "固力", "20副/盒", "副", "4.20", "640", "门用"},
        {"0204", "ZC-6204", "深沟球轴承", "6204-2RS", "20×47×14", "人本", "单只", "只", "8.60", "240", ""},
        {"0205", "MF-3024", "O型密封圈", "30×2.4", "NBR70", "鼎基", "100只/袋", "只", "0.80", "1500", "耐油"},
        {"0301", "XC-4040", "铝合金型材", "4040 L=6m", "6063-T5", "凤铝", "支", "支", "42.50", "96", "阳极氧化"},
        {"0401", "BZ-0600", "包装纸箱", "600×400×350", "五层瓦楞", "合兴", "50只/捆", "只", "6.80", "800", "印公司标志"},
    };
    int id = 0;
    for (const QStringList &m : materials)
        Database->Execute(QStringLiteral("insert into Materials (Id, ClassId, Code, Name, S1, S2, S3, S4, S5, Price, Stock, Notes) "
                                         "values (:Id, :ClassId, :Code, :Name, :S1, :S2, :S3, :S4, :S5, :Price, :Stock, :Notes)"),
                          {{QStringLiteral("Id"), ++id}, {QStringLiteral("ClassId"), m[0]}, {QStringLiteral("Code"), m[1]},
                           {QStringLiteral("Name"), m[2]}, {QStringLiteral("S1"), m[3]}, {QStringLiteral("S2"), m[4]},
                           {QStringLiteral("S3"), m[5]}, {QStringLiteral("S4"), m[6]}, {QStringLiteral("S5"), m[7]},
                           {QStringLiteral("Price"), m[8].toDouble()}, {QStringLiteral("Stock"), m[9].toDouble()},
                           {QStringLiteral("Notes"), m[10]}});
    // Both template sets are installed, and only those that are missing, so a second run in the
    // same database adds nothing.
    TMasterDataTemplates::InstallMissing(*Database);
    TProductionTemplates::InstallMissing(*Database);

    // The set is opened after the inserts, so it holds all twelve rows.
    TMaterialSet materialsShown;
    materialsShown.Open();
    return Preview({&materialsShown}, TMasterDataTemplates::MaterialsGroup);
}

// The progress data comes first, then the company name and the production layouts, and only then
// is the progress set loaded and printed with the progress group's layout.
std::unique_ptr<QWidget> ProgressListPreview()
{
    TProgressScreenData::Install();
    CurrentCompany->CompanyName = QStringLiteral("苏州岚禾机械制造有限公司");
    TProductionTemplates::InstallMissing(*Database);
    TTouchanProgressSet progress;
    progress.Load();
    return Preview({&progress}, TProductionTemplates::ProgressGroup);
}

const TScreenRegistry MaterialList("masterdata_print_materials", MaterialListPreview);
const TScreenRegistry ProgressList("production_print_progress", ProgressListPreview);

} // namespace
