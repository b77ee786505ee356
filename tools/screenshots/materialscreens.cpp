// Screens of the materials: the material dialog adding a material and editing one.
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "masterdata/tmaterialset.h"
#include "masterdata/ui/tmaterialeditorfrm.h"

namespace {

// The dialog owns its set, so the set lives as long as the picture takes.
std::unique_ptr<QWidget> MaterialDialog(bool edit)
{
    TScreenDatabase::InstallEmptyGoods();
    Database->Execute(QStringLiteral(
        "insert into Materials (Id, ClassId, LookId, Code, Name, S1, S2, S3, S4, S5, Price, F2, F3, F4, F5, Notes, Stock) "
        "values (1, '0101', 'LSM830', 'LS-0830', '六角螺栓 M8×30', 'M8×30 8.8级 镀锌', 'GB/T 5783', '东明', "
        "'500只/盒', '只', 0.35, 0.42, 2000, 20000, 0, '外六角全螺纹', 1200)"));
    auto *set = new TMaterialSet;
    set->Open();
    auto dialog = std::make_unique<TMaterialEditorFrm>(*set);
    set->setParent(dialog.get());
    if (edit)
        dialog->StartEdit();
    else
        dialog->StartAdd(QStringLiteral("0101"));
    return dialog;
}

const TScreenRegistry MaterialAdd("masterdata_material_add", [] { return MaterialDialog(false); });
const TScreenRegistry MaterialEdit("masterdata_material_edit", [] { return MaterialDialog(true); });

} // namespace
