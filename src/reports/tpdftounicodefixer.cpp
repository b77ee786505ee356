/*
 * Rewrites the ToUnicode maps of a PDF so that entries naming a replaced character name its
 * substitute instead. Fix reads the final classic cross-reference table and follows each
 * /ToUnicode reference found before it. FixObject checks the referenced object's stream, and
 * FixMap parses that stream with ParseEntries, swaps the characters and writes every entry out
 * again as bfchar blocks. Fix then splices the rewritten streams in by position, moves each
 * cross-reference offset by the growth of the changes before it, and writes a new startxref.
 * Whenever a step does not recognise the layout it returns nothing, and that part of the PDF is
 * left unchanged.
 */
#include "reports/tpdftounicodefixer.h"

#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>

#include <optional>

namespace {

// A half-open byte range [Start, End) of the original PDF, and the bytes that take its place.
struct TChange
{
    qsizetype Start = 0;
    qsizetype End = 0;
    QByteArray Bytes;
};

// The hex is read as big-endian UTF-16 units, so a surrogate pair stays as two QChars and an odd
// trailing byte is dropped: "00410042" gives "AB".
QString FromUtf16Hex(const QByteArray &hex)
{
    const QByteArray raw = QByteArray::fromHex(hex);
    QString text;
    for (qsizetype i = 0; i + 1 < raw.size(); i += 2)
        text.append(QChar(char16_t((uchar(raw.at(i)) << 8) | uchar(raw.at(i + 1)))));
    return text;
}

// Each UTF-16 unit becomes four uppercase hex digits, so a character outside the BMP takes eight.
QByteArray ToUtf16Hex(const QString &text)
{
    QByteArray hex;
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

// The entries of a ToUnicode map (bfchar and bfrange blocks), glyph code to text.
std::optional<QMap<uint, QString>> ParseEntries(const QByteArray &body, int &codeWidth)
{
    // Matches hex strings (digits captured, possibly none), brackets, keywords and bare counts;
    // any text between the matches is skipped.
    static const QRegularExpression token(QStringLiteral("<([0-9A-Fa-f]*)>|\\[|\\]|[A-Za-z]+|\\d+"));
    QMap<uint, QString> entries;
    enum { None, Char, Range } block = None;
    // Holds the operands of the entry being read: two complete a bfchar entry, and three (or two
    // and an array) complete a bfrange entry.
    QList<QByteArray> pending;
    QList<QByteArray> array;
    bool inArray = false;
    auto matches = token.globalMatch(QString::fromLatin1(body));
    while (matches.hasNext()) {
        const auto match = matches.next();
        const QString word = match.captured(0);
        if (word == QLatin1String("beginbfchar")) {
            block = Char;
        } else if (word == QLatin1String("beginbfrange")) {
            block = Range;
        } else if (word == QLatin1String("endbfchar") || word == QLatin1String("endbfrange")) {
            // An entry left half-read when its block ends means the map cannot be read, and the
            // whole rewrite is then abandoned.
            if (!pending.isEmpty() || inArray)
                return std::nullopt;
            block = None;
        } else if (block == None) {
            continue;
        } else if (word == QLatin1String("[")) {
            if (block != Range || pending.size() != 2 || inArray)
                return std::nullopt;
            inArray = true;
            array.clear();
        } else if (word == QLatin1String("]")) {
            if (!inArray)
                return std::nullopt;
            const uint low = pending.at(0).toUInt(nullptr, 16);
            const uint high = pending.at(1).toUInt(nullptr, 16);
            // The array must give one destination per code: <10> <12> [<0041> <0042> <0043>] maps
            // 0x10, 0x11 and 0x12 to A, B and C.
            if (high < low || qsizetype(high - low + 1) != array.size())
                return std::nullopt;
            for (uint code = low; code <= high; ++code)
                entries.insert(code, FromUtf16Hex(array.at(code - low)));
            pending.clear();
            inArray = false;
        } else if (match.captured(1).size() > 0 || word == QLatin1String("<>")) {
            const QByteArray hex = match.captured(1).toLatin1();
            if (inArray) {
                array.append(hex);
                continue;
            }
            pending.append(hex);
            if (block == Char && pending.size() == 2) {
                // The digit count of the source code is kept so the rewrite pads codes the same
                // way; the last entry read sets it.
                codeWidth = int(pending.at(0).size());
                entries.insert(pending.at(0).toUInt(nullptr, 16), FromUtf16Hex(pending.at(1)));
                pending.clear();
            } else if (block == Range && pending.size() == 3) {
                codeWidth = int(pending.at(0).size());
                const uint low = pending.at(0).toUInt(nullptr, 16);
                const uint high = pending.at(1).toUInt(nullptr, 16);
                QString text = FromUtf16Hex(pending.at(2));
                if (high < low || text.isEmpty())
                    return std::nullopt;
                for (uint code = low; code <= high; ++code) {
                    entries.insert(code, text);
                    // Each following code maps to the previous text with its last UTF-16 unit
                    // raised by one: <20> <22> <0041> gives A, B and C.
                    text.back() = QChar(char16_t(text.back().unicode() + 1));
                }
                pending.clear();
            }
        } else {
            // Counts before the block keywords.
            continue;
        }
    }
    // A block that is still open when the input ends fails the parse.
    if (block != None)
        return std::nullopt;
    return entries;
}

// The rewritten map, or nothing when it needs no change or cannot be read.
std::optional<QByteArray> FixMap(const QByteArray &map, const QHash<char32_t, char32_t> &replacements)
{
    const qsizetype firstBlock = map.indexOf("beginbf");
    const qsizetype end = map.indexOf("endcmap");
    if (firstBlock < 0 || end < firstBlock)
        return std::nullopt;
    // Everything before the line of the first block keyword, and everything from endcmap on, is
    // copied unchanged.
    const qsizetype headerEnd = map.lastIndexOf('\n', firstBlock) + 1;
    // Four hex digits is the padding used when no entry sets a width.
    int codeWidth = 4;
    auto entries = ParseEntries(map.mid(headerEnd, end - headerEnd), codeWidth);
    if (!entries)
        return std::nullopt;

    bool changed = false;
    for (QString &text : *entries) {
        const QList<uint> points = text.toUcs4();
        // Only entries mapping to exactly one code point are compared with the replacements;
        // longer mappings are left alone.
        if (points.size() != 1)
            continue;
        const auto replacement = replacements.constFind(points.at(0));
        if (replacement == replacements.constEnd())
            continue;
        const char32_t target = *replacement;
        text = QString::fromUcs4(&target, 1);
        changed = true;
    }
    // When nothing was replaced, returning nothing keeps the original stream byte for byte.
    if (!changed)
        return std::nullopt;

    QByteArray fixed = map.left(headerEnd);
    // QMap keys come out sorted, so the codes are written in ascending order, and ranges are
    // expanded into single bfchar entries.
    const QList<uint> codes = entries->keys();
    // A block holds at most 100 entries.
    for (qsizetype first = 0; first < codes.size(); first += 100) {
        // 250 entries give blocks of 100, 100 and 50.
        const qsizetype count = std::min<qsizetype>(100, codes.size() - first);
        fixed += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = first; i < first + count; ++i) {
            fixed += '<' + QByteArray::number(codes.at(i), 16).rightJustified(codeWidth, '0').toUpper() + "> <"
                + ToUtf16Hex(entries->value(codes.at(i))) + ">\n";
        }
        fixed += "endbfchar\n";
    }
    fixed += map.mid(end);
    return fixed;
}

// The one classic cross-reference table after the last object, as a freshly written PDF has.
struct TXref
{
    // Table is the offset of the "xref" keyword and StartXref the offset of "startxref"; Offsets
    // maps each in-use object number to its byte offset.
    qsizetype Table = 0;
    qsizetype StartXref = 0;
    QMap<int, qsizetype> Offsets;
};

std::optional<TXref> ParseXref(const QByteArray &pdf)
{
    TXref xref;
    // Only the last startxref is read, so the table it points to must be the last one written.
    xref.StartXref = pdf.lastIndexOf("startxref");
    if (xref.StartXref < 0)
        return std::nullopt;
    bool ok = false;
    xref.Table = pdf.mid(xref.StartXref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    // The next "xref" after the table must be the one inside "startxref", so no second table can
    // lie between the two.
    if (!ok || xref.Table < 0 || xref.Table >= xref.StartXref || pdf.mid(xref.Table, 4) != "xref"
        || pdf.indexOf("xref", xref.Table + 4) != xref.StartXref + 5)
        return std::nullopt;
    const QList<QByteArray> lines = pdf.mid(xref.Table, xref.StartXref - xref.Table).split('\n');
    int number = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).trimmed().split(' ');
        // A two-field line opens the only subsection that is accepted; a second one fails the
        // parse.
        if (fields.size() == 2 && number < 0) {
            number = fields.at(0).toInt();
        } else if (fields.size() == 2) {
            return std::nullopt;
        } else if (fields.size() == 3 && number >= 0) {
            if (fields.at(2) == "n")
                xref.Offsets.insert(number, fields.at(0).toLongLong());
            ++number;
        } else if (lines.at(i).trimmed() == "trailer") {
            return xref;
        }
    }
    return std::nullopt;
}

