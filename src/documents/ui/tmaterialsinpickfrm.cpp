/*
 * Lets the operator pick a receipt line from one of two lists in a stacked widget: page 0 is the
 * requisition grid over its own TMaterialsAppSet, page 1 is the material grid. The radio buttons
 * switch between them. A class picked in the tree, typed search text and a switch of list each
 * update state and rerun ApplyFilter through TCommandRunner. ApplyFilter builds one TCondition for
 * the set behind the list being shown. ChooseClick copies the current requisition or material into
 * a new line, hides the picker and passes the line to the editor's callback.
 */
#include "documents/ui/tmaterialsinpickfrm.h"

#include "core/tcondition.h"
#include "core/ui/tcommandrunner.h"
#include "core/ui/tzredit.h"
#include "documents/tmaterialsappset.h"
#include "grids/ui/tzrdbgrid.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tmaterialclasstree.h"
#include "masterdata/ui/tmaterialgrid.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const int RequisitionLayoutKey = 18;

} // namespace

TMaterialsinPickFrm::TMaterialsinPickFrm(TAddLine addLine, QWidget *owner)
    : TBaseDlgFrm(owner, AtPointer),
      m_addLine(std::move(addLine)),
      m_tree(new TMaterialclassTree),
      m_search(new TzrEdit(Body())),
      m_requisitions(new QRadioButton(QStringLiteral("申购入库"), Body())),
      m_materials(new QRadioButton(QStringLiteral("其他入库"), Body())),
      m_lists(new QStackedWidget(Body())),
      m_apps(new TMaterialsAppSet(this)),
      m_requisitionGrid(new TzrDBGrid),
      m_materialGrid(new TMaterialGrid)
{
    setObjectName(QStringLiteral("MaterialsinPickFrm"));
    setWindowTitle(QStringLiteral("选择"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_search->setObjectName(QStringLiteral("edtSearch"));
    // Checked before the toggled connection below exists, so no filter runs during construction;
    // page 0 is shown by default and holds the requisitions.
    m_requisitions->setChecked(true);

    m_tree->Rebuild();
    m_requisitionGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_requisitionGrid->SetTag(RequisitionLayoutKey);
    // The requisitions are read here for the grid binding and read again by every ShowPicker.
    m_apps->OpenAll();
    m_requisitionGrid->SetDataSet(m_apps);
    m_requisitionGrid->SetLayoutId(RequisitionLayoutKey);
    // The tree and both grids were made without a parent; the stacked widget and the splitter take
    // ownership when the widgets are added.
    m_lists->addWidget(m_requisitionGrid);
    m_lists->addWidget(m_materialGrid);

    auto *options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("搜索:"), Body()));
    options->addWidget(m_search, 1);
    options->addWidget(m_requisitions);
    options->addWidget(m_materials);
    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(options);
    rightLayout->addWidget(m_lists, 1);
    auto *splitter = new QSplitter(Body());
    splitter->addWidget(m_tree);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    // The splitter starts at 180 pixels for the tree and 620 for the lists, and only the list side
    // stretches.
    splitter->setSizes({180, 620});
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    SetOkButton(AddButton(QStringLiteral("选择"), [this] { ChooseClick(); }));
    // Closing only hides the picker, so its list choice, search text and class are still there at
    // the next ShowPicker.
    AddButton(QStringLiteral("关闭"), [this] { hide(); });

    connect(m_tree, &TClassTree::SelectedCodeChanged, this, [this](const QString &code) {
        // The search text is left as it is, but a non-empty m_classId takes priority in
        // ApplyFilter.
        m_classId = code;
        TCommandRunner::Run([this] { ApplyFilter(); }, this);
    });
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        // Typing clears the class even though the tree keeps its selection. Clearing the text as
        // well leaves no terms in the filter.
        m_classId.clear();
        TCommandRunner::Run([this] { ApplyFilter(); }, this);
    });
    connect(m_requisitions, &QRadioButton::toggled, this, [this](bool requisitions) {
        // Index 0 is the requisitions and index 1 the materials, matching the addWidget order. The
        // filter is rebuilt because the two lists use different field names.
        m_lists->setCurrentIndex(requisitions ? 0 : 1);
        TCommandRunner::Run([this] { ApplyFilter(); }, this);
    });
    TCommandRunner::Connect(m_requisitionGrid, &QAbstractItemView::doubleClicked, this, [this] { ChooseClick(); });
    TCommandRunner::Connect(m_materialGrid, &TMaterialGrid::DblClick, this, [this] { ChooseClick(); });
    resize(860, 480);
}

