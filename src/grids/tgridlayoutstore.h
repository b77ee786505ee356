#pragma once

#include <QString>

// Grid layouts kept in table syscols: the layout key in F02, the layout text in F06, one row
// per key, so that a layout follows the database rather than the workstation.
class TGridLayoutStore
{
public:
    // The stored text; empty when the key has no row or an empty one.
    static QString Load(int key);
    // Updates the key's row or inserts one; true exactly when one row was written.
    static bool Save(int key, const QString &text);
};
