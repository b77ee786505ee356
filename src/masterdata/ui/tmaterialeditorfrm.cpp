/*
 * The material editor is the goods editor over a material set, with fourteen columns from LookId
 * to Notes; Price and F2 to F5 are flagged true. Its labels come from the material captions. Add
 * checks the add-material right and Edit the edit-material right, and each then shows a modal
 * dialog in add or edit mode. Caption maps each column name to its entry in m_captions.
 * EditCaptions opens the material caption dialog and, after OK, reloads the stored captions into
 * m_captions, so this dialog shows them while the program-wide captions stay as they were.
 */
#include "masterdata/ui/tmaterialeditorfrm.h"

#include "core/tglobals.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tmatlabelsettingfrm.h"
#include "users/tkeyvalue2.h"
#include "users/toperator.h"
#include "users/trights.h"

TMaterialEditorFrm::TMaterialEditorFrm(TMaterialSet &set, QWidget *owner)
    : TGoodsEditorFrm(set,
                      {{QStringLiteral("LookId")},
                       {QStringLiteral("Code")},
                       {QStringLiteral("Name")},
                       {QStringLiteral("S1")},
                       {QStringLiteral("S2")},
                       {QStringLiteral("S3")},
                       {QStringLiteral("S4")},
                       {QStringLiteral("S5")},
                       {QStringLiteral("Price"), true},
                       {QStringLiteral("F2"), true},
                       {QStringLiteral("F3"), true},
                       {QStringLiteral("F4"), true},
                       {QStringLiteral("F5"), true},
                       {QStringLiteral("Notes")}},
                      owner),
      m_captions(Captions->Material)
{
    setObjectName(QStringLiteral("MaterialEditorFrm"));
    setWindowTitle(QStringLiteral("原料"));
    // This runs after m_captions is set, so the labels it reads through Caption come from this
    // class.
    Relabel();
}

void TMaterialEditorFrm::Add(const QString &classCode, TMaterialSet &set, QWidget *owner)
{
    CurrentOperator->CheckRight(TRights::AddMaterial, true);
    TMaterialEditorFrm dialog(set, owner);
    dialog.StartAdd(classCode);
    // The dialog lives on the stack, and exec blocks until it closes.
    dialog.exec();
}

void TMaterialEditorFrm::Edit(TMaterialSet &set, QWidget *owner)
{
    // An empty set has no current material, so the right is not checked and no dialog shows.
    if (set.IsEmpty())
        return;
    CurrentOperator->CheckRight(TRights::EditMaterial, true);
    TMaterialEditorFrm dialog(set, owner);
    dialog.StartEdit();
    dialog.exec();
}

QString TMaterialEditorFrm::Caption(const QString &column) const
{
    return CaptionIn(
        {{"LookId", &m_captions.LookId}, {"Code", &m_captions.Code}, {"Name", &m_captions.Name},
         {"S1", &m_captions.S1},         {"S2", &m_captions.S2},     {"S3", &m_captions.S3},
         {"S4", &m_captions.S4},         {"S5", &m_captions.S5},     {"Price", &m_captions.Price},
         {"F2", &m_captions.F2},         {"F3", &m_captions.F3},     {"F4", &m_captions.F4},
         {"F5", &m_captions.F5},         {"Notes", &m_captions.Notes}},
        column);
}

bool TMaterialEditorFrm::EditCaptions()
{
    if (!TMatlabelSettingFrm::EditMaterialCaptions(this))
        return false;
    // The process-wide captions change at the next start; this dialog shows the stored ones now.
    TCaptions stored;
    // A fresh TCaptions loads only the materials group from Settings, leaving the global Captions
    // untouched.
    stored.Load(TCaptions::TGroup::Materials, *Settings);
    m_captions = stored.Material;
    return true;
}
