#pragma once

#include <QString>

class TDatabase;

// The process-wide objects. Start-up creates them in order and the end of the process frees
// them; tests install their own.
extern TDatabase *Database;

// Product strings, read by the main window, the about box and error reports.
extern QString AppTitle;
extern QString AppVersion;
extern QString AppBuild;
extern QString AppCode;
