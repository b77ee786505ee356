#pragma once

#include "documents/ui/tboundfinderfrm.h"

// The one finder of the 领料/退料 documents in the program (see TBoundFinderFrm).
class TMaterialsoutFinderFrm : public TBoundFinderFrm
{
    Q_OBJECT

public:
    // The finder, made by this editor and owned by it when there is none, bound to the editor
    // and shown.
    static TMaterialsoutFinderFrm *ShowFor(TBillFrm *editor);
    // The finder, or null while there is none.
    static TMaterialsoutFinderFrm *Current();

private:
    explicit TMaterialsoutFinderFrm(QWidget *owner);
};
