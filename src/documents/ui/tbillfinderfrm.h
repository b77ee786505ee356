#pragma once

#include "core/ui/tbasedlgfrm.h"

class QPushButton;
class TBillList;
class TzrComboBox;
class TzrDateTimePicker;
class TzrDBGrid;
class TzrEdit;

// "入库查找": the search form over a document list. "日期" and "至" bound the date, "单号" finds
// numbers containing the text, "类型" picks the direction (and, for receipts, a second "类型"
// the receipt type); "查询" lists what matches (everything when nothing is given), "重置" empties
// the boxes and keeps the rows until the next search, "打开" or a double-click opens the current
// row's document as the kind does it.
class TBillFinderFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    TBillList *List() const { return m_list; }
    TzrDBGrid *Grid() const { return m_grid; }
    TzrDateTimePicker *DateFromBox() const { return m_dateFrom; }
    TzrDateTimePicker *DateToBox() const { return m_dateTo; }
    TzrEdit *CodeBox() const { return m_code; }
    TzrComboBox *SignBox() const { return m_sign; }
    QPushButton *OpenButton() const { return m_open; }

    void SearchClick();
    void ResetClick();
    // Nothing on an empty result.
    void OpenClick();

protected:
    // Takes the list over; `types` are the receipt types (empty for the other kinds).
    TBillFinderFrm(TBillList *list, int layoutKey, const QList<QPair<QString, int>> &signs,
                   const QList<QPair<QString, int>> &types, QWidget *owner);

    // Opens the document of that Id as the kind does it.
    virtual void Open(int id) = 0;

private:
    TBillList *m_list;
    TzrDateTimePicker *m_dateFrom;
    TzrDateTimePicker *m_dateTo;
    TzrEdit *m_code;
    TzrComboBox *m_type = nullptr;
    TzrComboBox *m_sign;
    TzrDBGrid *m_grid;
    QPushButton *m_open;
};
