#pragma once

#include "documents/ui/tbillfinderfrm.h"

#include <QPointer>

class TBillFrm;

// The finder of the kinds with one finder in the whole program (issues, product receipts): a
// window that stays open beside the editors and opens its documents in the editor that asked
// last. It is owned by the editor that made it and goes with it; closing it only hides it.
// The editor is held by a guarded pointer: once it has closed, "打开" does nothing.
class TBoundFinderFrm : public TBillFinderFrm
{
    Q_OBJECT

public:
    TBillFrm *Editor() const { return m_editor; }
    // Binds the finder to the editor and shows it.
    void ShowFor(TBillFrm *editor);

protected:
    using TBillFinderFrm::TBillFinderFrm;

    // Settles the editor's unsaved changes first (its question), loads the document there, hides
    // the finder and puts the focus on the editor's date.
    void Open(int id) override;

private:
    QPointer<TBillFrm> m_editor;
};
