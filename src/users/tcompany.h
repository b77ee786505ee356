#pragma once

#include <QString>

// The company the system serves: the one row of table `Company`, read once at start-up into
// `CurrentCompany` and changed only through the company dialog. Reports and error reports read
// the object directly, so a saved change shows there at once.
class TCompany
{
public:
    int Id = 0;
    QString CompanyName;
    QString Manager;
    QString Tel;
    QString Fax;
    QString Address;
    QString Zip;
    QString Profile;
    // Read with the row; the system never changes them.
    int UseCount = 0;
    bool Updated = false;

    // The first row of `Company`; an empty table gives 0, empty texts and false.
    void LoadCompany();
    // Updates the row of `Id`, or inserts it when there is none. Errors reach the caller.
    void SaveCompany();
    // True once a name of more than 7 bytes in its stored GBK form has been entered: a name of
    // up to three Chinese characters does not yet count as a company name.
    bool IsNamed() const;
};
