#include "core/ui/thelpviewer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every help topic a window of the source tree opens: the window's own (its internal name less
// "Frm", or its class name less "T" and "Frm" when it has none) and the topics named in calls.
// Windows that only serve as bases of others open no topic of their own.
QSet<QString> WindowTopics(const QString &sourceDir)
{
    QMap<QString, QString> baseOf;
    QMap<QString, QString> sourceOf;
    QSet<QString> topics;
    const QRegularExpression classLine(QStringLiteral(R"re(^class (T\w+) : public (\w+))re"),
                                       QRegularExpression::MultilineOption);
    const QRegularExpression helpCall(QStringLiteral(R"re(ShowHelp\(QStringLiteral\("(\w+)"\)\))re"));
    QDirIterator files(sourceDir + QStringLiteral("/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString text = ReadAll(path);
        for (const QRegularExpressionMatch &m : helpCall.globalMatch(text))
            topics << m.captured(1);
        if (!path.endsWith(QStringLiteral(".h")))
            continue;
        for (const QRegularExpressionMatch &m : classLine.globalMatch(text)) {
            baseOf[m.captured(1)] = m.captured(2);
            sourceOf[m.captured(1)] = path.chopped(2) + QStringLiteral(".cpp");
        }
    }
    const auto isWindow = [&baseOf](QString name) {
        for (; baseOf.contains(name); name = baseOf[name]) {
            if (name == QLatin1String("TBaseDlgFrm") || name == QLatin1String("TaFrm"))
                return true;
        }
        return false;
    };
    const QSet<QString> bases(baseOf.cbegin(), baseOf.cend());
    const QRegularExpression ownName(QStringLiteral(R"re(setObjectName\(QStringLiteral\("(\w+)Frm"\)\))re"));
    for (auto it = baseOf.cbegin(); it != baseOf.cend(); ++it) {
        if (!isWindow(it.key()) || bases.contains(it.key()))
            continue;
        const QRegularExpressionMatch named = ownName.match(ReadAll(sourceOf[it.key()]));
        topics << (named.hasMatch() ? named.captured(1) : it.key().mid(1).chopped(3));
    }
    return topics;
}

TEST(THelpPagesTest, EveryTopicAWindowOpensHasItsPageInTheIndex)
{
    const QString sourceDir = QStringLiteral(LANHE_SOURCE_DIR);
    const QSet<QString> topics = WindowTopics(sourceDir);
    // The scan must see the windows at all, or the test would pass on nothing.
    for (const char *known : {"main", "Main", "Bugger", "Tips", "about", "MaterialsInfo", "DBConfig"})
        EXPECT_TRUE(topics.contains(QLatin1String(known))) << known;

    // The help folder as the build installs it beside the program.
    const QByteArray previousHome = qgetenv("LANHE_HOME");
    qputenv("LANHE_HOME", (sourceDir + QStringLiteral("/resources")).toUtf8());
    const QString index = ReadAll(THelpViewer::PageFile(QStringLiteral("index")));
    ASSERT_FALSE(index.isEmpty());
    for (const QString &topic : topics) {
        const QString page = THelpViewer::PageFile(topic);
        EXPECT_FALSE(page.isEmpty()) << topic.toStdString();
        const QString text = ReadAll(page);
        EXPECT_TRUE(text.contains(QStringLiteral("<h1>"))) << topic.toStdString();
        if (topic != QLatin1String("index"))
            EXPECT_TRUE(index.contains(QStringLiteral("href=\"%1\"").arg(QFileInfo(page).fileName())))
                << topic.toStdString() << " is missing from the index";
    }
    // And no link of the index leads nowhere.
    const QRegularExpression link(QStringLiteral(R"re(href="([^"]+\.html)\")re"));
    for (const QRegularExpressionMatch &m : link.globalMatch(index))
        EXPECT_FALSE(THelpViewer::PageFile(m.captured(1).chopped(5)).isEmpty()) << m.captured(1).toStdString();
    if (previousHome.isNull())
        qunsetenv("LANHE_HOME");
    else
        qputenv("LANHE_HOME", previousHome);
}

} // namespace
