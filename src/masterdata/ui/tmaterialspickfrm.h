#pragma once

#include "masterdata/rmaterial.h"
#include "masterdata/ui/tgoodspickfrm.h"

#include <QMetaObject>
#include <QPointer>
#include <functional>

class TMaterialGrid;

// "原料搜索": picks materials for the screens that take them.
//
// Line mode: one picker shared by every caller, shown without blocking it. Each "选择" hides the
// picker and hands the current material to the bound caller's addLine, for as long as the
// caller's `target` lives; once it is destroyed the picker unbinds and hides, and a later
// "选择" does nothing. "关闭" frees the shared picker; the next use makes a new one.
//
// Callback mode: a picker of its own, shown modally; "选择" hands the current material to the
// callback and ends the picker with OK when it is taken, or stays open when it is not.
class TMaterialsPickFrm : public TGoodsPickFrm
{
    Q_OBJECT

public:
    using TAddLine = std::function<void(const RMaterial &)>;
    using TAccept = std::function<bool(const RMaterial &)>;

    // Line mode: the one shared picker, shown without blocking; each "选择" hides it and calls
    // addLine while `target` lives; when `target` is destroyed the picker unbinds and hides.
    static void ShowForLines(QObject *target, TAddLine addLine);
    // The shared line-mode picker, or null while there is none.
    static TMaterialsPickFrm *LinePicker();

    // Callback mode: true when a material was taken.
    static bool Pick(TAccept accept, QWidget *owner = nullptr);

    // A picker in neither mode; the static entries make and bind one.
    explicit TMaterialsPickFrm(QWidget *owner = nullptr);

    TMaterialGrid *Grid() const;

    // Binds line mode to the target, replacing an earlier binding.
    void BindLines(QObject *target, TAddLine addLine);
    void SetAccept(TAccept accept) { m_accept = std::move(accept); }

protected:
    void Choose() override;

private:
    void Unbind();

    QPointer<QObject> m_target;
    TAddLine m_addLine;
    QMetaObject::Connection m_targetGone;
    TAccept m_accept;
};
