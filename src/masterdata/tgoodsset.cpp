/*
 * Reads and writes the rows of one goods table whose numeric columns come from the TShape. The
 * constructor adds the fields and builds the insert and update statements once. CheckedValues
 * turns the current row into parameters. SaveCurrent runs them in a transaction and posts the row,
 * and gives a new row its Id through TakeNewId, only after the commit. DeleteCurrent follows the
 * same order of database first and memory after commit. SetFiltered applies the filter record's
 * condition.
 */
#include "masterdata/tgoodsset.h"

#include "core/eabort.h"
#include "core/econverterror.h"
#include "core/eerror.h"
#include "core/edatabaseerror.h"
#include "core/tcondition.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/tprompter.h"
#include "core/ttransaction.h"
#include "schema/tschema.h"
#include "users/toperator.h"

#include <cmath>
#include <limits>

namespace {

// The text columns in the order the statements list them, after ClassId.
const QStringList TextColumns = {QStringLiteral("LookId"), QStringLiteral("Code"), QStringLiteral("Name"),
                                 QStringLiteral("S1"),     QStringLiteral("S2"),   QStringLiteral("S3"),
                                 QStringLiteral("S4"),     QStringLiteral("S5")};

// Halves go to the even neighbour, so that rounding many halves adds no drift upwards.
qint64 WholeNumber(double value, const QString &column)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double rounded = lower;
    // Worked cases: 2.5 has lower 2, which is even, so it stays 2; 3.5 goes to 4; -2.5 has lower
    // -3, which is odd, so it goes to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        rounded = lower + 1.0;
    // 2^63 is the first double beyond the 64-bit integers.
    if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0)
        throw EConvertError(QStringLiteral("%1 的值 %2 超出了整数的范围.").arg(column).arg(value, 0, 'g', 17));
    return qint64(rounded);
}

} // namespace

const QString TGoodsSet::DeletedElsewhereMessage = QStringLiteral("该记录已被其他用户删除,不能保存.");

TGoodsSet::TGoodsSet(const TShape &shape, QObject *parent)
    : TQuerySet(parent), m_table(shape.Table), m_numbers(shape.Numbers)
{
    const TSchema &schema = TSchema::Current();
    auto text = [&](const QString &name, const QString &caption) {
        return AddField(TFieldKind::String, name, schema.TextSize(m_table, name), true, caption);
    };
    // The Id field has size 0 and is always visible.
    m_id = AddField(TFieldKind::Integer, QStringLiteral("Id"), 0, true, QStringLiteral("Id"));
    m_classId = text(QStringLiteral("ClassId"), shape.Labels.ClassId);
    m_code = text(QStringLiteral("Code"), shape.Labels.Code);
    m_name = text(QStringLiteral("Name"), shape.Labels.Name);
    m_lookId = text(QStringLiteral("LookId"), shape.Labels.LookId);
    const QString free[5] = {shape.Labels.S1, shape.Labels.S2, shape.Labels.S3, shape.Labels.S4, shape.Labels.S5};
    for (int i = 0; i < 5; ++i)
        m_s[i] = text(QStringLiteral("S%1").arg(i + 1), free[i]);
    // Numeric fields follow the TShape order, each with its own visibility; every other field is
    // visible.
    for (const TNumberColumn &number : m_numbers)
        m_numberFields << AddField(TFieldKind::Float, number.Name, 0, number.Visible, number.Caption);
    m_notes = text(QStringLiteral("Notes"), shape.NotesCaption);
    // The filter record is a child of this set, so it is destroyed with it.
    m_filters = new TGoodsFilter(shape.Labels, this);

    // The statements list Id, ClassId, the text columns, the numbers, Notes and CostId.
    // CheckedValues builds its parameters in the same order, and SaveCurrent prepends Id.
    QStringList columns = {QStringLiteral("ClassId")};
    columns << TextColumns;
    for (const TNumberColumn &number : m_numbers)
        columns << number.Name;
    QStringList inserted = {QStringLiteral("Id")};
    inserted << columns << QStringLiteral("Notes") << QStringLiteral("CostId");
    QStringList values;
    for (const QString &column : inserted)
        values << QLatin1Char(':') + column;
    m_insertSql = QStringLiteral("insert into %1( %2)values(%3)")
                      .arg(m_table, inserted.join(QStringLiteral(", ")), values.join(QLatin1Char(',')));
    QStringList sets;
    for (const QString &column : columns)
        sets << column + QStringLiteral("=:") + column;
    // The update writes every column but Id.
    sets << QStringLiteral("[Notes]=:Notes") << QStringLiteral("CostId=:CostId");
    m_updateSql = QStringLiteral("update %1 set %2 where Id=:Id").arg(m_table, sets.join(QLatin1Char(',')));
}

