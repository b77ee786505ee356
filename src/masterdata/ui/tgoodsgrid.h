#pragma once

#include "grids/ui/tzrgridcx.h"

#include <QString>

class TGoodsSet;

// The grid of a goods window or picker: it owns its set, opened with every row when the grid is
// made, filters it by the class chosen in the class tree, and carries the three commands the
// windows put on their tool bars, menus and double-click. Editing several selected rows at once
// goes through the set's batch update.
class TGoodsGrid : public TzrGridcx
{
    Q_OBJECT

public:
    TGoodsSet *GoodsSet() const { return m_set; }

    // The class whose goods show, those of its sub-classes included; empty shows every row.
    const QString &ClassId() const { return m_classId; }
    void SetClassId(const QString &code);

    // The edit right, then the grid's batch update.
    void BatchUpdateClick() override;

public slots:
    // Adds a row under the grid's class.
    void AddClick();
    // The dialog for the current row when fewer than two rows are selected, the batch update
    // otherwise.
    void EditClick();
    // "当前记录" confirmed, then the current row deleted; nothing on an empty grid.
    void DeleteClick();

protected:
    // Takes `set` over, opens it and shows it under the layout key.
    TGoodsGrid(TGoodsSet *set, int layoutKey, QWidget *parent);

    virtual void AddRow(const QString &classId) = 0;
    virtual void EditRow() = 0;

private:
    TGoodsSet *m_set;
    QString m_classId;
};
