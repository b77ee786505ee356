#pragma once

#include "masterdata/tcaptions.h"
#include "masterdata/ui/tgoodseditorfrm.h"

class TProductSet;

// One product, added under a class ("新建") or edited in place ("修改").
class TProductEditorFrm : public TGoodsEditorFrm
{
    Q_OBJECT

public:
    // Right 5, then the dialog in add mode for a product of the class.
    static void Add(const QString &classCode, TProductSet &set, QWidget *owner = nullptr);
    // Nothing on an empty set; otherwise right 6, then the dialog on the current product.
    static void Edit(TProductSet &set, QWidget *owner = nullptr);

    // The dialog without a mode; StartAdd and StartEdit give it one and its caption.
    explicit TProductEditorFrm(TProductSet &set, QWidget *owner = nullptr);

    void StartAdd(const QString &classCode);
    void StartEdit();

protected:
    QString Caption(const QString &column) const override;
    bool EditCaptions() override;

private:
    // The product captions the labels show: the current ones, then those stored by "标签".
    TProductCaptions m_captions;
};
