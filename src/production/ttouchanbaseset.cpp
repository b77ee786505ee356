/*
 * Implements what the open and completed order lists share. It builds the field layout over
 * TouchanView, adding some fields only for one kind, and keeps the product filter that works on
 * the loaded rows. It also provides a state change guarded against other workstations, and the
 * delete. ChangeStatus and DeleteCurrent write to the touchans table directly and update the
 * loaded rows only after the database reports exactly one row affected.
 */
#include "production/ttouchanbaseset.h"

#include "core/edatabaseerror.h"
#include "core/tcondition.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ttransaction.h"
#include "masterdata/tcaptions.h"
#include "masterdata/tproductfilter.h"

namespace {

// A null text is bound as NULL; the empty state is stored as an empty text.
QString StateText(const QString &state)
{
    // ResetStatus passes QString(), which this turns into "". The value is then bound as text and
    // can equal coalesce(Status,'') in ChangeStatus.
    return state.isNull() ? QStringLiteral("") : state;
}

} // namespace

const QString TTouchanBaseSet::StaleMessage =
    QStringLiteral("该投产单已被其他用户修改或删除,列表已重新读取,请再操作一次.");

TTouchanBaseSet::TTouchanBaseSet(TKind kind, QObject *parent) : TQuerySet(parent)
{
    const TProductCaptions &product = Captions->Product;
    const TOrderCaptions &order = Captions->Order;
    auto text = [this](const QString &name, int size, const QString &caption) {
        return AddField(TFieldKind::String, name, size, true, caption);
    };
    m_id = AddField(TFieldKind::Integer, QStringLiteral("Id"), 0, true, QStringLiteral("ID"));
    m_productId = AddField(TFieldKind::Integer, QStringLiteral("ProductId"), 0, true, QString());
    m_productClassId = text(QStringLiteral("ProductClassId"), 50, product.ClassId);
    m_productCode = text(QStringLiteral("ProductCode"), 30, product.Code);
    m_productName = text(QStringLiteral("ProductName"), 30, product.Name);
    const QString free[5] = {product.S1, product.S2, product.S3, product.S4, product.S5};
    // The widths of S1 to S5 in characters: S1 takes 200, S5 only 10.
    const int freeSizes[5] = {200, 30, 20, 20, 10};
    for (int i = 0; i < 5; ++i)
        m_productS[i] = text(QStringLiteral("ProductS%1").arg(i + 1), freeSizes[i], free[i]);
    // Fields of the other kind are never added and stay null from their initialisers, so ProductF,
    // ComDate and ComNotes return null there.
    if (kind == TKind::Open) {
        const QString numbers[5] = {product.F1, product.F2, product.F3, product.F4, product.F5};
        for (int i = 0; i < 5; ++i)
            m_productF[i] = AddField(TFieldKind::Float, QStringLiteral("ProductF%1").arg(i + 1), 0, true, numbers[i]);
    }
    m_touDate = AddField(TFieldKind::DateTime, QStringLiteral("TouDate"), 0, true, order.StartDate);
    m_qty = AddField(TFieldKind::Float, QStringLiteral("Qty"), 0, true, order.Qty);
    m_notes = AddField(TFieldKind::Memo, QStringLiteral("Notes"), 0, true, order.Notes);
    if (kind == TKind::Completed)
        m_comDate = AddField(TFieldKind::DateTime, QStringLiteral("ComDate"), 0, true, order.FinishDate);
    m_comQty = AddField(TFieldKind::Float, QStringLiteral("ComQty"), 0, true, order.FinishQty);
    if (kind == TKind::Completed)
        m_comNotes = AddField(TFieldKind::Memo, QStringLiteral("ComNotes"), 0, true, order.FinishNotes);
    m_status = text(QStringLiteral("Status"), 10, order.State);
    // The filter looks the look-up code up in the loaded rows, so it is loaded, but not shown.
    m_productLookId = AddField(TFieldKind::String, QStringLiteral("ProductLookId"), 50, false, product.LookId);
    m_filter = new TProductFilter(this);
}

void TTouchanBaseSet::OpenWhere(const QString &where, const TDBParameters &params)
{
    // In order of placing, so that a list read again keeps its order on every engine.
    TSqlDataSet::Open(QStringLiteral("select * from TouchanView where %1 order by Id").arg(where), params);
}

void TTouchanBaseSet::SetFiltered(bool filtered)
{
    // The filter text is rebuilt from the criteria only when turning on. Criteria changed while
    // filtering take effect on the next SetFiltered(true).
    if (filtered)
        SetFilter(m_filter->Condition(QStringLiteral("Product")).FilterText());
    TDataSet::SetFiltered(filtered);
}

void TTouchanBaseSet::FilterByClass(const QString &classId)
{
    // Edits the filter's own record, so only the class changes, and then rebuilds the filter text
    // with every criterion.
    m_filter->Edit();
    m_filter->ClassIdFld()->SetAsString(classId);
    SetFiltered(true);
}

bool TTouchanBaseSet::ChangeStatus(const QString &expected, const QString &status)
{
    if (!Active() || IsEmpty())
        return false;
    // Old data holds the empty state as NULL as well as "", and both read as empty.
    const int changed = Database->ExecSQL(
        QStringLiteral("update touchans set Status=:Status where Id=:Id and coalesce(Status,'')=:Expected"),
        {{QStringLiteral("Status"), StateText(status)},
         {QStringLiteral("Id"), m_id->AsInteger()},
         {QStringLiteral("Expected"), StateText(expected)}});
    if (changed != 1) {
        Reload();
        return false;
    }
    // The loaded row takes the new state only after the database has it.
    Edit();
    m_status->SetAsString(status);
    Post();
    return true;
}

void TTouchanBaseSet::Reload()
{
    ShowInfo(StaleMessage);
    // Reads the rows again and returns to the row with the same Id when it is still there.
    RefreshAndLocate(m_id->FieldName());
}

void TTouchanBaseSet::DeleteCurrent()
{
    if (!Active() || IsEmpty())
        return;
    // The Id is kept before the write, because the current row may differ when the after-commit
    // step runs.
    const int id = m_id->AsInteger();
    try {
        TTransaction transaction(*Database);
        // When the delete affects no row, the order is already gone, and the method returns before
        // Commit.
        if (Database->ExecSQL(QStringLiteral("delete from touchans where Id=:Id"), {{QStringLiteral("Id"), id}}) != 1)
            return;
        // After the commit, removes the loaded row: the current row when it still has the Id, or
        // else the row Locate finds. Without either, the loaded rows stay as they are.
        transaction.AfterCommit(this, [this, id] {
            if (m_id->AsInteger() == id || Locate(m_id->FieldName(), id))
                Delete();
        });
        transaction.Commit();
    } catch (const EDatabaseError &error) {
        // A refusal by the database, such as an order that documents still name, shows the
        // provider's message and leaves the row.
        Database->ShowIntegrityError(error.ProviderMessage());
    }
}
