/*
 * Sets up the shared goods editor for products: the field list, captions copied from the global
 * product captions, and a window title for each mode. Add and Edit check the operator's right
 * before running the modal dialog. Caption maps a column name to its caption, and EditCaptions
 * reloads the stored captions after the label dialog is accepted.
 */
#include "masterdata/ui/tproducteditorfrm.h"

#include "core/tglobals.h"
#include "masterdata/tproductset.h"
#include "masterdata/ui/tprolabelsettingfrm.h"
#include "users/tkeyvalue2.h"
#include "users/toperator.h"
#include "users/trights.h"

// The F columns are the only ones passed with true, and they come in the order F1, F3, F5, F2, F4.
TProductEditorFrm::TProductEditorFrm(TProductSet &set, QWidget *owner)
    : TGoodsEditorFrm(set,
                      {{QStringLiteral("LookId")},
                       {QStringLiteral("Code")},
                       {QStringLiteral("Name")},
                       {QStringLiteral("S1")},
                       {QStringLiteral("S2")},
                       {QStringLiteral("S3")},
                       {QStringLiteral("S4")},
                       {QStringLiteral("S5")},
                       {QStringLiteral("F1"), true},
                       {QStringLiteral("F3"), true},
                       {QStringLiteral("F5"), true},
                       {QStringLiteral("F2"), true},
                       {QStringLiteral("F4"), true},
                       {QStringLiteral("Notes")}},
                      owner),
      m_captions(Captions->Product)
{
    setObjectName(QStringLiteral("ProductEditorFrm"));
    // Relabel runs after m_captions is initialised, because Caption reads from it.
    Relabel();
}

void TProductEditorFrm::StartAdd(const QString &classCode)
{
    setWindowTitle(QStringLiteral("新建"));
    TGoodsEditorFrm::StartAdd(classCode);
}

void TProductEditorFrm::StartEdit()
{
    setWindowTitle(QStringLiteral("修改"));
    TGoodsEditorFrm::StartEdit();
}

void TProductEditorFrm::Add(const QString &classCode, TProductSet &set, QWidget *owner)
{
    CurrentOperator->CheckRight(TRights::AddProduct, true);
    TProductEditorFrm dialog(set, owner);
    dialog.StartAdd(classCode);
    dialog.exec();
}

void TProductEditorFrm::Edit(TProductSet &set, QWidget *owner)
{
    // With no current product there is nothing to edit, so the right is not checked at all.
    if (set.IsEmpty())
        return;
    CurrentOperator->CheckRight(TRights::EditProduct, true);
    TProductEditorFrm dialog(set, owner);
    dialog.StartEdit();
    dialog.exec();
}

QString TProductEditorFrm::Caption(const QString &column) const
{
    // A column name missing from this table is left to CaptionIn to answer.
    return CaptionIn(
        {{"LookId", &m_captions.LookId}, {"Code", &m_captions.Code}, {"Name", &m_captions.Name},
         {"S1", &m_captions.S1},         {"S2", &m_captions.S2},     {"S3", &m_captions.S3},
         {"S4", &m_captions.S4},         {"S5", &m_captions.S5},     {"F1", &m_captions.F1},
         {"F2", &m_captions.F2},         {"F3", &m_captions.F3},     {"F4", &m_captions.F4},
         {"F5", &m_captions.F5},         {"Notes", &m_captions.Notes}},
        column);
}

bool TProductEditorFrm::EditCaptions()
{
    if (!TProlabelSettingFrm::EditProductCaptions(this))
        return false;
    // The process-wide captions change at the next start; this dialog shows the stored ones now.
    TCaptions stored;
    // A fresh TCaptions reads only the products group from Settings, and the global Captions
    // object is left as it is.
    stored.Load(TCaptions::TGroup::Products, *Settings);
    m_captions = stored.Product;
    return true;
}
