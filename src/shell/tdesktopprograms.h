#pragma once

#include <QStringList>

// The desktop's own small programs offered by the tools menu. Whichever of the usual programs
// is installed is started on its own; when none is, or it fails to start, nothing happens.
class TDesktopPrograms
{
public:
    static bool StartTextEditor();
    static bool StartCalculator();

private:
    // Starts the first of the programs found on the search path.
    static bool StartFirst(const QStringList &programs);
};
