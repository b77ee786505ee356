/*
 * Binds the finder to the editor that asked last, and opens the chosen document there once that
 * editor has settled its unsaved changes.
 */
#include "documents/ui/tboundfinderfrm.h"

#include "documents/ui/tbillfrm.h"

void TBoundFinderFrm::ShowFor(TBillFrm *editor)
{
    m_editor = editor;
    show();
    raise();
    activateWindow();
}

void TBoundFinderFrm::Open(int id)
{
    // Nothing happens when the bound editor is gone or the user keeps its changes.
    if (!m_editor || !m_editor->SettleChanges())
        return;
    m_editor->OpenBill(id);
    hide();
    m_editor->FocusDate();
}
