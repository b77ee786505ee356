#pragma once

#include <QApplication>

// The application object of the program: an error escaping any event handler goes to the
// application-wide handler instead of ending the process, and it knows the main window that
// information dialogs centre on.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The main window, or null before it exists and after it is gone.
    static QWidget *MainForm();
    static void SetMainForm(QWidget *form);
};
