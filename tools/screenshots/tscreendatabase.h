#pragma once

// Screens that read the database are drawn over one embedded database holding the full schema
// with its starting rows, made on first use in the program's folder, with the process-wide
// objects installed over it and "sa" logged in.
class TScreenDatabase
{
public:
    // Makes the database and the objects on the first call; later calls find them in place.
    static void Install();
    // Installs, then deletes every document, order, requisition, bill of materials, product and
    // material, children first, so that a screen's own rows are the only ones whatever screens
    // were drawn before it. Classes stay: screens add the ones they miss.
    static void InstallEmptyGoods();
};