// The change that rewrites the stream object at `offset`, or nothing when it needs none.
std::optional<TChange> FixObject(const QByteArray &pdf, int number, qsizetype offset, const QHash<char32_t, char32_t> &replacements)
{
    // The offset must point at this object's own header, with generation 0.
    if (!pdf.mid(offset).startsWith(QByteArray::number(number) + " 0 obj"))
        return std::nullopt;
    const qsizetype dictionary = pdf.indexOf("<<", offset);
    const qsizetype stream = pdf.indexOf("stream", dictionary);
    if (dictionary < 0 || stream < 0)
        return std::nullopt;
    // Only an uncompressed stream with a direct length is rewritten.
    static const QRegularExpression plainLength(QStringLiteral("^<<\\s*/Length (\\d+)\\s*>>\\s*$"));
    // The dictionary may hold only /Length with a plain number, so a filter, an indirect length or
    // any other key rules the stream out.
    const auto length = plainLength.match(QString::fromLatin1(pdf.mid(dictionary, stream - dictionary)));
    if (!length.hasMatch())
        return std::nullopt;
    // The data starts after "stream" and its end of line, which must be CRLF or LF.
    qsizetype dataStart = stream + 6;
    if (pdf.mid(dataStart, 2) == "\r\n")
        dataStart += 2;
    else if (pdf.mid(dataStart, 1) == "\n")
        dataStart += 1;
    else
        return std::nullopt;
    const qsizetype dataEnd = dataStart + length.captured(1).toLongLong();
    // Only whitespace may lie between the declared end of the data and endstream, within the 12
    // bytes read.
    if (dataEnd > pdf.size() || !pdf.mid(dataEnd, 12).trimmed().startsWith("endstream"))
        return std::nullopt;
    const auto fixed = FixMap(pdf.mid(dataStart, dataEnd - dataStart), replacements);
    if (!fixed)
        return std::nullopt;
    // The change runs from the dictionary to the end of the old data. It writes a new /Length but
    // keeps the "stream" keyword and its end of line, while endstream stays in place.
    QByteArray bytes = "<< /Length " + QByteArray::number(fixed->size()) + " >>\n" + pdf.mid(stream, dataStart - stream) + *fixed;
    return TChange{dictionary, dataEnd, bytes};
}

} // namespace

