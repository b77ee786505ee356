// Screens of the purchase requisitions: the list in its four states (written, audited, partly
// arrived, cancelled), the edit dialog of an audited one and the confirmation list of "生成申购".
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "documents/tmaterialsappset.h"
#include "documents/ui/tmaterialsappeditfrm.h"
#include "documents/ui/tmaterialsappfrm.h"
#include "documents/ui/traiserequisitionsfrm.h"

namespace {

// Runs a statement through ExecSQL, with no parameters unless some are given.
void Run(const QString &sql, const TDBParameters &params = {})
{
    Database->ExecSQL(sql, params);
}

// Times fall in December 2009; the callers pass days from id + 1 to id + 6, which for ids 1 to 5
// stays within 2 to 11.
QDateTime At(int day, int hour, int minute)
{
    return QDateTime(QDate(2009, 12, day), QTime(hour, minute));
}

// Empties the goods, then writes four materials and five requisitions inside one transaction,
// committed after the last insert.
void Fill()
{
    TScreenDatabase::InstallEmptyGoods();
    TTransaction transaction(*Database);
    // Each string is a ready VALUES list spliced in by arg, in the column order Id, ClassId,
    // LookId, Code, Name, S1 to S5.
    const QStringList materials = {
        "101, '0000', 'LZGB', 'GB-1500', '冷轧钢板', '1.5mm×1250×2500', 'SPCC', '宝钢', '张', '张'",
        "102, '0100', 'LSM830', 'LS-0830', '六角螺栓 M8×30', 'M8×30 8.8级 镀锌', 'GB/T 5783', '东明', '500只/盒', '只'",
        "103, '01', 'JL', 'JL-100', '铰链', '100mm 冷轧', '', '永丰', '', '只'",
        "104, '03', 'BZZX', 'ZX-600', '包装纸箱', '600×600×1000 五层', '', '华丰纸业', '', '个'",
    };
    for (const QString &values : materials)
        Run(QStringLiteral("insert into Materials (Id, ClassId, LookId, Code, Name, S1, S2, S3, S4, S5) values (%1)").arg(values));
    // An empty checkman means not audited, a null arrived means no arrival recorded, and an empty
    // cancelman means not cancelled.
    struct TRow
    {
        int id;
        int material;
        double qty;
        QString notes;
        QString checkman;
        QVariant arrived;
        QString cancelman;
    };
    // Row 1 has all 40 arrived, row 2 has 2000 of 5000, row 3 is cancelled, row 4 is audited with
    // none arrived and row 5 is only written.
    const TRow rows[] = {
        {1, 101, 40, QStringLiteral("机柜侧板备料"), QStringLiteral("李明"), 40.0, QString()},
        {2, 102, 5000, QStringLiteral(""), QStringLiteral("李明"), 2000.0, QString()},
        {3, 103, 300, QStringLiteral("供应商缺货"), QStringLiteral("李明"), 0.0, QStringLiteral("王芳")},
        {4, 104, 120, QStringLiteral("加急"), QStringLiteral("李明"), 0.0, QString()},
        {5, 101, 25, QString(), QString(), QVariant(), QString()},
    };
    for (const TRow &row : rows) {
        // Checkman and CheckTime both follow this flag, so a row has both or neither.
        const bool audited = !row.checkman.isEmpty();
        // Empty fields become null QVariants that still carry their type. Dates derive from the
        // id: for row 2 the code is MA09120002, AppDate 3 December, BillTime 09:14, CheckTime
        // 14:30 and, as 2000 > 0, ArrLastDate 7 December; row 3 is cancelled on 9 December at
        // 10:05.
        Run(QStringLiteral("insert into materialsapp (Id, Code, AppDate, MaterialId, Qty, Notes, Billman, BillTime, Checkman, "
                           "CheckTime, ArrTotalQty, ArrLastDate, Cancelman, CancelTime) values (:Id, :Code, :AppDate, "
                           ":MaterialId, :Qty, :Notes, :Billman, :BillTime, :Checkman, :CheckTime, :ArrTotalQty, "
                           ":ArrLastDate, :Cancelman, :CancelTime)"),
            {{"Id", row.id},
             {"Code", QStringLiteral("MA0912%1").arg(row.id, 4, 10, QLatin1Char('0'))},
             {"AppDate", At(row.id + 1, 0, 0)},
             {"MaterialId", row.material},
             {"Qty", row.qty},
             {"Notes", row.notes},
             {"Billman", QStringLiteral("张伟")},
             {"BillTime", At(row.id + 1, 9, 12 + row.id)},
             {"Checkman", audited ? QVariant(row.checkman) : QVariant(QMetaType::fromType<QString>())},
             {"CheckTime", audited ? QVariant(At(row.id + 1, 14, 30)) : QVariant(QMetaType::fromType<QDateTime>())},
             {"ArrTotalQty", row.arrived.isNull() ? QVariant(QMetaType::fromType<double>()) : row.arrived},
             {"ArrLastDate", row.arrived.toDouble() > 0 ? QVariant(At(row.id + 5, 0, 0)) : QVariant(QMetaType::fromType<QDateTime>())},
             {"Cancelman", row.cancelman.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(row.cancelman)},
             {"CancelTime", row.cancelman.isEmpty() ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(At(row.id + 6, 10, 5))}});
    }
    transaction.Commit();
}

// Fill runs on each maker call, rewriting the same rows the other two screens read.
const TScreenRegistry RequisitionsWindow("documents_requisitions", [] {
    Fill();
    auto form = std::make_unique<TMaterialsAppFrm>();
    // Wide enough for the audit, arrival and cancel columns that tell the states apart.
    form->resize(1720, 260);
    return std::unique_ptr<QWidget>(std::move(form));
});

const TScreenRegistry RequisitionDialog("documents_requisitions_edit", [] {
    Fill();
    // The set is made on the heap and loads requisition 2, the audited, partly arrived one, into
    // bill; parenting it to the dialog then deletes it along with the dialog.
    auto *set = new TMaterialsAppSet;
    RMaterialApp bill;
    set->LoadBill(2, bill);
    auto dialog = std::make_unique<TMaterialsAppEditFrm>(*set, bill);
    set->setParent(dialog.get());
    return std::unique_ptr<QWidget>(std::move(dialog));
});

const TScreenRegistry RaiseRequisitions("documents_requisitions_raise", [] {
    Fill();
    // Each draft repeats the id, Code, Name, S1 and S5 of a material written by Fill, then a
    // number; materials 101, 102 and 104 appear, 103 does not.
    const QList<RRequisitionDraft> drafts = {
        {101, QStringLiteral("GB-1500"), QStringLiteral("冷轧钢板"), QStringLiteral("1.5mm×1250×2500"), QStringLiteral("张"), 36},
        {102, QStringLiteral("LS-0830"), QStringLiteral("六角螺栓 M8×30"), QStringLiteral("M8×30 8.8级 镀锌"), QStringLiteral("只"), 2400},
        {104, QStringLiteral("ZX-600"), QStringLiteral("包装纸箱"), QStringLiteral("600×600×1000 五层"), QStringLiteral("个"), 18.5},
    };
    return std::unique_ptr<QWidget>(std::make_unique<TRaiseRequisitionsFrm>(drafts));
});

} // namespace
