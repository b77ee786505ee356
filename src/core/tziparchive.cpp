/*
 * Wraps a minizip handle to read whole parts from one archive. The constructor opens the archive
 * or throws. Read finds a part by name, inflates all of it into memory and closes it again,
 * throwing on any failure.
 */
#include "core/tziparchive.h"

#include "core/eworkbookerror.h"

#include <QFile>
#include <minizip/unzip.h>

namespace {

// Passed to unzLocateFile as its case-sensitivity argument.
constexpr int IgnoreCase = 2;

} // namespace

TZipArchive::TZipArchive(const QString &path) : m_path(path)
{
    // The path goes to minizip in the local file-name encoding; a null handle means the file could
    // not be opened as a zip.
    m_zip = unzOpen64(QFile::encodeName(path).constData());
    if (!m_zip)
        throw EWorkbookError::Broken(path);
}

TZipArchive::~TZipArchive()
{
    unzClose(m_zip);
}

bool TZipArchive::Contains(const QString &name) const
{
    return unzLocateFile(m_zip, name.toUtf8().constData(), IgnoreCase) == UNZ_OK;
}

QByteArray TZipArchive::Read(const QString &name) const
{
    // A successful unzLocateFile inside Contains makes that part the current one, which
    // unzOpenCurrentFile then opens.
    if (!Contains(name) || unzOpenCurrentFile(m_zip) != UNZ_OK)
        throw EWorkbookError::Broken(m_path);
    unz_file_info64 info{};
    QByteArray data;
    // The size only presizes the buffer; when it is unknown or at the bound, appending still grows
    // the array.
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK
        && info.uncompressed_size < 0x7FFF0000)
        data.reserve(qsizetype(info.uncompressed_size));
    char buffer[1 << 16];
    int read = 0;
    // A negative result is an inflate error; it is checked only after the part is closed.
    while ((read = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0)
        data.append(buffer, read);
    // Closing checks the part's CRC, so a damaged part fails here even when it inflated.
    if (unzCloseCurrentFile(m_zip) != UNZ_OK || read < 0)
        throw EWorkbookError::Broken(m_path);
    return data;
}
