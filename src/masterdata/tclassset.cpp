/*
 * Keeps the rows of one class table in memory and writes new, edited and deleted classes back to
 * it. Open loads the rows in code order while CalcFields fills m_positions and each row's
 * FatherIdx. SaveClass picks InsertCurrent or UpdateCurrent by whether Code is still empty. New
 * codes come from the static AddClass and NextChildCode, which run on a given connection inside
 * its open transaction, and the row takes its code only in the commit callback. Every refusal goes
 * through Refuse, which cancels the row's pending change and ends the command with EAbort.
 */
#include "masterdata/tclassset.h"

#include "core/eabort.h"
#include "core/econverterror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/tprompter.h"
#include "core/ttextconvert.h"
#include "core/ttransaction.h"
#include "schema/tschema.h"

#include <QSqlQuery>

namespace {

// The text length the current schema gives the column; the checks in this file apply it only when
// it is above 0.
int ColumnSize(const QString &table, const QString &column)
{
    return TSchema::Current().TextSize(table, column);
}

// Compares against '0'..'9', so only ASCII digits pass; an empty text answers false, so a
// one-character suffix cut from a short code is still checked character by character.
bool IsDecimalDigits(QStringView text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

} // namespace

// Text sizes come from the schema of the given table; FatherIdx is a calculated field, filled by
// CalcFields and not read from the query.
TClassSet::TClassSet(const QString &table, QObject *parent)
    : TQuerySet(parent),
      m_table(table),
      m_code(AddField(TFieldKind::String, QStringLiteral("Code"), ColumnSize(table, QStringLiteral("Code")), true,
                      QStringLiteral("编码"))),
      m_name(AddField(TFieldKind::String, QStringLiteral("Name"), ColumnSize(table, QStringLiteral("Name")), true,
                      QStringLiteral("分类名称"))),
      m_note(AddField(TFieldKind::String, QStringLiteral("Note"), ColumnSize(table, QStringLiteral("Note")), true,
                      QStringLiteral("备注"))),
      m_fatherIdx(AddCalculatedField(TFieldKind::Integer, QStringLiteral("FatherIdx"), true, QStringLiteral("父节点位置")))
{
    // Name is required, but Code is not, because a new row gets its code only after the insert has
    // been committed.
    m_name->SetRequired(true);
}

void TClassSet::Open()
{
    // Clearing the map and raising m_loading before the query makes CalcFields number the rows 1,
    // 2, 3 in load order; recalculations after the load only read the map.
    m_positions.clear();
    m_loading = true;
    try {
        TSqlDataSet::Open(QStringLiteral("select Code,Name,[Note] from %1 order by Code").arg(m_table));
    } catch (...) {
        // The flag is lowered on failure too, so a later recalculation cannot append positions.
        m_loading = false;
        throw;
    }
    m_loading = false;
}

void TClassSet::CalcFields()
{
    // Rows load in code order, so every ancestor of a row has its position by the time the row
    // is calculated. A missing parent row hands the class on to the nearest ancestor that exists.
    const QString code = m_code->AsString();
    int father = 0;
    // Tries ever shorter prefixes. For code "010203" it looks up "0102", then "01", and stops at
    // the first one loaded. A two-character code starts at length 0, so the loop never runs and
    // FatherIdx stays 0. Positions start at 1, so value() answering 0 means the prefix was not
    // loaded.
    for (qsizetype length = code.size() - 2; length > 0 && father == 0; length -= 2)
        father = m_positions.value(code.left(length));
    m_fatherIdx->SetAsInteger(father);
    if (m_loading)
        m_positions.insert(code, int(m_positions.size()) + 1);
}

void TClassSet::SaveClass()
{
    // In browse state there is nothing to write, so the database is not touched.
    if (State() != TDataSetState::Insert && State() != TDataSetState::Edit)
        return;
    if (m_code->AsString().isEmpty())
        InsertCurrent();
    else
        UpdateCurrent();
}

void TClassSet::Refuse(const QString &message)
{
    // Cancel comes before ShowInfo, so the message appears over the restored row; EAbort then ends
    // the command without a further error dialog.
    Cancel();
    ShowInfo(message);
    throw EAbort();
}

void TClassSet::InsertCurrent()
{
    // Declared outside the try so that its refusal can still be read after the transaction object
    // has gone.
    TAdded added;
    try {
        TTransaction transaction(*Database);
        // A rollback of an enclosing transaction undoes the insert, so the row goes with it.
        transaction.AfterRollback(this, [this] {
            if (State() == TDataSetState::Insert)
                Cancel();
        });
        added = AddClass(*Database, m_table, FatherCode, m_name->AsString(), m_note->AsVariant());
        if (added.Refusal.isEmpty()) {
            // The new code is captured by value. It reaches the row, and the row is posted, only
            // after the commit, so a rolled-back outer transaction never leaves a code in memory
            // that the database lost. The State check skips this if the row was cancelled
            // meanwhile.
            transaction.AfterCommit(this, [this, code = added.Code] {
                if (State() != TDataSetState::Insert)
                    return;
                m_code->SetAsString(code);
                Post();
            });
            // Commit runs only without a refusal; when AddClass refused, nothing was written and
            // the transaction ends with its scope uncommitted.
            transaction.Commit();
        }
    } catch (...) {
        // Any exception, Commit's included, cancels the pending row before propagating.
        Cancel();
        throw;
    }
    // Shown once the transaction has ended, so the table's writers are not held up meanwhile.
    if (!added.Refusal.isEmpty())
        Refuse(added.Refusal);
}

void TClassSet::UpdateCurrent()
{
    // The name is checked before the update, so a refusal writes nothing.
    const QString refusal = NameRefusal(m_table, m_name->AsString());
    if (!refusal.isEmpty())
        Refuse(refusal);
    int rows = 0;
    try {
        rows = Database->ExecSQL(QStringLiteral("update %1 set Name=:Name,[Note]=:Note where Code=:Code").arg(m_table),
                                 {{QStringLiteral("Name"), m_name->AsString()},
                                  {QStringLiteral("Note"), m_note->AsVariant()},
                                  {QStringLiteral("Code"), m_code->AsString()}});
    } catch (...) {
        Cancel();
        throw;
    }
    // No row matching Code means the class is gone from the table, so the edit is refused rather
    // than posted.
    if (rows == 0)
        Refuse(QStringLiteral("该分类已被其他用户删除,不能修改."));
    // The row is posted only once the database has taken the update.
    Post();
}

bool TClassSet::DeleteClass()
{
    // There is nothing stored to delete on a closed or empty set, or on a row still being
    // inserted.
    if (!Active() || IsEmpty() || State() == TDataSetState::Insert)
        return false;
    if (!ConfirmDelete(m_name->AsString()))
        return false;
    const QString code = m_code->AsString();
    // The pattern code + '%' matches the class and every code that begins with it; for "01" it
    // removes "01", "0100" and "010203".
    Database->ExecSQL(QStringLiteral("delete from %1 where Code like :Code").arg(m_table),
                      {{QStringLiteral("Code"), code + QLatin1Char('%')}});
    // Memory changes only after the statement succeeded, so an exception leaves every row in
    // place.
    RemoveSubtree(code);
    return true;
}

void TClassSet::RemoveSubtree(const QString &code)
{
    PostEdits();
    DisableControls();
    // Walks from the last row down, so deleting a row does not shift the indices still to be
    // visited.
    for (int row = RecordCount() - 1; row >= 0; --row) {
        const QString candidate = m_code->AsStringAt(row);
        // The same prefix test as the LIKE pattern in DeleteClass, so memory loses exactly the
        // rows the table lost.
        if (!candidate.startsWith(code))
            continue;
        SetCurrentRow(row);
        Delete();
        // A child added later under a reused code must not find the deleted class.
        m_positions.remove(candidate);
    }
    EnableControls();
}

TClassSet::TAdded TClassSet::AddClass(TDatabase &database, const QString &table, const QString &fatherCode,
                                      const QString &name, const QVariant &note)
{
    // The name is checked first, before any lock is taken.
    if (const QString refusal = NameRefusal(table, name); !refusal.isEmpty())
        return {QString(), refusal};
    // Two workstations adding under one parent would otherwise both read the same greatest child.
    LockTableWriters(database, table);
    // An empty father means a top-level class, so no parent row is looked up.
    if (!fatherCode.isEmpty()) {
        QSqlQuery parent = database.Select(QStringLiteral("select Code from %1 where Code=:Code").arg(table),
                                           {{QStringLiteral("Code"), fatherCode}});
        const bool exists = parent.next();
        // Releases the query's result before the writes that follow on the same connection.
        parent.finish();
        if (!exists)
            return {QString(), QStringLiteral("上级分类已被其他用户删除,不能添加子类.")};
    }
    const QString code = NextChildCode(database, table, fatherCode);
    if (code.isEmpty())
        return {QString(), QStringLiteral("该分类下最多只能有%1个子类.").arg(MaxChildren)};
    // For example, a Code column of 6 with father "010203" gives an 8-character code, and it is
    // refused here before the insert.
    const int codeSize = ColumnSize(table, QStringLiteral("Code"));
    if (codeSize > 0 && code.size() > codeSize)
        return {QString(), QStringLiteral("分类编码最长%1个字符,该分类下不能再添加子类.").arg(codeSize)};
    // The insert runs only after every check has passed, so any refusal leaves the table
    // unchanged.
    database.ExecSQL(QStringLiteral("insert into %1(Code,Name,[Note])values(:Code,:Name,:Note)").arg(table),
                     {{QStringLiteral("Code"), code}, {QStringLiteral("Name"), name}, {QStringLiteral("Note"), note}});
    return {code, QString()};
}

QString TClassSet::NextChildCode(TDatabase &database, const QString &table, const QString &fatherCode)
{
    // In LIKE, '_' matches one character, so "01__" finds only direct children of "01" such as
    // "0105", not "010501". An empty father gives "__", the top level. Descending order puts the
    // greatest child first.
    QSqlQuery query = database.Select(QStringLiteral("select Code from %1 where Code like :Father order by Code desc").arg(table),
                                      {{QStringLiteral("Father"), fatherCode + QStringLiteral("__")}});
    const QString greatest = query.next() ? query.value(0).toString() : QString();
    query.finish();
    // With no child yet, father "01" gets "0100".
    if (greatest.isEmpty())
        return fatherCode + QStringLiteral("00");
    const QString suffix = greatest.right(2);
    if (!IsDecimalDigits(suffix))
        throw EConvertError(QStringLiteral("'%1' 不是有效的整数值").arg(suffix));
    // Greatest "0107" gives suffix "07", then 8, then "0108". Greatest "0199" gives 100, which
    // reaches MaxChildren, so the answer is empty.
    const int next = suffix.toInt() + 1;
    if (next >= MaxChildren)
        return QString();
    // The number is padded to two digits with zeros, so 8 becomes "08".
    return fatherCode + QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
}

QString TClassSet::NameRefusal(const QString &table, const QString &name)
{
    // A name made only of spaces counts as blank, but the name is stored as given, untrimmed.
    if (name.trimmed().isEmpty())
        return QStringLiteral("分类名称不能为空.");
    const int size = ColumnSize(table, QStringLiteral("Name"));
    // Measured with TTextConvert::CharCount, the same measure the goods import uses for text
    // columns.
    if (size > 0 && TTextConvert::CharCount(name) > size)
        return QStringLiteral("分类名称不能超过%1个字符.").arg(size);
    return QString();
}
