#include "core/tapppaths.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tprompter.h"
#include "core/ui/tapplication.h"
#include "core/ui/tqtprompter.h"

#include <QMessageBox>

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName(AppTitle);
    TQtPrompter prompter;
    TPrompter::SetCurrent(&prompter);
    TDatabase database;
    Database = &database;
    const QString connection = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True")
                                   .arg(TAppPaths::DefaultDatabaseFile());
    if (database.Open(connection))
        QMessageBox::information(nullptr, AppTitle, database.DataSource());
    Database = nullptr;
    return 0;
}
