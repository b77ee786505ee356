#pragma once

#include <QStyledItemDelegate>

// Cell editor of the editable lists: the program's own edit, so a cell is highlighted and typed
// like every other box, and holds no more than its column takes (0: no limit).
class TzrEditDelegate : public QStyledItemDelegate
{
public:
    explicit TzrEditDelegate(int charLimit = 0, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_charLimit;
};