QByteArray TPdfToUnicodeFixer::Fix(const QByteArray &pdf, const QHash<char32_t, char32_t> &replacements)
{
    if (replacements.isEmpty())
        return pdf;
    const auto xref = ParseXref(pdf);
    if (!xref)
        return pdf;
    static const QRegularExpression reference(QStringLiteral("/ToUnicode\\s+(\\d+)\\s+0\\s+R"));
    QList<TChange> changes;
    QList<int> seen;
    auto references = reference.globalMatch(QString::fromLatin1(pdf.left(xref->Table)));
    while (references.hasNext()) {
        const int number = references.next().captured(1).toInt();
        // A map shared by several fonts is rewritten once, and references to objects without an
        // in-use entry are skipped.
        if (seen.contains(number) || !xref->Offsets.contains(number))
            continue;
        seen.append(number);
        if (auto change = FixObject(pdf, number, xref->Offsets.value(number), replacements))
            changes.append(*change);
    }
    if (changes.isEmpty())
        return pdf;
    // Sorting by position lets the changes be spliced in one pass.
    std::sort(changes.begin(), changes.end(), [](const TChange &a, const TChange &b) { return a.Start < b.Start; });
    // An original offset moves by the growth of every change ending at or before it: one change
    // turning 200 bytes into 230 before offset 5000 moves that offset to 5030.
    const auto moved = [&](qsizetype offset) {
        qsizetype shift = 0;
        for (const TChange &change : changes) {
            if (change.End <= offset)
                shift += change.Bytes.size() - (change.End - change.Start);
        }
        return offset + shift;
    };

    QByteArray table = pdf.mid(xref->Table, xref->StartXref - xref->Table);
    static const QRegularExpression entry(QStringLiteral("(\\d{10}) (\\d{5}) n"));
    auto entries = entry.globalMatch(QString::fromLatin1(table));
    while (entries.hasNext()) {
        const auto match = entries.next();
        const qsizetype offset = moved(match.captured(1).toLongLong());
        // Ten digits replace ten digits, so the captured positions of the later entries stay
        // valid.
        table.replace(match.capturedStart(1), 10, QByteArray::number(offset).rightJustified(10, '0'));
    }

    QByteArray result;
    qsizetype position = 0;
    for (const TChange &change : changes) {
        result += pdf.mid(position, change.Start - position);
        result += change.Bytes;
        position = change.End;
    }
    result += pdf.mid(position, xref->Table - position);
    result += table;
    // The original text from startxref to the end of the file is replaced by the new startxref and
    // end marker.
    result += "startxref\n" + QByteArray::number(moved(xref->Table)) + "\n%%EOF\n";
    return result;
}
