/*
 * The materials pickers come in two forms: one shared modeless picker that adds chosen materials
 * as lines to a target object, and modal pickers made for a single choice. ShowForLines reuses the
 * shared picker while it exists, or else makes one under the main form that deletes itself on
 * close, and binds it to the new target and line callback. Pick runs a modal picker whose accept
 * callback decides whether a choice closes it. Choose hands the current row's data to the accept
 * callback when there is one, and otherwise to the bound line callback.
 */
#include "masterdata/ui/tmaterialspickfrm.h"

#include "core/ui/tapplication.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tgoodspane.h"
#include "masterdata/ui/tmaterialclasstree.h"
#include "masterdata/ui/tmaterialgrid.h"

namespace {

QPointer<TMaterialsPickFrm> &SharedPicker()
{
    // The QPointer turns null once the picker deletes itself on close, so the next ShowForLines
    // makes a new picker.
    static QPointer<TMaterialsPickFrm> picker;
    return picker;
}

} // namespace

TMaterialsPickFrm::TMaterialsPickFrm(QWidget *owner)
    : TGoodsPickFrm(new TMaterialclassTree, new TMaterialGrid, owner)
{
    setObjectName(QStringLiteral("MaterialsPickFrm"));
    setWindowTitle(QStringLiteral("原料搜索"));
}

void TMaterialsPickFrm::ShowForLines(QObject *target, TAddLine addLine)
{
    QPointer<TMaterialsPickFrm> &picker = SharedPicker();
    if (!picker) {
        picker = new TMaterialsPickFrm(TApplication::MainForm());
        picker->setAttribute(Qt::WA_DeleteOnClose);
    }
    picker->BindLines(target, std::move(addLine));
    picker->show();
    picker->raise();
    picker->activateWindow();
}

TMaterialsPickFrm *TMaterialsPickFrm::LinePicker()
{
    return SharedPicker();
}

bool TMaterialsPickFrm::Pick(TAccept accept, QWidget *owner)
{
    TMaterialsPickFrm picker(owner);
    picker.SetAccept(std::move(accept));
    return picker.exec() == QDialog::Accepted;
}

TMaterialGrid *TMaterialsPickFrm::Grid() const
{
    return static_cast<TMaterialGrid *>(Pane()->Grid());
}

void TMaterialsPickFrm::BindLines(QObject *target, TAddLine addLine)
{
    // Dropping the previous target's destroyed connection means the old target's end can no longer
    // hide the picker or clear the new binding.
    Unbind();
    m_target = target;
    m_addLine = std::move(addLine);
    // The caller's lines go with it: a choice after that must not reach them.
    m_targetGone = connect(target, &QObject::destroyed, this, [this] {
        Unbind();
        hide();
    });
}

void TMaterialsPickFrm::Unbind()
{
    disconnect(m_targetGone);
    m_target = nullptr;
    m_addLine = nullptr;
}

void TMaterialsPickFrm::Choose()
{
    const RMaterial material = Grid()->MaterialSet()->AsData();
    if (m_accept) {
        // A false return keeps the picker open for another choice.
        if (m_accept(material)) {
            hide();
            accept();
        }
        return;
    }
    if (!m_target || !m_addLine)
        return;
    // The line picker hides after each choice but stays bound, so it can be shown again for the
    // same target.
    hide();
    // The caller may bind anew or close the picker from inside; run the copy.
    const TAddLine addLine = m_addLine;
    addLine(material);
}
