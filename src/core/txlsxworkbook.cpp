#include "core/txlsxworkbook.h"

#include "core/eworkbookerror.h"
#include "core/tsheettablebuilder.h"
#include "core/tziparchive.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QXmlStreamReader>
#include <cmath>

namespace {

struct TRelationship
{
    QString Type;
    QString Target;
};

// A relationship's target is relative to the folder of the part that names it, or to the
// archive's root when it starts with a slash.
QString ResolvePart(const QString &fromPart, const QString &target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    const qsizetype slash = fromPart.lastIndexOf(u'/');
    return slash < 0 ? QDir::cleanPath(target) : QDir::cleanPath(fromPart.left(slash + 1) + target);
}

// The relationships of a part by their Id; those of the package itself for the empty part.
QHash<QString, TRelationship> Relationships(const TZipArchive &zip, const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString relsPart = part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
    QHash<QString, TRelationship> relationships;
    if (!zip.Contains(relsPart))
        return relationships;
    QXmlStreamReader xml(zip.Read(relsPart));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
            const QXmlStreamAttributes attributes = xml.attributes();
            relationships.insert(attributes.value("Id").toString(),
                {attributes.value("Type").toString(), ResolvePart(part, attributes.value("Target").toString())});
        }
    }
    return relationships;
}

// Excel writes characters that XML cannot hold, control characters mostly, as "_xHHHH_".
QString DecodeEscapes(QString text)
{
    qsizetype at = 0;
    while ((at = text.indexOf(QStringLiteral("_x"), at)) >= 0) {
        bool ok = false;
        const ushort code = at + 7 <= text.size() && text.at(at + 6) == u'_' ? text.mid(at + 2, 4).toUShort(&ok, 16) : 0;
        if (ok) {
            text.replace(at, 7, QChar(code));
            ++at;
        } else {
            at += 2;
        }
    }
    return text;
}

// The text of a shared or inline string at its start element: plain, or the runs of a rich
// text. The phonetic guide above East Asian text is no part of the cell's text.
QString ReadRichText(QXmlStreamReader &xml)
{
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            text += xml.readElementText();
        } else if (xml.name() == u"r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t")
                    text += xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return text.contains(QStringLiteral("_x")) ? DecodeEscapes(text) : text;
}

// A format code shows a date when it has a year, month or day, a time when it has hours or
// seconds (minutes come with either), outside of quoted text, bracketed colours and locales,
// and escaped, padding and fill characters.
bool ShowsDate(const QString &code, bool &showsTime)
{
    bool date = false;
    showsTime = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char32_t c = QChar::toLower(char32_t(code.at(i).unicode()));
        if (c == u'"') {
            i = code.indexOf(u'"', i + 1);
        } else if (c == u'[') {
            i = code.indexOf(u']', i + 1);
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'y' || c == u'm' || c == u'd') {
            date = true;
        } else if (c == u'h' || c == u's') {
            date = showsTime = true;
        }
        if (i < 0)
            break;
    }
    return date;
}

} // namespace

TXlsxWorkbook::TXlsxWorkbook(const QString &path) : m_path(path), m_zip(std::make_unique<TZipArchive>(path))
{
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    for (const TRelationship &relationship : Relationships(*m_zip, QString())) {
        if (relationship.Type.endsWith(QStringLiteral("/officeDocument")))
            workbookPart = relationship.Target;
    }
    // Any other zip file, a Word document say, has no workbook part.
    if (!m_zip->Contains(workbookPart))
        Fail();
    const QHash<QString, TRelationship> relationships = Relationships(*m_zip, workbookPart);
    for (const TRelationship &relationship : relationships) {
        if (relationship.Type.endsWith(QStringLiteral("/sharedStrings")))
            ReadSharedStrings(relationship.Target);
        else if (relationship.Type.endsWith(QStringLiteral("/styles")))
            ReadStyles(relationship.Target);
    }

    QXmlStreamReader xml(m_zip->Read(workbookPart));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"workbookPr") {
            const auto date1904 = attributes.value("date1904");
            m_date1904 = date1904 == u"1" || date1904 == u"true";
        } else if (xml.name() == u"sheet") {
            // The relationship id is the one attribute of that local name, whatever its prefix.
            QString id;
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
            }
            // Chart sheets have no cells to import.
            const TRelationship relationship = relationships.value(id);
            if (!relationship.Type.endsWith(QStringLiteral("/worksheet")))
                continue;
            m_sheetNames << attributes.value("name").toString();
            m_sheetParts << relationship.Target;
        }
    }
    if (xml.hasError())
        Fail();
}

TXlsxWorkbook::~TXlsxWorkbook() = default;

QStringList TXlsxWorkbook::SheetNames() const
{
    return m_sheetNames;
}

void TXlsxWorkbook::ReadSharedStrings(const QString &part)
{
    QXmlStreamReader xml(m_zip->Read(part));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            m_sharedStrings << ReadRichText(xml);
    }
    if (xml.hasError())
        Fail();
}

