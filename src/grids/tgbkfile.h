#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringEncoder>
#include <optional>

// A text file the system writes for other programs: the Chinese (GBK) code page, lines ending
// in CR LF. It is written beside its name and takes the name only on Commit, so a failed
// export leaves any file of that name as it was.
class TGbkFile
{
public:
    // What becomes of a character GBK has no code for (😀, 𠀀).
    enum TUncoded {
        CharacterReference, // "&#128512;", for web pages
        Gb18030             // its four-byte GB18030 code: GB18030 keeps every GBK code, so a
                            // reader that knows it gets the character back
    };

    TGbkFile(const QString &path, TUncoded uncoded);

    // Raise EError naming the file when it cannot be written.
    void Open();
    void Line(const QString &text);
    void Commit();

private:
    QByteArray Encode(const QString &text);
    void Flush();
    [[noreturn]] void Fail();

    QSaveFile m_file;
    TUncoded m_uncoded;
    std::optional<QStringEncoder> m_encoder;
    QByteArray m_buffer;
};
