// Screens of production progress: the list of every order, and the material issues and product
// receipts of the cabinet order that is running.
#include "tprogressscreendata.h"
#include "tscreenregistry.h"

#include "production/ui/ttouinsreportfrm.h"
#include "production/ui/ttoumrlreportfrm.h"
#include "production/ui/ttoureportfrm.h"

namespace {

constexpr int RunningCabinets = 3;

template <typename Window>
std::unique_ptr<QWidget> OrderWindow()
{
    TProgressScreenData::Install();
    auto window = std::make_unique<Window>();
    window->LoadOrder(RunningCabinets);
    window->resize(1280, 720);
    return window;
}

const TScreenRegistry ProgressList("production_progress", [] {
    TProgressScreenData::Install();
    auto window = std::make_unique<TToureportFrm>();
    window->resize(1400, 460);
    return window;
});
const TScreenRegistry Issues("production_progress_issues", &OrderWindow<TTouMRLreportFrm>);
const TScreenRegistry Receipts("production_progress_receipts", &OrderWindow<TTouInsreportFrm>);

} // namespace
