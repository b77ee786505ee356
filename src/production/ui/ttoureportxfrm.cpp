/*
 * Shared frame of the per-order windows. The constructor lays out a title band, a read-only header
 * of nine captioned fields and the descendant's grid below, and wires 菜单▼ to that grid's popup.
 * LoadOrder must run in two steps: first the descendant's LoadSet reads its set for the order,
 * then ShowOrder copies the current row of the order set into the header. So the order set has to
 * hold the order once LoadSet returns.
 */
#include "production/ui/ttoureportxfrm.h"

#include "core/tglobals.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/ttitle1fra.h"
#include "grids/ui/tzrdbgrid.h"
#include "masterdata/tcaptions.h"
#include "production/ttouchanset.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Label and edit pairs per header row; each pair takes two grid columns.
constexpr int HeaderColumns = 3;

} // namespace

TTouReportXFrm::TTouReportXFrm(const QString &title, TzrDBGrid *grid, TTouchanSet *order, QWidget *owner)
    : TWinFrm(owner),
      m_order(order),
      m_titleBand(new TTitle1Fra(title, this)),
      m_menuButton(new QPushButton(QStringLiteral("菜单▼"), this))
{
    setWindowTitle(title);
    setWindowState(Qt::WindowMaximized);
    // The header shows the day the order started, whatever the order list shows.
    m_order->TouDateFld()->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));

    const TProductCaptions &product = Captions->Product;
    // Nine captions; ShowOrder fills the edits from fields listed in this same order, so the two
    // lists must stay aligned.
    const QString captions[] = {product.Code, product.Name, product.S1, product.S2, product.S3,
                                product.S4, product.S5, Captions->Order.StartDate, Captions->Order.Qty};
    auto *header = new QWidget(this);
    auto *fields = new QGridLayout(header);
    fields->setContentsMargins(8, 6, 8, 6);
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(4);
    int index = 0;
    for (const QString &caption : captions) {
        auto *label = new QLabel(caption, header);
        auto *edit = new QLineEdit(header);
        edit->setReadOnly(true);
        label->setBuddy(edit);
        // Index 4 lands in row 1, label column 2 and edit column 3; only edit columns stretch, so
        // labels keep their width.
        const int row = index / HeaderColumns;
        const int column = index % HeaderColumns * 2;
        fields->addWidget(label, row, column, Qt::AlignRight);
        fields->addWidget(edit, row, column + 1);
        fields->setColumnStretch(column + 1, 1);
        m_labels << label;
        m_edits << edit;
        ++index;
    }
    // The button goes after the last pair, in the last row's spare column: with nine fields, (9 -
    // 1) / 3 = 2 gives row 2, and column 3 * 2 = 6.
    fields->addWidget(m_menuButton, (index - 1) / HeaderColumns, HeaderColumns * 2, Qt::AlignBottom);

    // The frame takes the grid as its child, so the grid lives and dies with the window.
    grid->setParent(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBand);
    layout->addWidget(header);
    layout->addWidget(grid, 1);

    TCommandRunner::Connect(m_menuButton, &QPushButton::clicked, this,
                            [this, grid] { grid->PopupButtonClick(m_menuButton); });
}

void TTouReportXFrm::LoadOrder(int touchanId)
{
    LoadSet(touchanId);
    ShowOrder();
}

void TTouReportXFrm::ShowOrder()
{
    // With no order row, every header edit is cleared instead of reading fields.
    const bool found = m_order->Active() && !m_order->IsEmpty();
    const TField *values[] = {m_order->ProductCodeFld(), m_order->ProductNameFld(), m_order->ProductS1Fld(),
                              m_order->ProductS2Fld(),   m_order->ProductS3Fld(),   m_order->ProductS4Fld(),
                              m_order->ProductS5Fld(),   m_order->TouDateFld(),     m_order->QtyFld()};
    // The edit count bounds the loop, and it matches the nine values only while the captions and
    // fields lists stay the same length.
    for (int i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(found ? values[i]->DisplayText() : QString());
}
