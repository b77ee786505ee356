#pragma once

#include <QByteArray>
#include <QString>

// The parts of a zip file, read whole by name. A file that is no zip archive, or a part that is
// damaged or cut short, raises EWorkbookError naming the file: the archives read here are
// workbooks.
class TZipArchive
{
public:
    explicit TZipArchive(const QString &path);
    ~TZipArchive();
    TZipArchive(const TZipArchive &) = delete;
    TZipArchive &operator=(const TZipArchive &) = delete;

    // Part names are compared with letter case ignored, as the programs writing workbooks differ.
    bool Contains(const QString &name) const;
    QByteArray Read(const QString &name) const;

private:
    QString m_path;
    void *m_zip = nullptr;
};
