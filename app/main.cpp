#include "app/tstartup.h"
#include "core/eabort.h"
#include "core/eerror.h"
#include "core/tprompter.h"
#include "core/ui/tapplication.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TStartup startup;
    try {
        return startup.Run();
    } catch (const EAbort &) {
        // Its message has been shown (a failed query of the loading steps).
    } catch (const EError &error) {
        // An error of the start-up steps themselves ends the process after saying why.
        ShowInfo(error.Message());
    } catch (const std::exception &error) {
        ShowInfo(QString::fromUtf8(error.what()));
    }
    return 1;
}
