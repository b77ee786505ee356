#include "reports/tcode128.h"

#include "reports/ereporterror.h"

namespace {

// Bar and space widths of every symbol value, bar first.
const char *const Widths[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

enum TCodeSet { csA, csB, csC };
constexpr int CodeC = 99;
constexpr int CodeB = 100;
constexpr int CodeA = 101;
constexpr int StartA = 103;
constexpr int StartB = 104;
constexpr int StartC = 105;
constexpr int Stop = 106;

qsizetype DigitRun(const QString &text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    return end - from;
}

// Set A for a control character that comes before any lower-case letter, else set B.
TCodeSet LetterSet(const QString &text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (c < 32)
            return csA;
        if (c >= 96)
            return csB;
    }
    return csB;
}

int LetterValue(TCodeSet set, ushort c)
{
    if (set == csA)
        return c < 32 ? c + 64 : c - 32;
    return c - 32;
}

bool Encodable(TCodeSet set, ushort c)
{
    return set == csA ? c < 96 : c >= 32;
}

} // namespace

QList<int> TCode128::Symbols(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 127)
            throw EReportError(QStringLiteral("条码内容 \"%1\" 中的字符 \"%2\" 不能编成 Code 128 条码.").arg(text, c));
    }
    if (text.isEmpty())
        return {};

    // Starting in set C pays off for four or more leading digits, or a text of just two.
    QList<int> symbols;
    const qsizetype leadingDigits = DigitRun(text, 0);
    TCodeSet set;
    if (leadingDigits >= 4 || (leadingDigits == 2 && text.size() == 2)) {
        set = csC;
        symbols.append(StartC);
    } else {
        set = LetterSet(text, 0);
        symbols.append(set == csA ? StartA : StartB);
    }

    for (qsizetype i = 0; i < text.size();) {
        if (set == csC) {
            if (DigitRun(text, i) >= 2) {
                symbols.append(text.mid(i, 2).toInt());
                i += 2;
                continue;
            }
            set = LetterSet(text, i);
            symbols.append(set == csA ? CodeA : CodeB);
        }
        // Four or more digits go to set C two to a symbol. In the middle of a text four or five
        // digits only tie with staying here, as leaving C costs a symbol; common encoders take C
        // then too, and so do we. An odd run keeps its first digit in the current set.
        if (const qsizetype run = DigitRun(text, i); run >= 4) {
            if (run % 2 == 1) {
                symbols.append(LetterValue(set, text.at(i).unicode()));
                ++i;
            }
            set = csC;
            symbols.append(CodeC);
            continue;
        }
        const ushort c = text.at(i).unicode();
        if (!Encodable(set, c)) {
            set = set == csA ? csB : csA;
            symbols.append(set == csA ? CodeA : CodeB);
        }
        symbols.append(LetterValue(set, c));
        ++i;
    }

    int check = symbols.at(0);
    for (qsizetype i = 1; i < symbols.size(); ++i)
        check += int(i) * symbols.at(i);
    symbols.append(check % 103);
    symbols.append(Stop);
    return symbols;
}

QByteArray TCode128::Modules(const QString &text)
{
    QByteArray modules;
    for (const int symbol : Symbols(text)) {
        bool bar = true;
        for (const char *width = Widths[symbol]; *width; ++width) {
            modules.append(*width - '0', bar ? '1' : '0');
            bar = !bar;
        }
    }
    return modules;
}
