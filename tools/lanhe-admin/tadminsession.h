#pragma once

#include "masterdata/tprocessobjects.h"

// What the program's logic reads from the process-wide objects, installed over one database for
// the commands that import, export and compute as the screens do: the connection, the shared
// record set, the settings with the company's captions, and the operator. The command line is
// the administrator's own tool, so it works as "sa", who holds every right, whether or not the
// database has an operator of that name.
class TAdminSession
{
public:
    TAdminSession();

    // Opens the connection and refuses a database of a newer release (EError), as the start-up
    // does; false, with the reason on stderr, when it does not open. What shows the company's
    // captions reads them next (LoadCaptions), on a connection that may write: the start-up
    // adds the caption settings a database lacks.
    bool Open(const QString &connectionString);

    TDatabase &Db() { return m_objects.Db(); }

private:
    TProcessObjects m_objects;
};
