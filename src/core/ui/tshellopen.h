#pragma once

#include <QUrl>
#include <functional>

// The desktop's "open": a local file with its default program, a web page in the browser, a
// mailto: link in the mail program. A failure is passed over; nothing the system does depends
// on the other program.
class TShellOpen
{
public:
    using TOpener = std::function<void(const QUrl &url)>;

    static void Open(const QUrl &url);
    // A file of the program's folder, such as "readme.txt".
    static void OpenProgramFile(const QString &name);

    // Replaces the way links are opened (tests watch them) and returns the previous one; an
    // empty opener restores the desktop's.
    static TOpener SetOpener(TOpener opener);
};