const QStringList &TGoodsSet::KeywordColumns()
{
    static const QStringList columns = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("LookId"),
                                        QStringLiteral("S1"),   QStringLiteral("S2"),   QStringLiteral("S3"),
                                        QStringLiteral("S4"),   QStringLiteral("S5")};
    return columns;
}

void TGoodsSet::Open()
{
    TSqlDataSet::Open(QStringLiteral("select * from %1 order by Id").arg(m_table));
}

void TGoodsSet::OpenById(int id)
{
    TSqlDataSet::Open(QStringLiteral("select * from %1 where Id=:Id").arg(m_table), {{QStringLiteral("Id"), id}});
}

TGoodsSet::TWrite TGoodsSet::CheckedValues() const
{
    TWrite write;
    // Id 0 marks a row not yet stored, which selects the insert.
    const bool isNew = m_id->AsInteger() == 0;
    write.Sql = isNew ? m_insertSql : m_updateSql;
    // An empty class (the root, an unmapped import column) is stored as one value: NULL.
    const QString classId = m_classId->AsString();
    // A typed null QVariant, so the driver receives a NULL string and not empty text.
    write.Params << TDBParameter{QStringLiteral("ClassId"),
                                 classId.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(classId)};
    // A value never given (a column an import left unmapped) is stored as NULL, not as empty
    // text or 0.
    for (TField *field : {m_lookId, m_code, m_name, m_s[0], m_s[1], m_s[2], m_s[3], m_s[4]}) {
        write.Params << TDBParameter{field->FieldName(), field->IsNull() ? QVariant(QMetaType::fromType<QString>())
                                                                         : QVariant(field->AsString())};
    }
    for (int i = 0; i < m_numbers.size(); ++i) {
        const TField *field = m_numberFields[i];
        if (field->IsNull()) {
            write.Params << TDBParameter{field->FieldName(), QVariant(QMetaType::fromType<double>())};
            continue;
        }
        const double value = field->AsFloat();
        // Refused before any statement runs, with the field's caption in the message.
        if (!std::isfinite(value))
            throw EConvertError(QStringLiteral("%1 必须是一个有限的数值.").arg(field->DisplayLabel()));
        // A 32-bit integer would wrap the larger whole numbers, so they travel as 64-bit ones.
        write.Params << TDBParameter{field->FieldName(), m_numbers[i].WholeNumber
                                                             ? QVariant(WholeNumber(value, field->DisplayLabel()))
                                                             : QVariant(value)};
    }
    write.Params << TDBParameter{QStringLiteral("Notes"), m_notes->IsNull() ? QVariant(QMetaType::fromType<QString>())
                                                                            : QVariant(m_notes->AsString())}
                 << TDBParameter{QStringLiteral("CostId"), QVariant(QMetaType::fromType<int>())};
    return write;
}