void TMaterialsinPickFrm::ShowPicker()
{
    // The requisitions are read again and the kept filter is applied to the fresh rows.
    m_apps->OpenAll();
    ApplyFilter();
    // The picker is centred horizontally on the pointer and placed 10 pixels below it.
    move(QCursor::pos() + QPoint(-width() / 2, 10));
    show();
    raise();
    activateWindow();
}

void TMaterialsinPickFrm::ApplyFilter()
{
    // The condition is built once per change and compiled once by the set, not per row.
    const bool requisitions = m_requisitions->isChecked();
    // Requisition fields carry a "Material" prefix. With requisitions checked, a search for "abc"
    // tests MaterialCode, MaterialName, MaterialLookId and MaterialS1 to MaterialS5; with
    // materials, it tests Code, Name, LookId and S1 to S5.
    const QString prefix = requisitions ? QStringLiteral("Material") : QString();
    TCondition condition;
    // The class wins over the text. Rows match when their class code (MaterialCataCode or ClassId)
    // begins with the chosen code.
    if (!m_classId.isEmpty())
        condition.StartsWith(requisitions ? QStringLiteral("MaterialCataCode") : QStringLiteral("ClassId"), m_classId);
    else if (!m_search->text().isEmpty())
        condition.AnyContains({prefix + QStringLiteral("Code"), prefix + QStringLiteral("Name"),
                               prefix + QStringLiteral("LookId"), prefix + QStringLiteral("S1"), prefix + QStringLiteral("S2"),
                               prefix + QStringLiteral("S3"), prefix + QStringLiteral("S4"), prefix + QStringLiteral("S5")},
                              m_search->text());
    // With neither a class nor text, the condition has no terms but is still applied to the set
    // being shown.
    TDataSet &set = requisitions ? static_cast<TDataSet &>(*m_apps) : *m_materialGrid->MaterialSet();
    condition.ApplyTo(set);
}

void TMaterialsinPickFrm::ChooseClick()
{
    RMaterialIndl line;
    if (m_requisitions->isChecked()) {
        // With nothing to choose, the picker stays open.
        if (!m_apps->Active() || m_apps->IsEmpty())
            return;
        const RMaterialApp app = m_apps->Record();
        line.MaterialId = app.MaterialId;
        line.MaterialCode = app.MaterialCode;
        line.MaterialName = app.MaterialName;
        line.MaterialS1 = app.MaterialS1;
        line.MaterialS2 = app.MaterialS2;
        line.MaterialS3 = app.MaterialS3;
        line.MaterialS4 = app.MaterialS4;
        line.MaterialS5 = app.MaterialS5;
        // The whole quantity asked for, whatever has arrived already.
        line.Qty = app.Qty;
        // AppId and AppCode tie the line to its requisition; a material line leaves them at their
        // defaults.
        line.AppId = app.Id;
        line.AppCode = app.Code;
    } else {
        TMaterialSet *materials = m_materialGrid->MaterialSet();
        if (!materials->Active() || materials->IsEmpty())
            return;
        const RMaterial material = materials->AsData();
        line.MaterialId = material.Id;
        line.MaterialCode = material.Code;
        line.MaterialName = material.Name;
        line.MaterialS1 = material.S1;
        line.MaterialS2 = material.S2;
        line.MaterialS3 = material.S3;
        line.MaterialS4 = material.S4;
        line.MaterialS5 = material.S5;
    }
    // The picker hides only on a successful choice, before the line is handed to the editor.
    hide();
    m_addLine(line);
}
