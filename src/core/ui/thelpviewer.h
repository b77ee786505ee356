#pragma once

#include <QString>

// Help topics are HTML pages "help/<topic>.html" in the program's folder, shown by the
// desktop's browser through TShellOpen (where tests watch them).
class THelpViewer
{
public:
    // Opens the topic's page; nothing happens when the topic is empty or its page is missing.
    static void Open(const QString &topic);
    // The page of the topic, its letters' case aside; empty when there is none.
    static QString PageFile(const QString &topic);
};
