// The floor of the program's start-up: the same kind of process doing the least any start to a
// login dialog over the database does. A Qt application opens the database file named by its
// argument, reads the operators' names from it and shows a dialog named "FloorFrm" holding what
// the login dialog holds (its Chinese texts, the operators to choose from, a password box and
// three buttons), until it is ended. Drawing Chinese text at all loads the Chinese faces, which
// costs a bare program about as much as everything else it does; a floor without it would
// measure the font files, not the program.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    database.setDatabaseName(QApplication::arguments().value(1));
    if (!database.open())
        return 1;
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("select LoginId from operator order by LoginId")))
        return 1;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("FloorFrm"));
    dialog.setWindowTitle(QStringLiteral("登陆"));
    auto *form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("请输入您的用户名和密码:")));
    auto *names = new QComboBox;
    while (query.next())
        names->addItem(query.value(0).toString());
    form->addRow(QStringLiteral("用户名(&U)"), names);
    form->addRow(QStringLiteral("密码(&P)"), new QLineEdit);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    buttons->addButton(QStringLiteral("帮助"), QDialogButtonBox::HelpRole);
    form->addRow(buttons);
    return dialog.exec();
}
