// The floor of the program's start-up: the same kind of process doing the least any start to a
// dialog over the database does. A Qt application opens the database file named by its argument,
// reads from it and shows an empty dialog, named "FloorFrm", until it is ended.
#include <QApplication>
#include <QDialog>
#include <QSqlDatabase>
#include <QSqlQuery>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    database.setDatabaseName(QApplication::arguments().value(1));
    if (!database.open())
        return 1;
    // SQLite reads the file only for a first statement.
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("select count(*) from operator")) || !query.next())
        return 1;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("FloorFrm"));
    return dialog.exec();
}
