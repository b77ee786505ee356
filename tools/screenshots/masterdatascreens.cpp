// Screens of the master data: the three caption settings dialogs.
#include "tscreendatabase.h"
#include "tscreenregistry.h"

#include "masterdata/ui/tbomlabelsettingfrm.h"
#include "masterdata/ui/tmatlabelsettingfrm.h"
#include "masterdata/ui/tprolabelsettingfrm.h"

namespace {

// Builds a maker that installs the screen database and only then constructs the dialog, so the
// three registrations differ only in the dialog type.
template <typename Dialog>
TScreenRegistry::TMaker Labels()
{
    return [] {
        TScreenDatabase::Install();
        return std::unique_ptr<QWidget>(std::make_unique<Dialog>());
    };
}

// The string is the picture's file name, without ".png".
const TScreenRegistry ProductLabels("masterdata_labels_products", Labels<TProlabelSettingFrm>());
const TScreenRegistry MaterialLabels("masterdata_labels_materials", Labels<TMatlabelSettingFrm>());
const TScreenRegistry BomLabels("masterdata_labels_bom", Labels<TBomlabelSettingFrm>());

} // namespace
