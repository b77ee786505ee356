#pragma once

#include "documents/ui/tboundfinderfrm.h"

// The one finder of the 入库/退库 documents in the program (see TBoundFinderFrm).
class TProductsinFinderFrm : public TBoundFinderFrm
{
    Q_OBJECT

public:
    // The finder, made by this editor and owned by it when there is none, bound to the editor
    // and shown.
    static TProductsinFinderFrm *ShowFor(TBillFrm *editor);
    // The finder, or null while there is none.
    static TProductsinFinderFrm *Current();

private:
    explicit TProductsinFinderFrm(QWidget *owner);
};
