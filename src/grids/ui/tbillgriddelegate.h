#pragma once

#include <QStyledItemDelegate>

class TzrBillGrid;

// Cells of the bill grid: edited with a TzrEdit that lets through what the field's kind takes,
// and drawn in the colours of editable and read-only columns.
class TBillGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Read-only cells alternate by row: cream on odd rows, light green on even ones.
    static const QColor OddRowColor;
    static const QColor EvenRowColor;

    explicit TBillGridDelegate(TzrBillGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    TzrBillGrid *m_grid;
};
