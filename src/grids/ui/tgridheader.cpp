/*
 * Draws a horizontal header whose captions may split at the first "|" into a shared group cell
 * above a title. UpdateLevels chooses one or two levels and fixes the header height from that. It
 * is rerun whenever the model, its header data, the section count or the level height changes.
 * paintSection either draws the whole caption in one cell, or finds the run of visible neighbours
 * sharing the group and draws the group across that run above the section's own title. DrawCell is
 * the one place that styles a cell and picks its sort mark.
 */
#include "grids/ui/tgridheader.h"

#include "grids/tgridcolumn.h"
#include "grids/ui/tdatasetmodel.h"

#include <QPainter>
#include <QStyleOptionHeader>

TGridHeader::TGridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // Adding or removing columns may add or drop the last caption that holds a bar.
    connect(this, &QHeaderView::sectionCountChanged, this, &TGridHeader::UpdateLevels);
    UpdateLevels();
}

void TGridHeader::setModel(QAbstractItemModel *model)
{
    // The old model is disconnected so its caption changes no longer recount these levels.
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::headerDataChanged, this, &TGridHeader::UpdateLevels);
    QHeaderView::setModel(model);
    if (model)
        connect(model, &QAbstractItemModel::headerDataChanged, this, &TGridHeader::UpdateLevels);
    UpdateLevels();
}

void TGridHeader::reset()
{
    QHeaderView::reset();
    UpdateLevels();
}

void TGridHeader::SetLevelHeight(int height)
{
    m_levelHeight = height;
    UpdateLevels();
}

QString TGridHeader::GroupOf(const QString &caption)
{
    // Only the first bar splits: "A|B|C" gives group "A" and title "B|C", while "Total" gives an
    // empty group.
    const qsizetype bar = caption.indexOf(u'|');
    return bar < 0 ? QString() : caption.left(bar);
}

QString TGridHeader::TitleOf(const QString &caption)
{
    const qsizetype bar = caption.indexOf(u'|');
    return bar < 0 ? caption : caption.mid(bar + 1);
}

QString TGridHeader::Caption(int section) const
{
    return model() ? model()->headerData(section, orientation(), Qt::DisplayRole).toString() : QString();
}

void TGridHeader::UpdateLevels()
{
    // Every section counts, hidden ones too, so a hidden grouped column still keeps two levels.
    int levels = 1;
    for (int section = 0; section < count(); ++section) {
        if (Caption(section).contains(u'|')) {
            levels = 2;
            break;
        }
    }
    m_levels = levels;
    // E.g. two levels at the default 20 px fix the height at 40.
    setFixedHeight(m_levels * m_levelHeight);
    viewport()->update();
}

void TGridHeader::DrawCell(QPainter *painter, const QRect &rect, int section, const QString &text,
                           bool withMark) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = section;
    option.text = text;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    option.state |= QStyle::State_Raised;
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    // Group cells pass withMark false, so a sort mark is drawn only on a column's own title cell.
    if (withMark && model()) {
        const auto mark = TSortMark(model()->headerData(section, orientation(), TDataSetModel::SortMarkRole).toInt());
        option.sortIndicator = mark == TSortMark::Ascending    ? QStyleOptionHeader::SortUp
                               : mark == TSortMark::Descending ? QStyleOptionHeader::SortDown
                                                               : QStyleOptionHeader::None;
    }
    painter->save();
    // The group cell runs beyond the section being painted; the clip keeps it inside the viewport.
    painter->setClipRect(rect.intersected(viewport()->rect()));
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}

void TGridHeader::paintSection(QPainter *painter, const QRect &rect, int section) const
{
    if (!rect.isValid())
        return;
    const QString caption = Caption(section);
    // With one level, or no bar in this caption, the caption fills the section's full height.
    if (m_levels < 2 || !caption.contains(u'|')) {
        DrawCell(painter, rect, section, caption, true);
        return;
    }
    const QString group = GroupOf(caption);
    auto sameGroup = [&](int visual) {
        const int logical = logicalIndex(visual);
        if (logical < 0 || isSectionHidden(logical))
            return false;
        const QString other = Caption(logical);
        return other.contains(u'|') && GroupOf(other) == group;
    };
    // first and last end as the visual bounds of the group's run around this section.
    int first = visualIndex(section);
    int last = first;
    // Hidden neighbours do not break a group: the visible ones still share its cell.
    for (int visual = first - 1; visual >= 0; --visual) {
        if (isSectionHidden(logicalIndex(visual)))
            continue;
        if (!sameGroup(visual))
            break;
        first = visual;
    }
    for (int visual = last + 1; visual < count(); ++visual) {
        if (isSectionHidden(logicalIndex(visual)))
            continue;
        if (!sameGroup(visual))
            break;
        last = visual;
    }
    const int left = sectionViewportPosition(logicalIndex(first));
    const int right = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
    const int top = rect.top();
    const int split = top + m_levelHeight;
    // Each section of the run draws the same spanning cell, so the group is drawn alike from
    // whichever of its sections is repainted.
    DrawCell(painter, QRect(left, top, right - left, m_levelHeight), section, group, false);
    // The title fills the rest: for a section from top 0 to bottom 39 with level height 20, the
    // group takes 0 to 19 and the title 20 to 39.
    DrawCell(painter, QRect(rect.left(), split, rect.width(), rect.bottom() - split + 1), section,
             TitleOf(caption), true);
}
