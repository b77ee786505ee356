/*
 * Prepares a template in two passes. TLayout walks each template page's bands and checks that they
 * fit together. It appends paper pages and records in Placed every band it puts down, with its
 * page, position and current row. Prepare then evaluates the placed bands' texts once the page
 * count is known, so expressions can print the total. PageRows ties each paper page to the data
 * rows printed on it, for the bands repeated per page. The current row and the header to reprint
 * live in TLayout members, which StartPage and FinishPage read when a band forces a page break.
 */
#include "reports/treportengine.h"

#include "reports/ereporterror.h"
#include "reports/tcode128.h"
#include "reports/treportdata.h"
#include "reports/treportsources.h"
#include "reports/treporttemplate.h"
#include "reports/treporttext.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace {

// A data band with the header and footer that go with it.
struct TDataGroup
{
    const TReportBand *Header = nullptr;
    const TReportBand *Data = nullptr;
    const TReportBand *Footer = nullptr;
    // nullptr for a data band bound to no data set: it prints once.
    const TReportData *Rows = nullptr;
};

// A band put on a paper page, with the row it prints; its texts are filled once the number of
// pages is known.
struct TPlacedBand
{
    const TReportBand *Band = nullptr;
    int Page = 0;
    double Top = 0;
    double Left = 0;
    const TReportData *Current = nullptr;
    int Row = 0;
    // Line is the 1-based number of a data row and 0 for every other band. PerPage marks the page
    // header and footer, the only bands handed their page's rows.
    int Line = 0;
    bool PerPage = false;
};

class TLayout
{
public:
    explicit TLayout(const TReportSources &sources) : m_sources(sources) {}

    void Lay(const TReportPage &page)
    {
        m_page = &page;
        // Band pointers are reset for each template page. Groups fills them before StartPage,
        // because StartPage already needs the footer height for m_bottom and the title and page
        // header to print.
        m_title = m_pageHeader = m_pageFooter = m_summary = nullptr;
        const QList<TDataGroup> groups = Groups(page);

        StartPage(true);
        for (const TDataGroup &group : groups)
            LayGroup(group);
        if (m_summary)
            Place(m_summary, nullptr, 0, 0);
        FinishPage();
    }

    QList<TPreparedPage> Pages;
    QList<TPlacedBand> Placed;
    // Per paper page: the rows of each data set printed on it.
    QList<QHash<const TReportData *, QList<int>>> PageRows;

private:
    QList<TDataGroup> Groups(const TReportPage &page)
    {
        const auto fail = [&](const QString &why) {
            throw EReportError(QStringLiteral("报表页 %1 有误: %2").arg(page.Name, why));
        };
        const auto single = [&](const TReportBand *&slot, const TReportBand &band) {
            if (slot)
                fail(QStringLiteral("有两个%1.").arg(TReportBand::KindName(band.Kind)));
            slot = &band;
        };
        // Data sets by name without letter case, in the order of their data bands.
        std::map<QString, TDataGroup> byName;
        // Keys of the data bands in template order; the map alone would sort them by name.
        QStringList order;
        for (const TReportBand &band : page.Bands) {
            switch (band.Kind) {
            case TReportBand::bkReportTitle:
                single(m_title, band);
                break;
            case TReportBand::bkPageHeader:
                single(m_pageHeader, band);
                break;
            case TReportBand::bkPageFooter:
                single(m_pageFooter, band);
                break;
            case TReportBand::bkReportSummary:
                single(m_summary, band);
                break;
            case TReportBand::bkDataHeader:
            case TReportBand::bkData:
            case TReportBand::bkDataFooter: {
                // Bands with no data set all get the key "", so an unnamed header and an unnamed
                // data band form one group that prints once.
                const QString key = band.DataSet.toLower();
                TDataGroup &group = byName[key];
                const TReportBand *&slot = band.Kind == TReportBand::bkDataHeader ? group.Header
                    : band.Kind == TReportBand::bkData                           ? group.Data
                                                                                 : group.Footer;
                if (slot) {
                    fail(QStringLiteral("数据集 \"%1\" 有两个%2.").arg(band.DataSet, TReportBand::KindName(band.Kind)));
                }
                slot = &band;
                if (band.Kind == TReportBand::bkData)
                    order.append(key);
                break;
            }
            }
        }
        QList<TDataGroup> groups;
        // Each group needs its data band. A named band must resolve to a handed-over data set,
        // otherwise preparation fails before anything is placed.
        for (auto &[key, group] : byName) {
            if (!group.Data) {
                const TReportBand *orphan = group.Header ? group.Header : group.Footer;
                fail(QStringLiteral("%1 绑定的数据集 \"%2\" 没有数据区.").arg(TReportBand::KindName(orphan->Kind), orphan->DataSet));
            }
            if (!group.Data->DataSet.isEmpty()) {
                group.Rows = m_sources.DataSet(group.Data->DataSet);
                if (!group.Rows)
                    fail(QStringLiteral("数据区绑定的数据集 \"%1\" 不存在.").arg(group.Data->DataSet));
            }
        }
        for (const QString &key : order)
            groups.append(byName.at(key));
        return groups;
    }

