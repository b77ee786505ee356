#include "core/tapppaths.h"
#include "core/tdatabase.h"
#include "core/tglobals.h"
#include "core/tprompter.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppTitle);
    TDatabase database;
    Database = &database;
    const QString connection = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True")
                                   .arg(TAppPaths::DefaultDatabaseFile());
    if (database.Open(connection))
        QMessageBox::information(nullptr, AppTitle, database.DataSource());
    Database = nullptr;
    return 0;
}
