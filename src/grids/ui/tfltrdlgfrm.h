#pragma once

#include "core/ui/tbasedlgfrm.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TDataSet;

// The filter dialog "过滤", above other windows: page 1 ("请选择过滤项目") lists the shown text
// fields of the data set, page 2 ("请输入关键字") takes a keyword. "确定" filters the data set
// to the rows whose field holds the keyword anywhere, replacing any filter it had; an empty
// keyword shows every row again.
class TFltrDlgFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    // The data set must outlive the dialog.
    explicit TFltrDlgFrm(TDataSet *dataSet, QWidget *owner = nullptr);

    QListWidget *FieldList() const { return m_fields; }
    QLineEdit *KeywordEdit() const { return m_keyword; }
    QPushButton *NextButton() const { return m_next; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    // The page shown: 0 or 1.
    int Page() const;
    void NextClick();

    void accept() override;

private:
    void UpdateButtons();

    TDataSet *m_dataSet;
    QStackedWidget *m_pages;
    QListWidget *m_fields;
    QLineEdit *m_keyword;
    QPushButton *m_next;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
