#include "core/ui/tzreditdelegate.h"

#include "core/ui/tzredit.h"

TzrEditDelegate::TzrEditDelegate(int charLimit, QObject *parent) : QStyledItemDelegate(parent), m_charLimit(charLimit)
{
}

QWidget *TzrEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *edit = new TzrEdit(parent);
    // Inside a list, Enter hands the cell's text to the list (the list moves on), not to the next
    // box of the window.
    edit->SetTabOnEnter(false);
    edit->SetCharLimit(m_charLimit);
    return edit;
}
