#pragma once

#include "core/ui/tbasedlgfrm.h"

#include <vector>

class QPushButton;
class TField;
class TzrComboBox;
class TzrEdit;

// The batch update dialog "修改": which field ("项目") gets which value ("值为") in every
// selected row. "确定" closes it only once a field is chosen.
class TBatchUpdateFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    explicit TBatchUpdateFrm(QWidget *owner = nullptr);

    // The fields offered, by their display labels, in this order; none is chosen.
    void SetItems(const std::vector<TField *> &fields);
    const std::vector<TField *> &Items() const { return m_fields; }
    // The chosen entry, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The chosen field, or null.
    TField *ChosenField() const;
    QString Value() const;
    void SetValue(const QString &value);

    TzrComboBox *ItemBox() const { return m_items; }
    TzrEdit *ValueEdit() const { return m_value; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

    void accept() override;

private:
    // Numbers and dates take only what their kind can hold while typing.
    void FollowChosenField();

    std::vector<TField *> m_fields;
    TzrComboBox *m_items;
    TzrEdit *m_value;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
