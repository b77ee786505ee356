// Screens of the inventory documents: the three editors each on a realistic document, their
// finders with results, and the slip of each kind printed from the layout a new database ships.
#include "tprogressscreendata.h"
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/ttransaction.h"
#include "documents/tbillheaderset.h"
#include "documents/tdocumenttemplates.h"
#include "documents/ui/tmaterialsinbillfrm.h"
#include "documents/ui/tmaterialsinfinderfrm.h"
#include "documents/ui/tmaterialsoutfinderfrm.h"
#include "documents/ui/tproductsinfinderfrm.h"
#include "production/ui/tmaterialsoutbillfrm.h"
#include "production/ui/tproductsinbillfrm.h"
#include "reports/tprojrep.h"
#include "reports/ui/treportpreviewfrm.h"
#include "users/tcompany.h"

#include <QSqlQuery>

namespace {

// Runs sql on Database with named parameters, none by default.
void Run(const QString &sql, const TDBParameters &params = {})
{
    Database->ExecSQL(sql, params);
}

// Builds a time on the given day of the fixed month and year this file uses; At(6, 9, 20) is day 6
// at 09:20, and hour and minute default to midnight.
QDateTime At(int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(2012, 3, day), QTime(hour, minute));
}

// Receipts, issues and product receipts of March 2012 over the progress screens' goods and
// orders, a few of them audited.
void Fill()
{
    // The progress screens' data goes in first, as the queries below read its Materials and
    // touchans rows.
    TProgressScreenData::Install();
    CurrentCompany->CompanyName = QStringLiteral("苏州岚禾机械制造有限公司");
    TTransaction transaction(*Database);
    // Detail tables are cleared before their masters, and all four tables are emptied, so each
    // call of Fill, which most screens here make, ends with the same four receipts and four
    // issues.
    Run(QStringLiteral("delete from materialsindl"));
    Run(QStringLiteral("delete from materialsin"));
    Run(QStringLiteral("delete from materialsoutdl"));
    Run(QStringLiteral("delete from materialsout"));
    // Ids are collected in Id order so that the picks by index below are the same from run to run.
    QSqlQuery materials = Database->Select(QStringLiteral("select Id from Materials order by Id"));
    QList<int> materialIds;
    while (materials.next())
        materialIds << materials.value(0).toInt();
    QSqlQuery orders = Database->Select(QStringLiteral("select Id from touchans order by Id"));
    QList<int> orderIds;
    while (orders.next())
        orderIds << orders.value(0).toInt();
    const QString notes[] = {QStringLiteral("宝钢三月到货"), QStringLiteral("补足机柜侧板"), QStringLiteral("退回表面划伤板材"),
                             QStringLiteral("紧固件月度备货")};
    int line = 0;
    // Documents 1 and 2 are audited and 3 and 4 are not; document 3 is the only one with SignId
    // -1, and its issue note differs from the rest.
    for (int id = 1; id <= 4; ++id) {
        const bool audited = id <= 2;
        // Checkman and CheckTime must stay at positions 6 and 7 of this list, as the issue insert
        // below copies them by position; unaudited documents get nulls typed as string and
        // date-time; codes pad id to four digits, so id 3 gives MI12030003; receipts fall on days
        // 3, 6, 9 and 12.
        const TDBParameters master = {{"Id", id},
                                      {"Code", QStringLiteral("MI1203%1").arg(id, 4, 10, QLatin1Char('0'))},
                                      {"BizDate", At(id * 3)},
                                      {"SignId", id == 3 ? -1 : 1},
                                      {"Billman", QStringLiteral("张伟")},
                                      {"BillTime", At(id * 3, 9, 20)},
                                      {"Checkman", audited ? QVariant(QStringLiteral("李明")) : QVariant(QMetaType::fromType<QString>())},
                                      {"CheckTime", audited ? QVariant(At(id * 3, 15, 5)) : QVariant(QMetaType::fromType<QDateTime>())},
                                      {"Notes", notes[id - 1]}};
        Run(QStringLiteral("insert into materialsin (Id, Code, BizDate, TypeId, SignId, Billman, BillTime, Checkman, CheckTime, "
                           "Notes) values (:Id, :Code, :BizDate, 1, :SignId, :Billman, :BillTime, :Checkman, :CheckTime, :Notes)"),
            master);
        // Issues fall one day after their receipts and take the orders in turn, so with three
        // orders issue 4 goes back to the first.
        Run(QStringLiteral("insert into materialsout (Id, Code, BizDate, TouchanId, SignId, Billman, BillTime, Checkman, "
                           "CheckTime, Notes) values (:Id, :Code, :BizDate, :TouchanId, :SignId, :Billman, :BillTime, "
                           ":Checkman, :CheckTime, :Notes)"),
            {{"Id", id},
             {"Code", QStringLiteral("MT1203%1").arg(id, 4, 10, QLatin1Char('0'))},
             {"BizDate", At(id * 3 + 1)},
             {"TouchanId", orderIds.value((id - 1) % orderIds.size())},
             {"SignId", id == 3 ? -1 : 1},
             {"Billman", QStringLiteral("王芳")},
             {"BillTime", At(id * 3 + 1, 10, 40)},
             {"Checkman", master.at(6).Value},
             {"CheckTime", master.at(7).Value},
             {"Notes", id == 3 ? QStringLiteral("余料退回") : QStringLiteral("按BOM领料")}});
        // Odd documents get 3 + 1 * 2 = 5 lines and even ones 3, so each detail table ends with 16
        // lines.
        for (int i = 0; i < 3 + id % 2 * 2; ++i) {
            // Materials are taken in turn from id + i, wrapping at the end of the list.
            const int material = materialIds.value((id + i) % materialIds.size());
            // For id 2 and i 1: qty is 10 * 2 + 2 = 22, price is 2.5 + 1.75 = 4.25, and Fund is
            // 93.5.
            const double qty = 10.0 * (i + 1) + id;
            const double price = 2.5 + i * 1.75;
            // The same line goes to both detail tables, each insert taking the next dlId, so
            // receipt lines get odd dlIds and issue lines even ones, 1 to 32.
            for (const char *table : {"materialsindl", "materialsoutdl"})
                Run(QStringLiteral("insert into %1 (dlId, MastId, MaterialId, Qty, Price, Fund, dlNote) values (:dlId, :MastId, "
                                   ":MaterialId, :Qty, :Price, :Fund, :dlNote)")
                        .arg(QString::fromLatin1(table)),
                    {{"dlId", ++line}, {"MastId", id}, {"MaterialId", material}, {"Qty", qty}, {"Price", price},
                     {"Fund", qty * price}, {"dlNote", i == 0 ? QStringLiteral("急用") : QString()}});
        }
    }
    transaction.Commit();
    // After the commit, the layouts missing from the database are added; Slip loads them by report
    // group.
    TDocumentTemplates::InstallMissing(*Database);
}

