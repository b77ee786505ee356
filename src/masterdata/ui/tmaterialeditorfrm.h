#pragma once

#include "masterdata/tcaptions.h"
#include "masterdata/ui/tgoodseditorfrm.h"

class TMaterialSet;

// "原料": one material, added under a class or edited in place.
class TMaterialEditorFrm : public TGoodsEditorFrm
{
    Q_OBJECT

public:
    // Right 2, then the dialog in add mode for a material of the class (empty: no class).
    static void Add(const QString &classCode, TMaterialSet &set, QWidget *owner = nullptr);
    // Nothing on an empty set; otherwise right 3, then the dialog on the current material.
    static void Edit(TMaterialSet &set, QWidget *owner = nullptr);

    // The dialog without a mode; Add and Edit start one.
    explicit TMaterialEditorFrm(TMaterialSet &set, QWidget *owner = nullptr);

    void StartAdd(const QString &classCode) { TGoodsEditorFrm::StartAdd(classCode); }
    void StartEdit() { TGoodsEditorFrm::StartEdit(); }

protected:
    QString Caption(const QString &column) const override;
    bool EditCaptions() override;

private:
    // The material captions the labels show: the current ones, then those stored by "标签".
    TMaterialCaptions m_captions;
};
