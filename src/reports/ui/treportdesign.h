#pragma once

#include "reports/treporttemplate.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QStringList>
#include <functional>

class QUndoStack;

// What the designer has selected on its current page: objects of one band, or a band (no
// objects), or the page itself (no band).
struct TDesignSelection
{
    int Page = 0;
    int Band = -1;
    QList<int> Objects;

    bool operator==(const TDesignSelection &other) const = default;
};

// The template being designed, with its selection and its undo history. Every change is one
// step of the undo stack holding the template before and after it; changes that follow each
// other on the same selection with the same merge id (typing into a text, moving with the
// arrow keys) make one step. Bands are kept in print order, and a data band's header and
// footer follow it when its data set changes or it is deleted, so the designer cannot build a
// template the engine refuses.
class TReportDesign : public QObject
{
    Q_OBJECT

public:
    // Merge ids of changes that make one undo step while repeated.
    enum TMerge { mgNone = -1, mgKeyMove = 1, mgKeyResize, mgProperty = 100 };

    explicit TReportDesign(QObject *parent = nullptr);

    const TReportTemplate &Template() const { return m_template; }
    // Starts over on `report`: no history, first page, nothing selected.
    void Reset(const TReportTemplate &report);
    // Replaces the whole template as one undo step (a file opened).
    void Replace(const TReportTemplate &report, const QString &text);
    QUndoStack *UndoStack() const { return m_undo; }

    // The data sets the printing screen hands over ("d0", "d1"…), offered to data bands.
    void SetDataSets(const QStringList &names) { m_dataSets = names; }
    const QStringList &DataSets() const { return m_dataSets; }

    const TDesignSelection &Selection() const { return m_selection; }
    void Select(const TDesignSelection &selection);
    void SelectPage(int page);
    void SelectBand(int band);
    void SelectObjects(int band, const QList<int> &objects);
    const TReportPage &CurrentPage() const { return m_template.Pages.at(m_selection.Page); }
    QList<TReportObject> SelectedObjects() const;

    // The current page's bands in print order: report title, page header, each data band
    // between its header and footer, report summary, page footer.
    QList<int> BandOrder() const;

    void AddObject(int band, const TReportObject &object);
    // Adds copies of `objects` to the selected band (the band of the selected objects), or to
    // the first band when nothing is selected, and selects them.
    void Paste(const QList<TReportObject> &objects);
    void MoveSelected(double dx, double dy, int merge = mgNone);
    // Changes width and height; neither goes below 0 (a line), other kinds keep 1 mm.
    void ResizeSelected(double dWidth, double dHeight, int merge = mgNone);
    void SetGeometry(int band, int object, const QRectF &rect);
    // Applies `change` to every selected object.
    void ChangeSelected(const QString &text, int merge, const std::function<void(TReportObject &)> &change);
    void DeleteSelected();

    bool CanAddBand(TReportBand::TKind kind) const;
    // A data band takes the first data set without one; its header and footer go with the
    // selected data band, or the first without one. Selects the new band.
    void AddBand(TReportBand::TKind kind);
    void ChangeBand(int band, const QString &text, int merge, const std::function<void(TReportBand &)> &change);
    // Moves the data band with its header and footer to `dataSet`.
    void SetBandDataSet(int band, const QString &dataSet);
    // Deletes the band; a data band takes its header and footer with it.
    void DeleteBand(int band);

    void ChangePage(const QString &text, int merge, const std::function<void(TReportPage &)> &change);
    void AddPage();
    // The last page is never deleted.
    void DeletePage();

signals:
    // The template changed (also by undo and redo).
    void Changed();
    void SelectionChanged();

private:
    class TCommand;
    friend class TCommand;

    void Change(const QString &text, int merge, const std::function<void(TReportTemplate &, TDesignSelection &)> &change);
    void Apply(const TReportTemplate &report, const TDesignSelection &selection);
    static TDesignSelection Valid(const TReportTemplate &report, TDesignSelection selection);
    static QList<int> Group(const TReportPage &page, int band);

    TReportTemplate m_template;
    TDesignSelection m_selection;
    QStringList m_dataSets;
    QUndoStack *m_undo;
};
