/*
 * Keeps one non-modal finder for the 领料/退料 documents in a function-local QPointer. The first
 * ShowFor builds it, and later editors reuse it. Current answers null once the finder has been
 * destroyed.
 */
#include "documents/ui/tmaterialsoutfinderfrm.h"

#include "documents/tmaterialsoutlist.h"
#include "documents/ui/tbillfrm.h"

namespace {

QPointer<TMaterialsoutFinderFrm> &Shared()
{
    // QPointer turns null when the finder is deleted, for example with the editor that owns it,
    // and the next ShowFor then builds a new one.
    static QPointer<TMaterialsoutFinderFrm> finder;
    return finder;
}

} // namespace

TMaterialsoutFinderFrm::TMaterialsoutFinderFrm(QWidget *owner)
    : TBoundFinderFrm(new TMaterialsOutList, 10, {{QStringLiteral("领料"), 1}, {QStringLiteral("退料"), -1}}, {}, owner)
{
    setObjectName(QStringLiteral("MaterialsoutFinderFrm"));
    setModal(false);
}

TMaterialsoutFinderFrm *TMaterialsoutFinderFrm::ShowFor(TBillFrm *editor)
{
    QPointer<TMaterialsoutFinderFrm> &finder = Shared();
    if (!finder)
        finder = new TMaterialsoutFinderFrm(editor);
    // The qualified call reaches the base class's ShowFor, which the static ShowFor of this class
    // hides.
    finder->TBoundFinderFrm::ShowFor(editor);
    return finder;
}

TMaterialsoutFinderFrm *TMaterialsoutFinderFrm::Current()
{
    return Shared();
}
