#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QToolBar;
class TProductBomGrid;
class TProductSet;

// The bill of materials under the products grid: a title naming the product, "修改" opening
// the BOM editor and "扩展  " dropping down the grid's menu, over the lines, which are only shown
// here.
class TProdetailsFra : public QWidget
{
    Q_OBJECT

public:
    explicit TProdetailsFra(QWidget *parent = nullptr);

    // Remembers the product, loads its lines and reads its code for the title.
    void ShowProduct(int productId);
    // The same with the code already known, so the lines are the only statement.
    void ShowProduct(int productId, const QString &code);
    int ProductId() const { return m_productId; }

    TProductBomGrid *Grid() const { return m_grid; }
    QLabel *TitleLabel() const { return m_title; }
    // "修改": the BOM editor for the shown product, the lines read again when it saved.
    QAction *EditAction() const { return m_editAction; }
    QAction *MoreAction() const { return m_moreAction; }

public slots:
    void EditClick();

private:
    QToolBar *m_toolBar;
    QLabel *m_title;
    TProductBomGrid *m_grid;
    TProductSet *m_product;
    QAction *m_editAction;
    QAction *m_moreAction;
    int m_productId = 0;
};
