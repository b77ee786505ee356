#pragma once

#include <QWidget>
#include <memory>

// The main window after "sa" logged in, at the size of an office screen whatever screen draws
// it: held in a plain window of that size, as the main window itself always takes the whole
// screen.
class TOfficeScreen
{
public:
    static std::unique_ptr<QWidget> LoggedInMainWindow();
};
