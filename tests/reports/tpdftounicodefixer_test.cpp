/*
 * Tests TPdfToUnicodeFixer::Fix on small PDFs built in memory. Pdf writes objects 1 to n and then
 * a cross-reference table with their true offsets, so TPdfCheck can confirm the table before and
 * after the fix. FontsAround places the map stream at object 3, referenced by a font and by
 * another object, with a stream after it whose offset moves when the map changes size.
 */
#include "support/tpdfcheck.h"

#include "reports/tpdftounicodefixer.h"

#include <gtest/gtest.h>

namespace {

// A PDF as a writer lays it out: numbered objects, then one cross-reference table.
QByteArray Pdf(const QList<QByteArray> &objects)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Each offset is taken before that object's text is appended, which is where the table
        // entry must point.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the head of the free list, so the count is one more than the number of objects.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<<\n/Size " + QByteArray::number(objects.size() + 1) + "\n/Root 1 0 R\n>>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray Stream(const QByteArray &dictionary, const QByteArray &data)
{
    // The data must end where endstream begins. The /Length in the dictionary is not checked here.
    return "<<" + dictionary + " >>\nstream\n" + data + "endstream";
}

// The map has two ranges and one single entry. The first range lists a target for each code, and
// the second counts up from one starting target.
const QByteArray Map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                       "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                       "2 beginbfrange\n<0001> <0003> [<7B2C> <0009> <2EDA>]\n<0004> <0005> <0041>\nendbfrange\n"
                       "1 beginbfchar\n<0006> <D83DDE00>\nendbfchar\n"
                       "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

// Two targets are replaced, and both appear in the first range of Map.
const QHash<char32_t, char32_t> Replacements = {{0x2eda, 0x9875}, {0x09, 0x20}};

QByteArray FontsAround(const QByteArray &toUnicode)
{
    return Pdf({"<< /Type /Catalog >>", "<< /Type /Font /Subtype /Type0 /ToUnicode 3 0 R >>", toUnicode,
        Stream(" /Length 11", "hello world") + "\n", "<< /Other /ToUnicode 3 0 R >>"});
}

TEST(TPdfToUnicodeFixer, RewritesSharedGlyphEntriesAndMovesTheTable)
{
    const QByteArray pdf = FontsAround(Stream(" /Length " + QByteArray::number(Map.size()), Map));
    ASSERT_EQ(TPdfCheck::XrefProblems(pdf), QString());

    const QByteArray fixed = TPdfToUnicodeFixer::Fix(pdf, Replacements);
    EXPECT_EQ(TPdfCheck::XrefProblems(fixed), QString());
    const qsizetype begin = fixed.indexOf("beginbfchar");
    const QByteArray entries = fixed.mid(begin, fixed.indexOf("endbfchar") - begin);
    // The expected block has every range expanded into one entry per code. The replaced targets
    // change, so 0009 becomes 0020 and 2EDA becomes 9875, and the rest are kept, all in one bfchar
    // block.
    EXPECT_EQ(entries, "beginbfchar\n<0001> <7B2C>\n<0002> <0020>\n<0003> <9875>\n<0004> <0041>\n<0005> <0042>\n"
                       "<0006> <D83DDE00>\n");
    EXPECT_EQ(fixed.count("beginbfchar"), 1);
    // The new length is the one written.
    const qsizetype stream = fixed.indexOf("stream\n", fixed.indexOf("3 0 obj")) + 7;
    const qsizetype length = fixed.mid(fixed.indexOf("/Length", fixed.indexOf("3 0 obj")) + 8).split(' ').first().toLongLong();
    EXPECT_TRUE(fixed.mid(stream + length).startsWith("endstream"));
    EXPECT_TRUE(fixed.contains("hello world"));
}

TEST(TPdfToUnicodeFixer, LeavesWhatItDoesNotRecogniseAlone)
{
    // A compressed map, a length held in another object, a replacement set with no target in the
    // map, and a broken startxref keyword each come back byte for byte.
    const QByteArray compressed = FontsAround(Stream(" /Length 4 /Filter /FlateDecode", "\x78\x9c\x03\x00"));
    EXPECT_EQ(TPdfToUnicodeFixer::Fix(compressed, Replacements), compressed);
    const QByteArray indirect = FontsAround(Stream(" /Length 9 0 R", Map));
    EXPECT_EQ(TPdfToUnicodeFixer::Fix(indirect, Replacements), indirect);
    const QByteArray plain = FontsAround(Stream(" /Length " + QByteArray::number(Map.size()), Map));
    EXPECT_EQ(TPdfToUnicodeFixer::Fix(plain, {{0x4e00, 0x4e01}}), plain);
    QByteArray noTable = plain;
    noTable.replace("startxref", "startxre");
    EXPECT_EQ(TPdfToUnicodeFixer::Fix(noTable, Replacements), noTable);
}

} // namespace
