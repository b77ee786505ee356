#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Help topics are HTML pages "help/<topic>.html" in the program's folder, shown by the
// desktop's browser.
class THelpViewer
{
public:
    // Shows one page; a page the desktop cannot show is passed over, as a missing one is.
    using TOpener = std::function<void(const QUrl &page)>;

    // Opens the topic's page; nothing happens when the topic is empty or its page is missing.
    static void Open(const QString &topic);

    // Replaces the way pages are opened (tests watch the pages) and returns the previous one;
    // an empty opener restores the desktop's.
    static TOpener SetOpener(TOpener opener);
};
