#pragma once

#include "core/ui/tbasedlgfrm.h"

class QPushButton;
class QTreeWidget;
class TDataSet;

// The sort dialog "排序": one row per stored field of the data set that can be sorted (data
// fields, not binary or memo), in field order, its display label and its direction "升序",
// "降序" or none. A double click cycles a row's direction; "上移(&U)" and "下移(&D)", or a
// drag, change the rows' priority. The sort text is read from the rows with a direction, from
// the top.
class TSortFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    // The data set must outlive the dialog.
    explicit TSortFrm(TDataSet *dataSet, QWidget *owner = nullptr);

    // "Name DESC,Code ASC", empty without any direction. Setting it takes the data set's sort
    // syntax (words split at commas and blanks, a quoted word whole, ascending unless DESC
    // follows), marks the fields it names and moves them to the top in its order; names of no
    // row are passed over.
    QString SortString() const;
    void SetSortString(const QString &sort);
    // The same from the display labels and the direction texts: "名称 降序,编码 升序".
    QString SortLabels() const;

    QTreeWidget *List() const { return m_list; }
    QPushButton *UpButton() const { return m_up; }
    QPushButton *DownButton() const { return m_down; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    // empty → ASC → DESC → empty
    void CycleDirection(int row);
    // Moves the selected row up (-1) or down (1), keeping it selected.
    void MoveSelected(int step);

private:
    void SetDirection(int row, const QString &direction);
    // From the field names and directions, or the labels and direction texts.
    QString Joined(bool labels) const;
    void UpdateButtons();

    QTreeWidget *m_list;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