bool TGoodsSet::SaveCurrent(int newId)
{
    // The values are checked before the transaction opens, so a conversion error starts no
    // transaction.
    TWrite write = CheckedValues();
    const bool isNew = m_id->AsInteger() == 0;
    const TBookmark row = Bookmark();

    TTransaction transaction(*Database);
    // The import passes first + row; 0 or less takes a fresh NextId, and a stored row keeps its
    // own Id.
    const int id = isNew ? (newId > 0 ? newId : NextId(m_table)) : m_id->AsInteger();
    write.Params.prepend({QStringLiteral("Id"), id});
    // Any count but 1 means the row was not written; on update, 0 means another user deleted it.
    // The transaction is left uncommitted.
    if (Database->ExecSQL(write.Sql, write.Params) != 1) {
        // Showing the edit as stored would pass off values the database never took.
        CancelEdits();
        ShowInfo(DeletedElsewhereMessage);
        return false;
    }
    // The row is captured by bookmark, so TakeNewId still finds it when an enclosing transaction
    // commits later and the current row has moved.
    transaction.AfterCommit(this, [this, row, isNew, id] {
        PostEdits();
        if (isNew)
            TakeNewId(row, id);
    });
    // A rollback, including one of an enclosing transaction, discards the pending edit.
    transaction.AfterRollback(this, [this] { CancelEdits(); });
    transaction.Commit();
    return true;
}

void TGoodsSet::TakeNewId(TBookmark row, int id)
{
    const TBookmark current = Bookmark();
    const bool filtered = Filtered();
    DisableControls();
    // The row may have left the filter meanwhile; it still takes its identifier.
    if (filtered)
        TDataSet::SetFiltered(false);
    // When the bookmark no longer leads to a row, no Id is written.
    if (GotoBookmark(row)) {
        Edit();
        m_id->SetAsInteger(id);
        Post();
    }
    if (filtered)
        TDataSet::SetFiltered(true);
    // Returns to the row that was current before the Id was set.
    GotoBookmark(current);
    EnableControls();
}

int TGoodsSet::DeleteStored(int id)
{
    // Answers the number of rows deleted.
    return Database->ExecSQL(QStringLiteral("delete from %1 where Id=:Id").arg(m_table), {{QStringLiteral("Id"), id}});
}

void TGoodsSet::DeleteCurrent()
{
    if (IsEmpty())
        return;
    const int id = m_id->AsInteger();
    try {
        TTransaction transaction(*Database);
        // Anything but exactly one deleted row leaves the transaction uncommitted and the row in
        // memory.
        if (DeleteStored(id) != 1)
            return;
        transaction.AfterCommit(this, [this, id] {
            // The current row may have moved before the commit, so it is checked first and then
            // looked up by Id.
            if (m_id->AsInteger() == id || Locate(m_id->FieldName(), id))
                Delete();
        });
        transaction.Commit();
    } catch (const EDatabaseError &error) {
        Database->ShowIntegrityError(error.ProviderMessage());
    }
}

void TGoodsSet::SetFiltered(bool filtered)
{
    // The condition is rebuilt on each enabling, so it uses the values typed now; disabling leaves
    // the filter text as it was.
    if (filtered)
        SetFilter(m_filters->Condition().FilterText());
    TDataSet::SetFiltered(filtered);
}

TBatchProc TGoodsSet::BatchProc()
{
    const TBatchProc store = TBatchUpdate::SavingEachRow(*Database, [this] {
        // SaveCurrent has said why; the whole batch then rolls back.
        if (!SaveCurrent())
            throw EAbort();
    });
    return [this, store](TDataSet &dataSet, const std::vector<TBookmark> &rows, TField &field, const QVariant &value) {
        // The right and the field are checked on each call, before any row is changed; Id and
        // read-only fields are refused.
        CurrentOperator->CheckRight(EditRight(), true);
        if (&field == IdFld() || field.ReadOnly())
            throw EError(QStringLiteral("%1 不能修改.").arg(field.DisplayLabel()));
        store(dataSet, rows, field, value);
    };
}
