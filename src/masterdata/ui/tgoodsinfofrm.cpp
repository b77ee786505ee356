/*
 * Builds the goods browsing window: a tool bar with the pane's add, edit and delete actions, then
 * import, more, print and exit, above a goods pane with a plain tree. A double-click on the grid
 * runs the grid's EditClick, and import, more and print are connected through TCommandRunner. The
 * search row's field pick is read from the caller's remembered int at construction and written
 * back to it in the destructor, so that int must outlive the window.
 */
#include "masterdata/ui/tgoodsinfofrm.h"

#include "core/ui/tcommandrunner.h"
#include "core/ui/ticons.h"
#include "masterdata/tgoodsset.h"
#include "masterdata/ui/tdataimporterfrm.h"
#include "masterdata/ui/tgoodsgrid.h"
#include "masterdata/ui/tgoodspane.h"
#include "masterdata/ui/tgoodssearchrow.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

TGoodsInfoFrm::TGoodsInfoFrm(TClassTree *tree, TGoodsGrid *grid, int &rememberedField, QWidget *owner)
    : TWinFrm(owner),
      m_rememberedField(rememberedField),
      m_toolBar(new QToolBar(this)),
      m_pane(new TGoodsPane(tree, grid, TGoodsPane::PlainTree, this)),
      m_import(new QAction(QStringLiteral("导入"), this)),
      m_more(new QAction(QStringLiteral("更多"), this)),
      m_print(new QAction(TIcons::Icon(QStringLiteral("report_print")), QStringLiteral("打印"), this)),
      m_exit(new QAction(TIcons::Icon(QStringLiteral("exit")), QStringLiteral("  退出  "), this))
{
    SetPlacement(CentreOnMainForm);
    resize(960, 600);

    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->addAction(m_pane->AddAction());
    m_toolBar->addAction(m_pane->EditAction());
    m_toolBar->addAction(m_pane->DeleteAction());
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_import);
    m_toolBar->addAction(m_more);
    m_toolBar->addAction(m_print);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_exit);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_pane, 1);

    TCommandRunner::Connect(grid, &TGoodsGrid::DblClick, this, [grid] { grid->EditClick(); });
    TCommandRunner::Connect(m_import, &QAction::triggered, this, [this] { ImportClick(); });
    TCommandRunner::Connect(m_more, &QAction::triggered, this, [this] { MoreClick(); });
    TCommandRunner::Connect(m_print, &QAction::triggered, this, [this] { PrintClick(); });
    // Exit only closes the window, so it is connected directly rather than through the command
    // runner.
    connect(m_exit, &QAction::triggered, this, &QWidget::close);

    m_pane->SearchRow()->SetFieldIndex(m_rememberedField);
}

TGoodsInfoFrm::~TGoodsInfoFrm()
{
    // The search row still exists here, because Qt deletes child widgets in the QObject
    // destructor, which runs after this body.
    m_rememberedField = m_pane->SearchRow()->FieldIndex();
}

void TGoodsInfoFrm::MoreClick()
{
    // widgetForAction gives the tool button Qt made for the action, so the menu drops under that
    // button.
    m_pane->Grid()->PopupButtonClick(m_toolBar->widgetForAction(m_more));
}

void TGoodsInfoFrm::ImportClick()
{
    const std::unique_ptr<TDataImporterFrm> importer = MakeImporter();
    // The wizard is freed by the unique_ptr however the method is left, whether the right is
    // granted or not.
    importer->Import().CheckRight();
    // Only an accepted import reloads; locating by "Id" brings back the row that was current.
    if (importer->exec() == QDialog::Accepted)
        m_pane->Grid()->GoodsSet()->RefreshAndLocate(QStringLiteral("Id"));
}
