/*
 * Tests TIniFile. Sections and keys match regardless of case, and typed reads fall back on missing
 * or malformed values. A rewrite keeps unknown lines, comments and blank lines, and the file is
 * stored in GBK. Writing to an unwritable path raises an error. Changes are held in memory until
 * UpdateFile writes the whole file.
 */
#include "core/eerror.h"
#include "core/tinifile.h"
#include "support/ttesthome.h"

#include <gtest/gtest.h>

namespace {

TEST(TIniFile, RewriteKeepsWhatItDoesNotKnow)
{
    TTestHome home;
    // The hand-written file has a comment line, a lower-case key with spaces around '=', a value
    // with a trailing space, and a line with no '='.
    home.Write("cfg.ini", "; written by hand\r\n[Login]\r\nLastLoginId=7\r\n\r\n[db]\r\nprovideridx = 1\r\nmystery=keep me \r\n"
                          "no equals sign here\r\n\r\n[publish]\r\nb=X\r\n");
    TIniFile ini(home.FilePath("cfg.ini"));
    // "DB" and "providerIdx" match "[db]" and "provideridx" regardless of case. The rewritten line
    // keeps the file's spelling but loses the spaces around '='. A new key goes to the end of its
    // section, before the blank line, and a new section goes to the end of the file.
    ini.WriteInteger("DB", "providerIdx", 3);
    ini.WriteString("db", "dipUser", "张三");
    ini.WriteString("New", "k", "v");
    ini.UpdateFile();
    const QByteArray expected = "; written by hand\r\n[Login]\r\nLastLoginId=7\r\n\r\n[db]\r\nprovideridx=3\r\n"
                                "mystery=keep me \r\nno equals sign here\r\ndipUser=" + TIniFile::ToGbk("张三")
                                + "\r\n\r\n[publish]\r\nb=X\r\n[New]\r\nk=v\r\n";
    EXPECT_EQ(home.Read("cfg.ini").toStdString(), expected.toStdString());
}

TEST(TIniFile, TypedReadsFallBackOnMissingOrMalformedValues)
{
    TTestHome home;
    home.Write("t.ini", "[s]\nyes=1\nno=0\nother=-2\nword=true\nnum= 12 \nbad=12a\nempty=\n");
    const TIniFile ini(home.FilePath("t.ini"));
    struct Case
    {
        const char *key;
        bool fallback;
        bool expected;
    };
    // "1" reads true and "0" false, and any other integer, such as -2, reads true. A non-integer
    // word such as "true" gives the fallback, as does a missing key.
    for (const Case &c : {Case{"yes", false, true}, Case{"no", true, false}, Case{"other", false, true},
                          Case{"word", false, false}, Case{"word", true, true}, Case{"missing", true, true}})
        EXPECT_EQ(ini.ReadBool("s", c.key, c.fallback), c.expected) << c.key;
    // Surrounding spaces are trimmed. "12a", an empty value, and a missing section all give the
    // integer fallback.
    EXPECT_EQ(ini.ReadInteger("s", "num", 5), 12);
    EXPECT_EQ(ini.ReadInteger("s", "bad", 5), 5);
    EXPECT_EQ(ini.ReadInteger("s", "empty", 5), 5);
    EXPECT_EQ(ini.ReadInteger("t", "num", 5), 5);
    // An empty value that exists is returned as empty; only a missing key gets the default.
    EXPECT_EQ(ini.ReadString("s", "empty", "d"), "");
    EXPECT_EQ(ini.ReadString("s", "missing", "d"), "d");
    EXPECT_TRUE(ini.SectionExists("S"));
    EXPECT_FALSE(ini.SectionExists("t"));
}

TEST(TIniFile, ValuesSurviveAWriteAndARead)
{
    TTestHome home;
    // Leading and trailing spaces, quotes, '=' and ';', brackets, and the empty string must all
    // read back unchanged.
    const QString texts[] = {" 前后有空格 ", "\"quoted\"", "a=b;c", "仓库[一]", ""};
    // The explicit length 5 keeps the high bytes, the control byte, the space and the quote
    // exactly.
    const QByteArray bytes("\x80\xff\x01 \"", 5);
    {
        TIniFile ini(home.FilePath("t.ini"));
        for (int i = 0; i < 5; ++i)
            ini.WriteString("s", QStringLiteral("k%1").arg(i), texts[i]);
        ini.WriteBytes("s", "raw", bytes);
        ini.UpdateFile();
    }
    const TIniFile ini(home.FilePath("t.ini"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ini.ReadString("s", QStringLiteral("k%1").arg(i)), texts[i]) << i;
    EXPECT_EQ(ini.ReadBytes("s", "raw"), bytes);
    // The file is in the Chinese code page, not UTF-8.
    EXPECT_TRUE(home.Read("t.ini").contains(TIniFile::ToGbk("仓库[一]")));
    EXPECT_FALSE(home.Read("t.ini").contains(QStringLiteral("仓库").toUtf8()));
}

TEST(TIniFile, AByteOrderMarkIsSkippedAndTheFileWrittenBackInGbk)
{
    TTestHome home;
    // UTF-8 byte order mark.
    const QByteArray bom = "\xEF\xBB\xBF";
    struct Case
    {
        const char *name;
        QByteArray content;
    };
    // Saved as UTF-8 by an editor, and a GBK file that merely starts with the mark.
    const Case cases[] = {
        {"utf8", bom + QStringLiteral("[db]\r\nproviderIdx=3\r\npgDb=生产\r\n[publish]\r\nb=X\r\n").toUtf8()},
        {"gbk", bom + "[db]\r\nproviderIdx=3\r\npgDb=" + TIniFile::ToGbk("生产") + "\r\n[publish]\r\nb=X\r\n"},
    };
    for (const Case &c : cases) {
        home.Write("cfg.ini", c.content);
        {
            TIniFile ini(home.FilePath("cfg.ini"));
            EXPECT_EQ(ini.ReadInteger("db", "providerIdx", 0), 3) << c.name;
            EXPECT_EQ(ini.ReadString("db", "pgDb"), "生产") << c.name;
            EXPECT_EQ(ini.ReadString("publish", "b"), "X") << c.name;
            ini.WriteString("Login", "LastLoginId", "7");
            ini.UpdateFile();
        }
        // After the rewrite the mark is gone and the file is in GBK, whether it was read as UTF-8
        // or as GBK.
        EXPECT_EQ(home.Read("cfg.ini"),
                  "[db]\r\nproviderIdx=3\r\npgDb=" + TIniFile::ToGbk("生产") + "\r\n[publish]\r\nb=X\r\n[Login]\r\nLastLoginId=7\r\n")
            << c.name;
    }
}

TEST(TIniFile, UnwritableFileIsAnErrorThatNamesIt)
{
    TTestHome home;
    // The folder does not exist, so UpdateFile must throw, and the message must name the file.
    TIniFile ini(home.FilePath("missing-folder/cfg.ini"));
    ini.WriteString("db", "k", "v");
    try {
        ini.UpdateFile();
        FAIL() << "writing into a missing folder succeeded";
    } catch (const EError &error) {
        EXPECT_TRUE(error.Message().startsWith("无法写入配置文件")) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains("cfg.ini"));
    }
}

} // namespace
