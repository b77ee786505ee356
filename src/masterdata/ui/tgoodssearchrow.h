#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class TField;
class TGoodsFilter;
class TGoodsSet;
class TzrComboBox;
class TzrEdit;

// The search row under a goods grid: "搜索:助查码" filters by lookup code, "其他" picks one more
// filter field (Code, Name, S1..S5, each under its caption) and "值为" is that field's value.
// Every change writes the lookup text and, with a field picked, its value into the set's filter
// record and filters the set once. A field picked earlier keeps its value when another is
// picked, so both conditions hold until that value is emptied.
class TGoodsSearchRow : public QWidget
{
    Q_OBJECT

public:
    explicit TGoodsSearchRow(QWidget *parent = nullptr);

    // Fills the list from the set's filter fields and empties both boxes; the set is not owned.
    void Bind(TGoodsSet *set);
    // The same over a filter record of goods kept by another list (the production orders'
    // products): `refilter` filters that list once after the values were written.
    void Bind(TGoodsFilter &filter, std::function<void()> refilter);

    // The picked entry of the list, -1 for none.
    int FieldIndex() const;
    // Picks the entry when it names one; anything else leaves nothing picked.
    void SetFieldIndex(int index);

    TzrEdit *LookIdBox() const { return m_lookId; }
    TzrComboBox *FieldList() const { return m_fieldList; }
    TzrEdit *ValueBox() const { return m_value; }

private:
    void Apply();

    TzrEdit *m_lookId;
    TzrComboBox *m_fieldList;
    TzrEdit *m_value;
    TGoodsFilter *m_filter = nullptr;
    std::function<void()> m_refilter;
    QList<TField *> m_fields;
};
