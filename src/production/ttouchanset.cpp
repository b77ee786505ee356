/*
 * Keeps the production order list and writes orders to the touchans table. Insert and InsertAs add
 * one row in the empty state; AddOrder checks the right, reads the product and appends a filled
 * row; SaveCurrent writes that row, or an edited one, inside a transaction. The row is posted only
 * in the AfterCommit handler and cancelled in the AfterRollback handler, so the list changes only
 * with a committed write. OpenByStatus and OpenById choose which rows OpenWhere reads.
 */
#include "production/ttouchanset.h"

#include "core/econverterror.h"
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/ttransaction.h"
#include "users/toperator.h"
#include "users/trights.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// A date not given is stored as NULL, typed so that every engine takes it.
QVariant DateParameter(const QDateTime &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDateTime>());
}

} // namespace

const QString TTouchanSet::Running = QStringLiteral("执行");
const QString TTouchanSet::Paused = QStringLiteral("暂停");
const QString TTouchanSet::Completed = QStringLiteral("完工");

TTouchanSet::TTouchanSet(QObject *parent) : TTouchanBaseSet(TKind::Open, parent)
{
}

void TTouchanSet::OpenByStatus(const QString &status)
{
    // The empty status lists rows whose Status differs from Completed, and NULL ones as well,
    // because `Status<>:Status` is not true for a NULL Status.
    if (status.isEmpty())
        OpenWhere(QStringLiteral("(Status<>:Status or Status is null)"), {{QStringLiteral("Status"), Completed}});
    else
        OpenWhere(QStringLiteral("Status=:Status"), {{QStringLiteral("Status"), status}});
}

void TTouchanSet::OpenById(int id)
{
    OpenWhere(QStringLiteral("Id=:Id"), {{QStringLiteral("Id"), id}});
}

int TTouchanSet::Insert(TDatabase &database, const TNewOrder &order)
{
    // NextId runs on the same database handle as the insert, so the Id is taken inside the
    // caller's transaction before InsertAs writes it.
    const int id = NextId(database, QStringLiteral("touchans"));
    InsertAs(database, id, order);
    return id;
}

void TTouchanSet::InsertAs(TDatabase &database, int id, const TNewOrder &order)
{
    const int written = database.ExecSQL(
        QStringLiteral("insert into touchans( Id, ProductId, Qty, [Notes], TouDate, ComDate, Status)"
                       "values(:Id,:ProductId,:Qty,:Notes,:TouDate,:ComDate,:Status)"),
        {{QStringLiteral("Id"), id},
         {QStringLiteral("ProductId"), order.ProductId},
         {QStringLiteral("Qty"), order.Qty},
         {QStringLiteral("Notes"), order.Notes},
         {QStringLiteral("TouDate"), DateParameter(order.TouDate)},
         {QStringLiteral("ComDate"), DateParameter({})},
         // A null text would be bound as NULL, which `Status<>'完工'` never lists.
         {QStringLiteral("Status"), QStringLiteral("")}});
    // Any count other than one, zero included, raises EError naming the Id, and the error
    // propagates to the caller's transaction.
    if (written != 1)
        throw EError(QStringLiteral("投产单 %1 没有写入数据库.").arg(id));
}

bool TTouchanSet::AddOrder(int productId, double qty, const QString &touDate, const QString &notes)
{
    CurrentOperator->CheckRight(TRights::AddOrder, true);
    QSqlQuery product = Database->Select(
        QStringLiteral("select ClassId, Code, Name, LookId, S1, S2, S3, S4, S5, F1, F2, F3, F4, F5 from Products where Id=:Id"),
        {{QStringLiteral("Id"), productId}});
    if (!product.next())
        throw EConvertError(QStringLiteral("该产品已被其他用户删除,不能投产."));
    Append();
    try {
        ProductIdFld()->SetAsInteger(productId);
        TField *const columns[] = {ProductClassIdFld(), ProductCodeFld(), ProductNameFld(), ProductLookIdFld(),
                                   ProductS1Fld(),      ProductS2Fld(),   ProductS3Fld(),   ProductS4Fld(),
                                   ProductS5Fld(),      ProductF1Fld(),   ProductF2Fld(),   ProductF3Fld(),
                                   ProductF4Fld(),      ProductF5Fld()};
        // Column i of the select list goes to columns[i], so the select list and this array must
        // keep the same order and length.
        for (int i = 0; i < int(std::size(columns)); ++i)
            columns[i]->SetAsVariant(product.value(i));
        QtyFld()->SetAsFloat(qty);
        TouDateFld()->SetAsString(touDate);
        NotesFld()->SetAsString(notes);
        StatusFld()->SetAsString(QString());
        // A true answer returns with the row still to be posted after commit; a false answer, or
        // any exception, cancels the appended row so the list is as it was.
        if (SaveCurrent())
            return true;
    } catch (...) {
        CancelEdits();
        throw;
    }
    CancelEdits();
    return false;
}

bool TTouchanSet::SaveCurrent()
{
    const double qty = QtyFld()->AsFloat();
    // NaN or infinity is refused here, before the transaction opens, so nothing is written.
    if (!std::isfinite(qty))
        throw EConvertError(QStringLiteral("%1 必须是一个有限的数值.").arg(QtyFld()->DisplayLabel()));
    const QDateTime touDate = TouDateFld()->AsDateTime();
    const QString notes = NotesFld()->AsString();

    TTransaction transaction(*Database);
    if (IdFld()->AsInteger() == 0) {
        const int id = Insert(*Database, {ProductIdFld()->AsInteger(), qty, touDate, notes});
        // The new Id reaches the row only after the commit; if the transaction rolls back instead,
        // the AfterRollback handler cancels the insert.
        transaction.AfterCommit(this, [this, id] {
            // Set before posting: a filtered list may hide the new row once it is posted.
            IdFld()->SetAsInteger(id);
            StatusFld()->SetAsString(QString());
            PostEdits();
        });
    } else {
        // The state, the product and the completion are not the editor's: another workstation
        // may have changed them since this list was read.
        const int changed = Database->ExecSQL(
            QStringLiteral("update touchans set Qty=:Qty, TouDate=:TouDate, [Notes]=:Notes where Id=:Id"),
            {{QStringLiteral("Qty"), qty},
             {QStringLiteral("TouDate"), DateParameter(touDate)},
             {QStringLiteral("Notes"), notes},
             {QStringLiteral("Id"), IdFld()->AsInteger()}});
        // No row changed means the order is gone: the edit is dropped, the rows are read again and
        // false is returned before Commit is reached.
        if (changed != 1) {
            CancelEdits();
            Reload();
            return false;
        }
        transaction.AfterCommit(this, [this] { PostEdits(); });
    }
    // This handler is registered in both branches, so a rollback cancels a pending insert as well
    // as a pending edit.
    transaction.AfterRollback(this, [this] { CancelEdits(); });
    transaction.Commit();
    return true;
}

bool TTouchanSet::SetStatus(const QString &status)
{
    // The state the list shows is passed as the expected old state, so ChangeStatus can refuse
    // when the stored state differs.
    return ChangeStatus(StatusFld()->AsString(), status);
}