void TXlsxWorkbook::ReadStyles(const QString &part)
{
    // The built-in formats are referred to by number alone: 14 to 22 and 45 to 47 everywhere,
    // and those of Chinese Excel.
    QHash<int, TNumberKind> kinds;
    for (int id : {14, 15, 16, 17, 27, 28, 29, 30, 31, 36, 50, 51, 52, 53, 54, 57, 58})
        kinds.insert(id, TNumberKind::Date);
    for (int id : {18, 19, 20, 21, 22, 32, 33, 34, 35, 45, 46, 47, 55, 56})
        kinds.insert(id, TNumberKind::DateTime);

    // Conditional formats carry number formats of their own, which no cell style refers to.
    QStringView section;
    QXmlStreamReader xml(m_zip->Read(part));
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == section)
            section = QStringView();
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"numFmts" || xml.name() == u"cellXfs") {
            section = xml.name() == u"numFmts" ? QStringView(u"numFmts") : QStringView(u"cellXfs");
        } else if (section == u"numFmts" && xml.name() == u"numFmt") {
            bool showsTime = false;
            const int id = attributes.value("numFmtId").toInt();
            if (ShowsDate(attributes.value("formatCode").toString(), showsTime))
                kinds.insert(id, showsTime ? TNumberKind::DateTime : TNumberKind::Date);
            else
                kinds.remove(id);
        } else if (section == u"cellXfs" && xml.name() == u"xf") {
            m_styleKinds << kinds.value(attributes.value("numFmtId").toInt(), TNumberKind::Number);
        }
    }
    if (xml.hasError())
        Fail();
}

TSheetTable TXlsxWorkbook::ReadSheet(const QString &name) const
{
    const qsizetype index = m_sheetNames.indexOf(name);
    if (index < 0)
        throw EWorkbookError(m_path, QStringLiteral("工作簿中没有工作表 \"%1\".").arg(name));

    TSheetTableBuilder builder;
    // Writers may leave out the references of rows and cells that follow on from the last.
    qsizetype row = -1;
    qsizetype column = -1;
    QXmlStreamReader xml(m_zip->Read(m_sheetParts.at(index)));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            const qsizetype number = xml.attributes().value("r").toLongLong();
            row = number > 0 ? number - 1 : row + 1;
            column = -1;
        } else if (xml.name() == u"c") {
            const QXmlStreamAttributes attributes = xml.attributes();
            qsizetype letters = 0;
            for (const QChar c : attributes.value("r")) {
                if (c < u'A' || c > u'Z')
                    break;
                letters = letters * 26 + (c.unicode() - u'A' + 1);
            }
            column = letters > 0 ? letters - 1 : column + 1;
            const auto type = attributes.value("t");
            const TNumberKind kind = m_styleKinds.value(attributes.value("s").toInt(), TNumberKind::Number);
            QString value;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v")
                    value = xml.readElementText();
                else if (xml.name() == u"is")
                    value = ReadRichText(xml);
                else
                    xml.skipCurrentElement();
            }
            if (row < 0 || column > 16383)
                Fail();
            if (value.isEmpty())
                continue;
            if (type == u"s") {
                bool ok = false;
                const qsizetype shared = value.toLongLong(&ok);
                if (!ok || shared < 0 || shared >= m_sharedStrings.size())
                    Fail();
                if (!m_sharedStrings.at(shared).isEmpty())
                    builder.Set(row, column, m_sharedStrings.at(shared));
            } else if (type == u"b") {
                builder.Set(row, column, value == u"1" ? 1.0 : 0.0);
            } else if (type == u"inlineStr" || type == u"str" || type == u"e") {
                // Formula results that are text, and errors such as "#N/A" as the sheet shows them.
                builder.Set(row, column, value);
            } else if (type == u"d") {
                // A date written as such (ISO 8601), which few writers use.
                const QDateTime moment = QDateTime::fromString(value, Qt::ISODate);
                if (!moment.isValid())
                    builder.Set(row, column, value);
                else if (kind == TNumberKind::DateTime || moment.time() != QTime(0, 0))
                    builder.Set(row, column, moment);
                else
                    builder.Set(row, column, moment.date());
            } else {
                builder.Set(row, column, NumberValue(value, kind));
            }
        }
    }
    if (xml.hasError())
        Fail();
    return builder.Table();
}

QVariant TXlsxWorkbook::NumberValue(const QString &text, TNumberKind kind) const
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok)
        Fail();
    // Dates before the first serial day or after 9999 show as "####" and stay numbers.
    if (kind == TNumberKind::Number || number < 0 || number >= 2958466)
        return number;
    // Excel counts 1900-02-29, which never was, as day 60, so days 1 to 60 count from 1899-12-31
    // and later ones from 1899-12-30. A time of day alone sits on that day zero, as in a
    // workbook of Excel 97-2003.
    const QDate epoch = m_date1904 ? QDate(1904, 1, 1) : number >= 1 && number < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    const qint64 seconds = std::llround(number * 86400);
    const QDate date = epoch.addDays(seconds / 86400);
    if (kind == TNumberKind::Date)
        return date;
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds % 86400)));
}

void TXlsxWorkbook::Fail() const
{
    throw EWorkbookError::Broken(m_path);
}
