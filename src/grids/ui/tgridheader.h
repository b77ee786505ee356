#pragma once

#include <QHeaderView>

// The title row of the grids. A caption "Group|Title" is drawn on two levels: neighbouring
// columns whose captions start with the same group share one cell above their own titles;
// captions without "|" fill both levels. Every column shows its own sort mark, so several
// columns may carry one at once.
class TGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit TGridHeader(QWidget *parent = nullptr);

    // Height of one level of titles; there are two levels while any caption holds "|".
    void SetLevelHeight(int height);

    // A new model, new columns or new captions: the levels are counted again.
    void setModel(QAbstractItemModel *model) override;
    void reset() override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int section) const override;

private:
    // The parts of a caption: the group (empty without "|") and the title.
    static QString GroupOf(const QString &caption);
    static QString TitleOf(const QString &caption);
    void UpdateLevels();
    QString Caption(int section) const;
    void DrawCell(QPainter *painter, const QRect &rect, int section, const QString &text, bool withMark) const;

    int m_levelHeight = 20;
    int m_levels = 1;
};