    void LayGroup(const TDataGroup &group)
    {
        // A data band without a data set counts as one row. A data set with no rows still prints
        // its header and footer, and its header then keeps no row with it.
        const int rows = group.Rows ? group.Rows->RowCount() : 1;
        // A header never stands alone at the foot of a page when a row follows it.
        if (group.Header)
            Place(group.Header, group.Rows, 0, 0, rows > 0 ? group.Data->Height : 0, true);
        // Set only after the header is placed, so a page break caused by the header itself does
        // not print it twice. A header not marked for reprinting leaves it null.
        m_reprintHeader = group.Header && group.Header->ReprintOnNewPage ? group.Header : nullptr;
        for (int row = 0; row < rows; ++row) {
            // Set before Place, so if this row starts a new page, the new page's headers show the
            // row about to print. The footer of the page being finished takes its last printed row
            // from PageRows instead.
            m_current = group.Rows;
            m_row = row;
            Place(group.Data, group.Rows, row, row + 1);
            // Recorded after Place, so the row is filed under the page it actually landed on.
            if (group.Rows)
                PageRows.last()[group.Rows].append(row);
        }
        m_reprintHeader = nullptr;
        m_current = nullptr;
        m_row = 0;
        if (group.Footer)
            Place(group.Footer, group.Rows, std::max(rows - 1, 0), 0);
    }

    void StartPage(bool first)
    {
        TPreparedPage page;
        page.PaperWidth = m_page->PaperWidth;
        page.PaperHeight = m_page->PaperHeight;
        page.Orientation = m_page->Orientation;
        Pages.append(page);
        PageRows.append(QHash<const TReportData *, QList<int>>());
        m_y = m_page->MarginTop;
        // Bands may fill down to the top of the page footer. For example, A4 portrait with 10 mm
        // margins and a 15 mm footer gives 297 - 10 - 15 = 272.
        m_bottom = m_page->Height() - m_page->MarginBottom - (m_pageFooter ? m_pageFooter->Height : 0);
        // Only the first paper page of a template page carries the report title, above the page
        // header.
        if (first && m_title)
            Put(m_title, nullptr, 0, 0, false);
        if (m_pageHeader)
            Put(m_pageHeader, m_current, m_row, 0, true);
        if (m_reprintHeader)
            Put(m_reprintHeader, m_current, m_row, 0, false);
        m_fresh = true;
    }

    void FinishPage()
    {
        if (!m_pageFooter)
            return;
        // The footer shows the last row printed on its page.
        const QList<int> rows = PageRows.last().value(m_current);
        // The footer is pinned above the bottom margin whatever height the page used, at 272 in
        // the A4 example and not at m_y.
        m_y = m_page->Height() - m_page->MarginBottom - m_pageFooter->Height;
        Put(m_pageFooter, m_current, rows.isEmpty() ? m_row : rows.last(), 0, true);
    }

