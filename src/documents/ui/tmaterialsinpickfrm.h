#pragma once

#include "core/ui/tbasedlgfrm.h"
#include "documents/rmaterialin.h"

#include <functional>

class QRadioButton;
class QStackedWidget;
class TClassTree;
class TMaterialGrid;
class TMaterialsAppSet;
class TzrDBGrid;
class TzrEdit;

// "选择": the line picker of a receipt editor, made on its first "添加明细" and shown again for
// every later one. "申购入库" lists the purchase requisitions, read again each time the picker is
// shown; "其他入库" lists the materials. A class chosen in the tree or a text typed in "搜索:"
// narrows the list shown: the class to its materials, the text to rows whose material code,
// name, look-up code or free texts contain it; the last one given counts. "选择" or a double-click
// hands the row to the editor as a new line and hides the picker; "关闭" hides it.
class TMaterialsinPickFrm : public TBaseDlgFrm
{
    Q_OBJECT

public:
    using TAddLine = std::function<void(const RMaterialIndl &)>;

    TMaterialsinPickFrm(TAddLine addLine, QWidget *owner);

    // Reads the requisitions again, keeps the filter, and shows the picker below the pointer.
    void ShowPicker();

    TClassTree *Tree() const { return m_tree; }
    TzrEdit *SearchBox() const { return m_search; }
    QRadioButton *RequisitionsOption() const { return m_requisitions; }
    QRadioButton *MaterialsOption() const { return m_materials; }
    TzrDBGrid *RequisitionGrid() const { return m_requisitionGrid; }
    TMaterialGrid *MaterialGrid() const { return m_materialGrid; }
    TMaterialsAppSet *Requisitions() const { return m_apps; }

    void ChooseClick();

private:
    void ApplyFilter();

    TAddLine m_addLine;
    TClassTree *m_tree;
    TzrEdit *m_search;
    QRadioButton *m_requisitions;
    QRadioButton *m_materials;
    QStackedWidget *m_lists;
    TMaterialsAppSet *m_apps;
    TzrDBGrid *m_requisitionGrid;
    TMaterialGrid *m_materialGrid;
    // The class chosen last, or empty once a text was typed after it.
    QString m_classId;
};
