/*
 * Holds a single non-modal finder for the 入库/退库 documents in a function-local QPointer. It is
 * built on the first ShowFor, reused afterwards, and reported as null by Current once it is gone.
 */
#include "documents/ui/tproductsinfinderfrm.h"

#include "documents/tproductsinlist.h"
#include "documents/ui/tbillfrm.h"

namespace {

QPointer<TProductsinFinderFrm> &Shared()
{
    // The pointer clears itself when the finder is deleted along with its owning editor, so
    // ShowFor then makes a fresh one.
    static QPointer<TProductsinFinderFrm> finder;
    return finder;
}

} // namespace

TProductsinFinderFrm::TProductsinFinderFrm(QWidget *owner)
    : TBoundFinderFrm(new TProductsinList, 11, {{QStringLiteral("入库"), 1}, {QStringLiteral("退库"), -1}}, {}, owner)
{
    setObjectName(QStringLiteral("ProductsinFinderFrm"));
    setModal(false);
}

TProductsinFinderFrm *TProductsinFinderFrm::ShowFor(TBillFrm *editor)
{
    QPointer<TProductsinFinderFrm> &finder = Shared();
    if (!finder)
        finder = new TProductsinFinderFrm(editor);
    // Qualified so that the base class's ShowFor is called rather than this static one.
    finder->TBoundFinderFrm::ShowFor(editor);
    return finder;
}

TProductsinFinderFrm *TProductsinFinderFrm::Current()
{
    return Shared();
}
