#pragma once

#include <QIcon>
#include <QString>

// The program's pictures for menus, tool bars and buttons: resources/icons/16/<name>.png and
// resources/icons/32/<name>.png, drawn by scripts/gen-icons.py. Each size is drawn for itself,
// so menus get a sharp 16-pixel picture and tool bars a 32-pixel one.
class TIcons
{
public:
    // An empty icon when no picture of that name exists.
    static QIcon Icon(const QString &name);
};
