/*
 * Holds a report template being designed, together with the current selection, and records every
 * edit on a QUndoStack. Each edit goes through Change, which runs a callback on copies of the
 * template and selection, validates the selection and pushes a TCommand holding both snapshots.
 * The stack's redo then calls Apply, which stores the new state and emits Changed, plus
 * SelectionChanged when the selection moved; undo applies the earlier snapshot the same way.
 * Normalize keeps bands in print order, and a data band forms a group with the header and footer
 * of its data set, which change data set and are deleted together.
 */
#include "reports/ui/treportdesign.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

namespace {

// Where a kind of band prints relative to the others.
int Rank(TReportBand::TKind kind)
{
    // Headers, data bands and footers share rank 2 and are ordered within it by PrintOrder; a
    // value outside the enumeration also falls to 2.
    switch (kind) {
    case TReportBand::bkReportTitle:
        return 0;
    case TReportBand::bkPageHeader:
        return 1;
    case TReportBand::bkDataHeader:
    case TReportBand::bkData:
    case TReportBand::bkDataFooter:
        return 2;
    case TReportBand::bkReportSummary:
        return 3;
    case TReportBand::bkPageFooter:
        return 4;
    }
    return 2;
}

bool SameDataSet(const TReportBand &a, const TReportBand &b)
{
    return a.DataSet.compare(b.DataSet, Qt::CaseInsensitive) == 0;
}

int FindBand(const TReportPage &page, TReportBand::TKind kind, const QString &dataSet)
{
    // An empty dataSet finds a band whose data set name is empty, which is how CanAddBand looks
    // for a data band that prints once.
    for (int i = 0; i < page.Bands.size(); ++i) {
        const TReportBand &band = page.Bands.at(i);
        if (band.Kind == kind && band.DataSet.compare(dataSet, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool HasKind(const TReportPage &page, TReportBand::TKind kind)
{
    return std::any_of(page.Bands.begin(), page.Bands.end(), [kind](const TReportBand &band) { return band.Kind == kind; });
}

QList<int> PrintOrder(const TReportPage &page)
{
    // Data groups keep the order of their data bands; a header or footer without a data band
    // (a file written by hand) comes after them.
    QStringList groups;
    for (const TReportBand &band : page.Bands) {
        if (band.Kind == TReportBand::bkData)
            groups.append(band.DataSet.toLower());
    }
    // The sort key is (rank, group, place in group, index). Bands [PageFooter, Data d1, DataHeader
    // d1, ReportTitle] get (4,0,0,0), (2,0,1,1), (2,0,0,2) and (0,0,0,3), so the order is [3, 2,
    // 1, 0]. The index breaks ties, so equal bands keep their order.
    const auto key = [&](int index) {
        const TReportBand &band = page.Bands.at(index);
        const int rank = Rank(band.Kind);
        int group = 0;
        int inGroup = 0;
        if (rank == 2) {
            // Groups match by lower-cased name; a header or footer whose data set has no data band
            // gets the number after the last group.
            group = int(groups.indexOf(band.DataSet.toLower()));
            if (group < 0)
                group = int(groups.size());
            inGroup = band.Kind == TReportBand::bkDataHeader ? 0 : band.Kind == TReportBand::bkData ? 1 : 2;
        }
        return std::make_tuple(rank, group, inGroup, index);
    };
    QList<int> order;
    for (int i = 0; i < page.Bands.size(); ++i)
        order.append(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

// Puts the bands in print order; answers where band `index` went.
int Normalize(TReportPage &page, int index)
{
    const QList<int> order = PrintOrder(page);
    QList<TReportBand> bands;
    for (int i : order)
        bands.append(page.Bands.at(i));
    page.Bands = bands;
    // If the band appended at index 4 sorts to position 1, this returns 1, so the selection
    // follows the band.
    return int(order.indexOf(index));
}

double DefaultHeight(TReportBand::TKind kind)
{
    return kind == TReportBand::bkData || kind == TReportBand::bkDataHeader ? 7 : 10;
}

} // namespace

// One step of the history: the template and the selection before and after it.
class TReportDesign::TCommand : public QUndoCommand
{
public:
    TCommand(TReportDesign *design, const QString &text, int merge, TReportTemplate before, TDesignSelection selectionBefore,
             TReportTemplate after, TDesignSelection selectionAfter)
        : QUndoCommand(text), m_design(design), m_merge(merge), m_before(std::move(before)),
          m_selectionBefore(std::move(selectionBefore)), m_after(std::move(after)), m_selectionAfter(std::move(selectionAfter))
    {
    }

    // Each step stores whole templates, so undo and redo just put a snapshot back through Apply.
    void undo() override { m_design->Apply(m_before, m_selectionBefore); }
    void redo() override { m_design->Apply(m_after, m_selectionAfter); }
    // QUndoStack calls mergeWith only on consecutive commands that share an id other than -1; the
    // callers choose the id.
    int id() const override { return m_merge; }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const TCommand *>(other);
        // Steps merge only while the selection stays the same, as with repeated nudges of the same
        // objects. The merged step keeps the first step's before state, so one undo goes back to
        // where the series began.
        if (next->m_selectionBefore != m_selectionAfter || next->m_selectionAfter != m_selectionAfter)
            return false;
        m_after = next->m_after;
        return true;
    }

private:
    TReportDesign *m_design;
    int m_merge;
    TReportTemplate m_before;
    TDesignSelection m_selectionBefore;
    TReportTemplate m_after;
    TDesignSelection m_selectionAfter;
};

TReportDesign::TReportDesign(QObject *parent)
    : QObject(parent), m_template(TReportTemplate::Empty()), m_undo(new QUndoStack(this))
{
}

void TReportDesign::Reset(const TReportTemplate &report)
{
    // Clearing the history first makes the load impossible to undo. A template with no pages is
    // replaced by Empty(), so Valid always has a page to clamp to.
    m_undo->clear();
    Apply(report.Pages.isEmpty() ? TReportTemplate::Empty() : report, TDesignSelection());
}

void TReportDesign::Replace(const TReportTemplate &report, const QString &text)
{
    // Unlike Reset, this is one step that can be undone.
    Change(text, mgNone, [&](TReportTemplate &t, TDesignSelection &selection) {
        t = report.Pages.isEmpty() ? TReportTemplate::Empty() : report;
        selection = TDesignSelection();
    });
}

void TReportDesign::Select(const TDesignSelection &selection)
{
    const TDesignSelection valid = Valid(m_template, selection);
    // The selection is first brought into range, and no signal is emitted when it ends up
    // unchanged.
    if (valid == m_selection)
        return;
    m_selection = valid;
    emit SelectionChanged();
}

void TReportDesign::SelectPage(int page)
{
    TDesignSelection selection;
    selection.Page = page;
    Select(selection);
}

void TReportDesign::SelectBand(int band)
{
    Select({m_selection.Page, band, {}});
}

void TReportDesign::SelectObjects(int band, const QList<int> &objects)
{
    Select({m_selection.Page, band, objects});
}

QList<TReportObject> TReportDesign::SelectedObjects() const
{
    QList<TReportObject> objects;
    // Relies on m_selection having passed Valid, so the band and object indices are in range.
    if (m_selection.Band < 0)
        return objects;
    const TReportBand &band = CurrentPage().Bands.at(m_selection.Band);
    for (int i : m_selection.Objects)
        objects.append(band.Objects.at(i));
    return objects;
}

QList<int> TReportDesign::BandOrder() const
{
    return PrintOrder(CurrentPage());
}

void TReportDesign::AddObject(int band, const TReportObject &object)
{
    Change(QStringLiteral("添加对象"), mgNone, [&](TReportTemplate &t, TDesignSelection &selection) {
        QList<TReportObject> &objects = t.Pages[selection.Page].Bands[band].Objects;
        objects.append(object);
        selection.Band = band;
        selection.Objects = {int(objects.size()) - 1};
    });
}

void TReportDesign::Paste(const QList<TReportObject> &pasted)
{
    if (pasted.isEmpty() || CurrentPage().Bands.isEmpty())
        return;
    // Pastes into the selected band, else into the first band in print order.
    const int band = m_selection.Band >= 0 ? m_selection.Band : BandOrder().first();
    Change(QStringLiteral("粘贴"), mgNone, [&](TReportTemplate &t, TDesignSelection &selection) {
        QList<TReportObject> &objects = t.Pages[selection.Page].Bands[band].Objects;
        // Copies pasted where their originals lie are moved aside to be seen.
        const bool covered = std::any_of(pasted.begin(), pasted.end(), [&](const TReportObject &object) { return objects.contains(object); });
        selection.Band = band;
        selection.Objects.clear();
        for (TReportObject object : pasted) {
            if (covered) {
                object.Left += 2;
                object.Top += 2;
            }
            // The new objects become the selection, their indices being the positions they are
            // appended at.
            selection.Objects.append(int(objects.size()));
            objects.append(object);
        }
    });
}

void TReportDesign::MoveSelected(double dx, double dy, int merge)
{
    ChangeSelected(QStringLiteral("移动"), merge, [dx, dy](TReportObject &object) {
        object.Left += dx;
        object.Top += dy;
    });
}

void TReportDesign::ResizeSelected(double dWidth, double dHeight, int merge)
{
    ChangeSelected(QStringLiteral("改变大小"), merge, [dWidth, dHeight](TReportObject &object) {
        // A line may shrink to zero width or height; any other object keeps at least 1.
        const double least = object.Kind == TReportObject::okLine ? 0 : 1;
        object.Width = std::max(least, object.Width + dWidth);
        object.Height = std::max(least, object.Height + dHeight);
    });
}

void TReportDesign::SetGeometry(int band, int object, const QRectF &rect)
{
    Change(QStringLiteral("改变大小"), mgNone, [&](TReportTemplate &t, TDesignSelection &selection) {
        TReportObject &target = t.Pages[selection.Page].Bands[band].Objects[object];
        target.Left = rect.left();
        target.Top = rect.top();
        target.Width = rect.width();
        target.Height = rect.height();
    });
}

void TReportDesign::ChangeSelected(const QString &text, int merge, const std::function<void(TReportObject &)> &change)
{
    if (m_selection.Band < 0 || m_selection.Objects.isEmpty())
        return;
    Change(text, merge, [&](TReportTemplate &t, TDesignSelection &selection) {
        QList<TReportObject> &objects = t.Pages[selection.Page].Bands[selection.Band].Objects;
        for (int i : selection.Objects)
            change(objects[i]);
    });
}

void TReportDesign::DeleteSelected()
{
    if (m_selection.Band < 0)
        return;
    // With a band selected but no objects, deleting removes the band, and with it its group.
    if (m_selection.Objects.isEmpty()) {
        DeleteBand(m_selection.Band);
        return;
    }
    Change(QStringLiteral("删除对象"), mgNone, [&](TReportTemplate &t, TDesignSelection &selection) {
        QList<TReportObject> &objects = t.Pages[selection.Page].Bands[selection.Band].Objects;
        QList<int> doomed = selection.Objects;
        // Removing from the highest index down keeps the lower indices pointing at their objects;
        // removing 1 and then 3 would delete the object that had moved into 3.
        std::sort(doomed.begin(), doomed.end(), std::greater<int>());
        for (int i : doomed)
            objects.removeAt(i);
        selection.Objects.clear();
    });
}

bool TReportDesign::CanAddBand(TReportBand::TKind kind) const
{
    const TReportPage &page = CurrentPage();
    switch (kind) {
    // A data band may be added while no band prints once (empty data set) or while some data set
    // has no data band yet.
    case TReportBand::bkData:
        // Each data set prints in one data band; a band without one prints once.
        return FindBand(page, TReportBand::bkData, QString()) < 0
            || std::any_of(m_dataSets.begin(), m_dataSets.end(),
                [&](const QString &name) { return FindBand(page, TReportBand::bkData, name) < 0; });
    case TReportBand::bkDataHeader:
    case TReportBand::bkDataFooter:
        // A header or footer needs a data band that lacks one of that kind.
        return std::any_of(page.Bands.begin(), page.Bands.end(), [&](const TReportBand &band) {
            return band.Kind == TReportBand::bkData && FindBand(page, kind, band.DataSet) < 0;
        });
    default:
        return !HasKind(page, kind);
    }
}

void TReportDesign::AddBand(TReportBand::TKind kind)
{
    if (!CanAddBand(kind))
        return;
    const TReportPage &page = CurrentPage();
    TReportBand band;
    band.Kind = kind;
    band.Height = DefaultHeight(kind);
    if (kind == TReportBand::bkData) {
        // A new data band takes the first data set that has no band; when every one has a band,
        // its data set stays empty and it prints once.
        const auto unused = std::find_if(m_dataSets.begin(), m_dataSets.end(),
            [&](const QString &name) { return FindBand(page, TReportBand::bkData, name) < 0; });
        if (unused != m_dataSets.end())
            band.DataSet = *unused;
    } else if (kind == TReportBand::bkDataHeader || kind == TReportBand::bkDataFooter) {
        const auto lacks = [&](int i) {
            return i >= 0 && page.Bands.at(i).Kind == TReportBand::bkData && FindBand(page, kind, page.Bands.at(i).DataSet) < 0;
        };
        // Uses the selected band when it is a data band lacking this kind, otherwise the first
        // such band in print order; CanAddBand has made sure one exists.
        int data = m_selection.Band;
        if (!lacks(data)) {
            for (int i : BandOrder()) {
                if (lacks(i)) {
                    data = i;
                    break;
                }
            }
        }
        band.DataSet = page.Bands.at(data).DataSet;
    }
    Change(QStringLiteral("添加") + TReportBand::KindName(kind), mgNone, [&](TReportTemplate &t, TDesignSelection &selection) {
        TReportPage &target = t.Pages[selection.Page];
        target.Bands.append(band);
        // Normalize moves the appended band into print order, and the selection follows it.
        selection.Band = Normalize(target, int(target.Bands.size()) - 1);
        selection.Objects.clear();
    });
}

void TReportDesign::ChangeBand(int band, const QString &text, int merge, const std::function<void(TReportBand &)> &change)
{
    Change(text, merge, [&](TReportTemplate &t, TDesignSelection &selection) { change(t.Pages[selection.Page].Bands[band]); });
}

QList<int> TReportDesign::Group(const TReportPage &page, int band)
{
    // A data band's group is the band itself plus the header and footer of its data set; any other
    // band stands alone.
    if (page.Bands.at(band).Kind != TReportBand::bkData)
        return {band};
    QList<int> group;
    for (int i = 0; i < page.Bands.size(); ++i) {
        const TReportBand &other = page.Bands.at(i);
        if (i == band
            || ((other.Kind == TReportBand::bkDataHeader || other.Kind == TReportBand::bkDataFooter)
                && SameDataSet(other, page.Bands.at(band))))
            group.append(i);
    }
    return group;
}

void TReportDesign::SetBandDataSet(int band, const QString &dataSet)
{
    const TReportPage &page = CurrentPage();
    // Nothing happens for a band that is not a data band, for an unchanged name, or for a name
    // another data band already uses, which keeps one data band per data set.
    if (page.Bands.at(band).Kind != TReportBand::bkData || page.Bands.at(band).DataSet.compare(dataSet, Qt::CaseInsensitive) == 0
        || FindBand(page, TReportBand::bkData, dataSet) >= 0)
        return;
    // The group is found before the change, so the header and footer move to the new data set
    // together with their data band.
    const QList<int> group = Group(page, band);
    Change(QStringLiteral("改变数据集"), mgNone, [&](TReportTemplate &t, TDesignSelection &selection) {
        for (int i : group)
            t.Pages[selection.Page].Bands[i].DataSet = dataSet;
    });
}

void TReportDesign::DeleteBand(int band)
{
    // Deleting a data band takes its header and footer with it, removed from the highest index
    // down.
    QList<int> doomed = Group(CurrentPage(), band);
    std::sort(doomed.begin(), doomed.end(), std::greater<int>());
    Change(QStringLiteral("删除") + TReportBand::KindName(CurrentPage().Bands.at(band).Kind), mgNone,
        [&](TReportTemplate &t, TDesignSelection &selection) {
            for (int i : doomed)
                t.Pages[selection.Page].Bands.removeAt(i);
            selection.Band = -1;
            selection.Objects.clear();
        });
}

void TReportDesign::ChangePage(const QString &text, int merge, const std::function<void(TReportPage &)> &change)
{
    Change(text, merge, [&](TReportTemplate &t, TDesignSelection &selection) { change(t.Pages[selection.Page]); });
}

void TReportDesign::AddPage()
{
    Change(QStringLiteral("添加页"), mgNone, [&](TReportTemplate &t, TDesignSelection &selection) {
        TReportPage page;
        // The paper of the page before, a name of its own.
        const TReportPage &last = t.Pages.last();
        page.PaperWidth = last.PaperWidth;
        page.PaperHeight = last.PaperHeight;
        page.Orientation = last.Orientation;
        // The name follows the new page count: with two pages, the new one is "Page3".
        page.Name = QStringLiteral("Page%1").arg(t.Pages.size() + 1);
        t.Pages.append(page);
        selection = TDesignSelection();
        selection.Page = int(t.Pages.size()) - 1;
    });
}

void TReportDesign::DeletePage()
{
    // The last page is never deleted, so the template always keeps at least one page.
    if (m_template.Pages.size() < 2)
        return;
    Change(QStringLiteral("删除页"), mgNone, [&](TReportTemplate &t, TDesignSelection &selection) {
        t.Pages.removeAt(selection.Page);
        selection = TDesignSelection();
        // The selection stays at the same position, or moves to the new last page when the last
        // one was deleted.
        selection.Page = std::min(m_selection.Page, int(t.Pages.size()) - 1);
    });
}

void TReportDesign::Change(const QString &text, int merge,
    const std::function<void(TReportTemplate &, TDesignSelection &)> &change)
{
    // The callback works on copies, so one that throws leaves the design as it was.
    TReportTemplate after = m_template;
    TDesignSelection selection = m_selection;
    change(after, selection);
    selection = Valid(after, selection);
    // An edit that changes nothing leaves no step in the history.
    if (after == m_template && selection == m_selection)
        return;
    // QUndoStack::push calls redo, which runs Apply with the new state; the stack may also merge
    // this step into the one before it.
    m_undo->push(new TCommand(this, text, merge, m_template, m_selection, after, selection));
}

void TReportDesign::Apply(const TReportTemplate &report, const TDesignSelection &selection)
{
    m_template = report;
    const TDesignSelection valid = Valid(m_template, selection);
    const bool moved = valid != m_selection;
    m_selection = valid;
    // Changed is emitted on every apply, and SelectionChanged only when the validated selection
    // differs.
    emit Changed();
    if (moved)
        emit SelectionChanged();
}

TDesignSelection TReportDesign::Valid(const TReportTemplate &report, TDesignSelection selection)
{
    // Pages are clamped into range; Reset, Replace and DeletePage keep at least one page in the
    // template.
    selection.Page = std::clamp(selection.Page, 0, int(report.Pages.size()) - 1);
    const TReportPage &page = report.Pages.at(selection.Page);
    if (selection.Band < 0 || selection.Band >= page.Bands.size()) {
        selection.Band = -1;
        selection.Objects.clear();
        return selection;
    }
    const int count = int(page.Bands.at(selection.Band).Objects.size());
    // Out-of-range objects are dropped and the rest are sorted with duplicates removed: {3, 1, 3,
    // 9} in a band of 4 objects becomes {1, 3}.
    selection.Objects.removeIf([count](int i) { return i < 0 || i >= count; });
    std::sort(selection.Objects.begin(), selection.Objects.end());
    selection.Objects.erase(std::unique(selection.Objects.begin(), selection.Objects.end()), selection.Objects.end());
    return selection;
}
