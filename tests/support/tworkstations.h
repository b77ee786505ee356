#pragma once

#include <QStringList>
#include <functional>

class TDatabase;
class TTestDatabase;

// Several workstations writing to one database at the same moment: `work` runs once per
// workstation, each on a thread and a connection of its own (named after its number), and Run
// answers what they raised, empty when every one went through. Work that must meet at one point,
// or collects results, brings its own barrier or mutex.
class TWorkstations
{
public:
    using TWork = std::function<void(TDatabase &database, int workstation)>;

    static QStringList Run(const TTestDatabase &testDatabase, int count, const TWork &work);
};
