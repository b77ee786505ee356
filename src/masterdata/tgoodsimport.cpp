/*
 * Maps sheet columns to the fields of a goods set, loads one sheet into the set as a preview, and
 * stores that preview as new rows. Match pairs sheet titles with target captions. LoadPreview
 * fills the set and records in m_sheetRows which sheet row each bookmark came from. Check
 * validates every row, naming that sheet row. Store inserts the rows with consecutive Ids from one
 * NextId inside one transaction. The two public constructors differ only in the target list and
 * the right checked.
 */
#include "masterdata/tgoodsimport.h"

#include "core/eabort.h"
#include "core/econverterror.h"
#include "core/eerror.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tnextid.h"
#include "core/tsheetcell.h"
#include "core/ttextconvert.h"
#include "core/ttransaction.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/tproductset.h"
#include "users/toperator.h"
#include "users/trights.h"

#include <climits>
#include <cmath>

namespace {

constexpr int ProgressStep = 100;

// Reports only on multiples of 100, so a sheet of 250 rows reports 100 and 200 but not 250.
void Report(const std::function<void(int)> &progress, int done)
{
    if (progress && done % ProgressStep == 0)
        progress(done);
}

} // namespace

const QString TGoodsImport::SuccessMessage = QStringLiteral("导入非常成功,建议打开该资料表查证一下!\t\t");

TGoodsImport::TGoodsImport(TGoodsSet &set, QList<TField *> targets, int addRight)
    : m_set(set), m_targets(std::move(targets)), m_addRight(addRight)
{
}

TGoodsImport::TGoodsImport(TMaterialSet &set)
    : TGoodsImport(set,
                   {set.LookIdFld(), set.CodeFld(), set.NameFld(), set.S1Fld(), set.S2Fld(), set.S3Fld(), set.S4Fld(),
                    set.S5Fld(), set.PriceFld(), set.F2Fld(), set.F3Fld(), set.F4Fld(), set.F5Fld(), set.NotesFld(),
                    set.ClassIdFld()},
                   TRights::AddMaterial)
{
}

TGoodsImport::TGoodsImport(TProductSet &set)
    : TGoodsImport(set,
                   {set.LookIdFld(), set.CodeFld(), set.NameFld(), set.S1Fld(), set.S2Fld(), set.S3Fld(), set.S4Fld(),
                    set.S5Fld(), set.F1Fld(), set.F2Fld(), set.F3Fld(), set.F4Fld(), set.F5Fld(), set.NotesFld(),
                    set.ClassIdFld()},
                   TRights::AddProduct)
{
}

QString TGoodsImport::TargetCaption(int target) const
{
    const TField *field = m_targets[target];
    // Compared by pointer, so the class field is recognised whatever its caption says.
    if (field == m_set.ClassIdFld())
        return field->DisplayLabel() + QStringLiteral("(Id号)");
    return field->DisplayLabel();
}

QStringList TGoodsImport::Match(const QStringList &titles) const
{
    QStringList sources;
    for (int target = 0; target < TargetCount(); ++target) {
        const QString caption = TargetCaption(target);
        QString source;
        for (const QString &title : titles) {
            // The first matching title wins; a later title equal to it is ignored, and a target
            // with no match gets empty text.
            if (title.compare(caption, Qt::CaseInsensitive) == 0) {
                source = title;
                break;
            }
        }
        sources << source;
    }
    return sources;
}

