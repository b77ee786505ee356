#pragma once

#include "core/tdataset.h"
#include "core/tworkbook.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TGoodsSet;
class TMaterialSet;
class TProductSet;

// The spreadsheet import of materials or products: the master's columns the sheet may fill, the
// rows of one sheet turned into new rows of the set (the preview) and those rows stored.
//
// The preview holds new goods only, so every row is inserted. The rows are checked before the
// first write and stored in one transaction, each write changing exactly one row; they take their
// Ids only once the whole import has been committed, so a failed import leaves the preview as it
// was and storing again inserts them again.
class TGoodsImport
{
public:
    // "导入非常成功,建议打开该资料表查证一下!\t\t"
    static const QString SuccessMessage;

    // LookId, Code, Name, S1 ... S5, Price, F2 ... F5, Notes, ClassId; adding needs right 2.
    explicit TGoodsImport(TMaterialSet &set);
    // LookId, Code, Name, S1 ... S5, F1 ... F5, Notes, ClassId; adding needs right 5.
    explicit TGoodsImport(TProductSet &set);

    TGoodsSet &Set() const { return m_set; }
    int TargetCount() const { return int(m_targets.size()); }
    TField *Target(int target) const { return m_targets[target]; }
    // The field's caption; the class as its caption and "(Id号)", since the sheet gives the
    // class code, not the class name.
    QString TargetCaption(int target) const;

    // One source title per target: the title equal to the target's caption, letter case
    // ignored, or an empty text.
    QStringList Match(const QStringList &titles) const;

    // Opens the set empty and appends one row per sheet row, empty rows too, each target taking
    // its source column's cell (an empty source or a name the sheet lacks leaves it NULL).
    // `progress` hears the number of rows done every 100 rows. A cell the field cannot take
    // raises EConvertError naming its sheet row and column and leaves the set empty.
    void LoadPreview(const TSheetTable &sheet, const QStringList &sources,
                     const std::function<void(int)> &progress = {});

    // Checks every row of the set (texts longer than their columns take, numbers that are not
    // finite), naming the row of the sheet and the column, then inserts them all in one
    // transaction (joining one already open); `progress` hears the rows stored every 100 rows.
    // A refused right raises EAbort; a row that is not stored fails the whole import and
    // nothing of it is stored; errors propagate. The current row stays where it was.
    void Store(const std::function<void(int)> &progress = {});

    // The right to add goods of the kind: refused, its message and EAbort.
    void CheckRight() const;

    // The row of the sheet the current row of the set came from (0 for a row added later).
    int CurrentSheetRow() const;

private:
    TGoodsImport(TGoodsSet &set, QList<TField *> targets, int addRight);
    void Check() const;

    TGoodsSet &m_set;
    QList<TField *> m_targets;
    int m_addRight;
    QHash<TBookmark, int> m_sheetRows;
};
