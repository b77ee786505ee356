/*
 * Finds receipts with TBillFinderFrm: it supplies a receipt list, the "入库"/"退库" directions and the
 * receipt types. Opening a row is handed to the editor's pick callback, and Step lets the editor
 * move through the results.
 */
#include "documents/ui/tmaterialsinfinderfrm.h"

#include "documents/tmaterialsinlist.h"
#include "documents/tmintypeset.h"

namespace {

// Read once for each finder that is built; each pair is a type's name and its Id.
QList<QPair<QString, int>> ReceiptTypes()
{
    TMintypeSet types;
    types.OpenTypes();
    QList<QPair<QString, int>> items;
    for (types.First(); !types.Eof(); types.Next())
        items << qMakePair(types.NameFld()->AsString(), types.IdFld()->AsInteger());
    return items;
}

} // namespace

TMaterialsinFinderFrm::TMaterialsinFinderFrm(QWidget *owner)
    : TBillFinderFrm(new TMaterialsInList, 8, {{QStringLiteral("入库"), 1}, {QStringLiteral("退库"), -1}}, ReceiptTypes(),
                     owner)
{
    setObjectName(QStringLiteral("MaterialsinFinderFrm"));
    AddButton(QStringLiteral("取消"), [this] { reject(); });
}

void TMaterialsinFinderFrm::Open(int id)
{
    // With no callback, or when the editor refuses the bill, the dialog stays open.
    if (m_pick && m_pick(id))
        accept();
}

int TMaterialsinFinderFrm::Step(int step)
{
    TBillList *list = List();
    // An inactive or empty result answers 0, which the editor takes as nothing to load.
    if (!list->Active() || list->IsEmpty())
        return 0;
    if (step < 0)
        list->Prior();
    else
        list->Next();
    return list->IdFld()->AsInteger();
}
