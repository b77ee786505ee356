#include "reports/ereporterror.h"
#include "reports/tcode128.h"

#include <gtest/gtest.h>

namespace {

// Modules as a reference encoder prints them: four modules per hex digit, the last padded with 0.
QByteArray Hex(const QByteArray &modules)
{
    QByteArray hex;
    for (qsizetype i = 0; i < modules.size(); i += 4) {
        const QByteArray nibble = modules.mid(i, 4).leftJustified(4, '0');
        hex += QByteArray::number(nibble.toInt(nullptr, 2), 16).toUpper();
    }
    return hex;
}

struct TEncoding
{
    const char *Text;
    const char *ModulesHex;
};

class TCode128Encodings : public ::testing::TestWithParam<TEncoding>
{
};

TEST_P(TCode128Encodings, MatchReferenceEncoder)
{
    EXPECT_EQ(Hex(TCode128::Modules(QString::fromLatin1(GetParam().Text))), QByteArray(GetParam().ModulesHex));
}

INSTANTIATE_TEST_SUITE_P(Texts, TCode128Encodings, ::testing::Values(
    TEncoding{"PJJ123C", "D21DDADC5B89CD9CB2E446E8D8EB"},          // set B throughout: three digits are not worth C
    TEncoding{"1234567890", "D396722C716C29BDA7963AC"},         // starts in C
    TEncoding{"12", "D396726763AC"},                            // two digits alone start in C
    TEncoding{"12345", "D396722C5EEDC9D631D6"},                  // odd run: C, then B for the last digit
    TEncoding{"AB12345678", "D214622C5DEB391638B614ED18EB"},     // even digit run at the end switches to C
    TEncoding{"X12345", "D21C5A735DEEDD763CA63AC"},              // odd run at the end: one digit in B first
    TEncoding{"A1234B", "D21462EF59C8B17BA2C614C758"},           // four digits in the middle go to C and back
    TEncoding{"A12345B", "D21462735DEEDD762F7458C298EB"},       // five in the middle: one digit in B first
    TEncoding{"A123B", "D2146273672CB91638D63AC"},              // three digits are not worth C
    TEncoding{"A\tB", "D094621A458C258EB"},                     // a control character needs set A
    TEncoding{"Lanhe-2009/12", "D211BA586149856426E5DEC9D922F75CC9CD9CB7163AC"}));

TEST(TCode128, SymbolsEndWithCheckValueAndStop)
{
    // 104 + 1×48 + 2×42 + 3×42 + 4×17 + 5×18 + 6×19 + 7×35 = 879, and 879 mod 103 = 55.
    EXPECT_EQ(TCode128::Symbols(QStringLiteral("PJJ123C")), (QList<int>{104, 48, 42, 42, 17, 18, 19, 35, 55, 106}));
}

TEST(TCode128, EmptyTextHasNoBars)
{
    EXPECT_TRUE(TCode128::Modules(QString()).isEmpty());
}

TEST(TCode128, ChineseTextIsRefusedWithTheText)
{
    try {
        TCode128::Modules(QStringLiteral("MI0912原料"));
        FAIL() << "no error";
    } catch (const EReportError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("MI0912原料"))) << error.what();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Code 128"))) << error.what();
    }
}

} // namespace