void TGoodsImport::LoadPreview(const TSheetTable &sheet, const QStringList &sources,
                               const std::function<void(int)> &progress)
{
    struct TCopy
    {
        TField *Field;
        int Column;
        QString Title;
    };
    QList<TCopy> copies;
    // Stops at the shorter of the two lists, so a short source list leaves the later targets
    // unmapped.
    for (int target = 0; target < TargetCount() && target < sources.size(); ++target) {
        // An exact title lookup; a source name the sheet lacks gives -1 and the target is left
        // NULL.
        const int column = sources[target].isEmpty() ? -1 : int(sheet.Titles.indexOf(sources[target]));
        if (column >= 0)
            copies << TCopy{m_targets[target], column, sheet.Titles[column]};
    }

    m_sheetRows.clear();
    m_set.DisableControls();
    try {
        // Reopening by Id -1 empties the set before the sheet rows are appended.
        m_set.OpenById(-1);
        for (int record = 0; record < sheet.Rows.size(); ++record) {
            const QVariantList &cells = sheet.Rows[record];
            const int sheetRow = TSheetCell::SheetRow(record);
            m_set.Append();
            for (const TCopy &copy : copies)
                TSheetCell::Assign(*copy.Field, cells.value(copy.Column), sheetRow, copy.Title);
            m_set.Post();
            // Keyed by bookmark, so Check and CurrentSheetRow can name the file's row even after
            // the set has been moved or sorted.
            m_sheetRows.insert(m_set.Bookmark(), sheetRow);
            Report(progress, record + 1);
        }
        m_set.First();
    } catch (...) {
        // Half a sheet is no preview: the operator corrects the file and builds it again.
        m_set.CancelEdits();
        m_set.OpenById(-1);
        m_sheetRows.clear();
        m_set.EnableControls();
        throw;
    }
    m_set.EnableControls();
}

int TGoodsImport::CurrentSheetRow() const
{
    // value() answers 0 for a bookmark not in the map, which is how a row added after the preview
    // reports.
    return m_sheetRows.value(m_set.Bookmark());
}

void TGoodsImport::Check() const
{
    // Moves the set's current row even though Check is const; Store puts it back afterwards.
    for (m_set.First(); !m_set.Eof(); m_set.Next()) {
        for (int column = 0; column < m_set.FieldCount(); ++column) {
            const TField *field = m_set.Field(column);
            if (field->IsNull())
                continue;
            // A size of 0 means no limit; otherwise a 20-character name in a column of 10 is
            // refused with its sheet row.
            if (field->IsText() && field->Size() > 0 && TTextConvert::CharCount(field->AsString()) > field->Size())
                throw EConvertError(TSheetCell::RowMessage(CurrentSheetRow(), field->DisplayLabel(),
                                                           QStringLiteral("不能超过%1个字符.").arg(field->Size())));
            // NaN and the infinities are refused here, before the transaction starts.
            if (field->IsNumeric() && !std::isfinite(field->AsFloat()))
                throw EConvertError(TSheetCell::RowMessage(CurrentSheetRow(), field->DisplayLabel(),
                                                           QStringLiteral("必须是一个有限的数值.")));
        }
    }
}

void TGoodsImport::CheckRight() const
{
    CurrentOperator->CheckRight(m_addRight, true);
}

void TGoodsImport::Store(const std::function<void(int)> &progress)
{
    // The right is checked first, so a refusal leaves the set where it was.
    CheckRight();
    // Posts the last pending edit so that Check and the writes see it.
    m_set.PostEdits();
    const TBookmark current = m_set.Bookmark();
    m_set.DisableControls();
    try {
        Check();
        TTransaction transaction(*Database);
        // One NextId holds the table's writers off until the commit, so the following Ids are
        // free as well.
        const int first = m_set.IsEmpty() ? 0 : NextId(m_set.Table());
        // Keeps the last Id, first + RecordCount - 1, within INT_MAX. It is written as a
        // subtraction so the test itself cannot overflow; with 3 rows, first may be at most
        // INT_MAX - 2.
        if (first > INT_MAX - m_set.RecordCount() + 1)
            throw EError(QStringLiteral("表 %1 的编号已用到最大值 %2,不能再增加新记录.").arg(m_set.Table()).arg(INT_MAX));
        for (int row = 0; row < m_set.RecordCount(); ++row) {
            m_set.SetCurrentRow(row);
            // Each row is put into Edit so that SaveCurrent has a pending change to post. Preview
            // rows carry Id 0, so each one is inserted with Id first + row.
            m_set.Edit();
            // SaveCurrent has said why a row was not stored; the whole import then rolls back.
            if (!m_set.SaveCurrent(first + row))
                throw EAbort();
            Report(progress, row + 1);
        }
        // The rows take their Ids only after this commit, through SaveCurrent's commit callbacks.
        transaction.Commit();
    } catch (...) {
        // On failure the current row and the controls are restored before the error propagates.
        m_set.GotoBookmark(current);
        m_set.EnableControls();
        throw;
    }
    m_set.GotoBookmark(current);
    m_set.EnableControls();
}