// Shows document id in a fresh editor after Fill; the editor's unique_ptr converts to the QWidget
// one on return.
template <class TEditor>
std::unique_ptr<QWidget> Editor(int id)
{
    Fill();
    auto form = std::make_unique<TEditor>();
    form->OpenBill(id);
    form->resize(1180, 520);
    return form;
}

// Prints document id as a slip: the editor opens the bill, a header set is built from it, the job
// takes the header and the editor's lines, loads the first layout of report group group and is
// prepared into a preview of 1000 by 1100.
template <class TEditor>
std::unique_ptr<QWidget> Slip(int id, int group, const QString &signName, const QString &typeName, bool order)
{
    Fill();
    TEditor editor;
    editor.OpenBill(id);
    TBillHeaderSet header;
    // The bill is passed as its own order only when the editor's Bill() has a TouchanId member and
    // order is set; for other editors the first branch is not compiled.
    if constexpr (requires { editor.Bill().TouchanId; })
        header.SetHeader(editor.Bill(), signName, typeName, order ? &editor.Bill() : nullptr);
    else
        header.SetHeader(editor.Bill(), signName, typeName, nullptr);
    TProjRep job;
    job.AddDataSets({&header, editor.Lines()});
    // Takes the Id of the first row of the group; the layouts come from InstallMissing in Fill.
    QSqlQuery ready = Database->Select(QStringLiteral("select Id from report where GrpId=:GrpId"), {{QStringLiteral("GrpId"), group}});
    ready.next();
    job.LoadTemplate(ready.value(0).toInt());
    auto preview = std::make_unique<TReportPreviewFrm>(job.Prepare(job.Template()), job.Title());
    preview->resize(1000, 1100);
    return preview;
}