    // A band taller than a whole page still goes on a fresh page rather than breaking forever;
    // a page that holds only headings counts as fresh.
    void Place(const TReportBand *band, const TReportData *current, int row, int line, double keepWith = 0, bool heading = false)
    {
        // Example: m_y 265, a 10 mm band and m_bottom 272 give 275 > 272, so the page is finished
        // and the band opens the next one. keepWith adds the first row's height to a data header
        // so the two move together.
        if (!m_fresh && m_y + band->Height + keepWith > m_bottom + Tolerance) {
            FinishPage();
            StartPage(false);
        }
        Put(band, current, row, line, false);
        if (!heading)
            m_fresh = false;
    }

    void Put(const TReportBand *band, const TReportData *current, int row, int line, bool perPage)
    {
        // Page is the index of the last paper page, counting from 0. Left is the left margin,
        // since bands span the printable width.
        Placed.append({band, int(Pages.size()) - 1, m_y, m_page->MarginLeft, current, row, line, perPage});
        m_y += band->Height;
    }

    // Heights typed in millimetres add up with binary noise; a band that fits on paper fits here.
    static constexpr double Tolerance = 1e-6;

    const TReportSources &m_sources;
    const TReportPage *m_page = nullptr;
    const TReportBand *m_title = nullptr;
    const TReportBand *m_pageHeader = nullptr;
    const TReportBand *m_pageFooter = nullptr;
    const TReportBand *m_summary = nullptr;
    const TReportBand *m_reprintHeader = nullptr;
    const TReportData *m_current = nullptr;
    int m_row = 0;
    double m_y = 0;
    double m_bottom = 0;
    bool m_fresh = true;
};

} // namespace

TPreparedReport TReportEngine::Prepare(const TReportTemplate &report, const TReportSources &sources, const QDateTime &now)
{
    // All template pages lay into one run of paper pages, so page numbers and the total count
    // across the whole template.
    TLayout layout(sources);
    for (const TReportPage &page : report.Pages)
        layout.Lay(page);

    TPreparedReport prepared;
    prepared.Pages = layout.Pages;
    // One TReportText per template object, keyed by its address: an object repeated on every row
    // is built once and evaluated for each placement.
    QHash<const TReportObject *, TReportText> texts;
    TReportText::TContext context;
    // The total is only known now, after the whole layout.
    context.TotalPages = int(prepared.Pages.size());
    context.Now = now;
    for (const TPlacedBand &placed : layout.Placed) {
        context.Page = placed.Page + 1;
        context.Current = placed.Current;
        context.Row = placed.Row;
        context.Line = placed.Line;
        // Only the page header and footer get the rows of their page; every other band gets null.
        context.PageRows = placed.PerPage ? &layout.PageRows.at(placed.Page) : nullptr;
        QList<TReportObject> &items = prepared.Pages[placed.Page].Items;
        for (const TReportObject &object : placed.Band->Objects) {
            TReportObject item = object;
            // Band objects are placed relative to the band; adding the band's position makes them
            // relative to the paper. For example, an object at 5 mm in a band at 40 mm lands at 45
            // mm.
            item.Left += placed.Left;
            item.Top += placed.Top;
            if (object.Kind == TReportObject::okText || object.Kind == TReportObject::okBarcode) {
                auto text = texts.find(&object);
                if (text == texts.end())
                    text = texts.insert(&object, TReportText(object.Text, object.Format, sources));
                item.Text = text->Evaluate(context);
                // A code that cannot be printed is reported now rather than drawn as nothing.
                if (object.Kind == TReportObject::okBarcode)
                    TCode128::Symbols(item.Text);
            }
            items.append(std::move(item));
        }
    }
    return prepared;
}
