#include "support/ttesthome.h"

#include <QFile>

TTestHome::TTestHome() : m_previous(qgetenv("LANHE_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("LANHE_HOME"))
{
    qputenv("LANHE_HOME", m_folder.path().toLocal8Bit());
}

TTestHome::~TTestHome()
{
    if (m_hadPrevious)
        qputenv("LANHE_HOME", m_previous);
    else
        qunsetenv("LANHE_HOME");
}

void TTestHome::Write(const QString &name, const QByteArray &content) const
{
    QFile file(FilePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write a test file");
}

QByteArray TTestHome::Read(const QString &name) const
{
    QFile file(FilePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