// Receipt 1 and issue 2 are both audited; receipt 1 has five lines and issue 2 has three.
const TScreenRegistry ReceiptEditor("documents_receipt_editor", [] { return Editor<TMaterialsinBillFrm>(1); });
const TScreenRegistry IssueEditor("documents_issue_editor", [] { return Editor<TMaterialsoutBillFrm>(2); });
// Uses the progress data's product receipts unchanged, without Fill, and opens the one with the
// greatest Id.
const TScreenRegistry ProductReceiptEditor("documents_productreceipt_editor", [] {
    TProgressScreenData::Install();
    QSqlQuery last = Database->Select(QStringLiteral("select max(Id) from productsin"));
    last.next();
    auto form = std::make_unique<TProductsinBillFrm>();
    form->OpenBill(last.value(0).toInt());
    form->resize(1180, 420);
    return std::unique_ptr<QWidget>(std::move(form));
});

// The finder belongs to the editor that made it; the screenshot keeps the finder, and the
// editor goes with it.
std::unique_ptr<QWidget> Finder(TBillFinderFrm *finder, QWidget *editor)
{
    // The finder is taken from the editor, and the editor then becomes its child with its window
    // flags kept, so deleting the returned finder deletes the editor too.
    finder->setParent(nullptr);
    editor->setParent(finder, editor->windowFlags());
    // The search runs so that the finder shows results.
    finder->SearchClick();
    finder->resize(980, 380);
    return std::unique_ptr<QWidget>(finder);
}

// This finder is built on its own, with no editor behind it.
const TScreenRegistry ReceiptFinder("documents_receipt_finder", [] {
    Fill();
    auto finder = std::make_unique<TMaterialsinFinderFrm>();
    finder->SearchClick();
    finder->resize(980, 380);
    return std::unique_ptr<QWidget>(std::move(finder));
});
// ShowFor gives a finder owned by the editor; Finder turns that ownership round.
const TScreenRegistry IssueFinder("documents_issue_finder", [] {
    Fill();
    auto *editor = new TMaterialsoutBillFrm;
    TMaterialsoutFinderFrm *finder = TMaterialsoutFinderFrm::ShowFor(editor);
    return Finder(finder, editor);
});
const TScreenRegistry ProductReceiptFinder("documents_productreceipt_finder", [] {
    TProgressScreenData::Install();
    auto *editor = new TProductsinBillFrm;
    TProductsinFinderFrm *finder = TProductsinFinderFrm::ShowFor(editor);
    return Finder(finder, editor);
});

// Receipt 1 prints from report group 10; issue 2 prints from group 3, with itself as its order and
// no type name.
const TScreenRegistry ReceiptSlip("documents_receipt_slip",
                                  [] { return Slip<TMaterialsinBillFrm>(1, 10, QStringLiteral("增加"), QStringLiteral("采购入库"), false); });
const TScreenRegistry IssueSlip("documents_issue_slip",
                                [] { return Slip<TMaterialsoutBillFrm>(2, 3, QStringLiteral("领料"), QString(), true); });
// Works as Slip does, for the product receipt with the greatest Id and from report group 4, but
// without Fill, so it sets the company name and installs the missing layouts itself before opening
// the bill.
const TScreenRegistry ProductReceiptSlip("documents_productreceipt_slip", [] {
    TProgressScreenData::Install();
    CurrentCompany->CompanyName = QStringLiteral("苏州岚禾机械制造有限公司");
    QSqlQuery last = Database->Select(QStringLiteral("select max(Id) from productsin"));
    last.next();
    TDocumentTemplates::InstallMissing(*Database);
    TProductsinBillFrm editor;
    editor.OpenBill(last.value(0).toInt());
    TBillHeaderSet header;
    header.SetHeader(editor.Bill(), QStringLiteral("入库"), QString(), nullptr);
    TProjRep job;
    job.AddDataSets({&header, editor.Lines()});
    QSqlQuery ready = Database->Select(QStringLiteral("select Id from report where GrpId=4"));
    ready.next();
    job.LoadTemplate(ready.value(0).toInt());
    auto preview = std::make_unique<TReportPreviewFrm>(job.Prepare(job.Template()), job.Title());
    preview->resize(1000, 1100);
    return std::unique_ptr<QWidget>(std::move(preview));
});

} // namespace
