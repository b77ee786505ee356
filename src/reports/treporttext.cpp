/*
 * Compiles a template text once into a list of parts and prints it for each context. The
 * constructor splits the text at its [expressions] and hands each one to Bind, which resolves
 * names against the sources and throws EReportError for anything unknown, so a bad text fails when
 * it is built, not while printing. Variables and user fields get their values at that moment and
 * join the literal text around them. Fields, page numbers, date, time, SUM and COUNT stay as parts
 * that Evaluate fills from the TContext on every print.
 */
#include "reports/treporttext.h"

#include "reports/ereporterror.h"
#include "core/tdisplayformat.h"
#include "reports/treportdata.h"
#include "reports/treportsources.h"

#include <numeric>

namespace {

// Field names match case-insensitively; the first match wins, and -1 means the data set has no
// such field.
int FieldIndex(const TReportData *data, const QString &name)
{
    const QStringList names = data->FieldNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// "SUM(d1.Fund)" gives "d1.Fund" for "SUM"; nothing when the expression is no such call.
std::optional<QString> CallArgument(const QString &expression, const QString &function)
{
    // The name matches case-insensitively and blanks may come before the parenthesis, so "sum
    // (d1.Fund)" gives "d1.Fund"; "SUMX(d1.Fund)" gives nothing because its rest does not start
    // with "(".
    if (!expression.startsWith(function, Qt::CaseInsensitive))
        return std::nullopt;
    const QString rest = expression.mid(function.size()).trimmed();
    if (!rest.startsWith(QLatin1Char('(')) || !rest.endsWith(QLatin1Char(')')))
        return std::nullopt;
    return rest.mid(1, rest.size() - 2).trimmed();
}

} // namespace

TReportText::TReportText(const QString &text, const QString &format, const TReportSources &sources) : m_text(text)
{
    // Text between expressions gathers here and becomes a literal part only when a live part
    // follows or the text ends, so "A[u_X]B" with a variable gives a single literal.
    QString literal;
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) != QLatin1Char('[')) {
            literal.append(text.at(i++));
            continue;
        }
        // A doubled "[" is an escape: in "[[x]" the second bracket is skipped, and "x" and "]" are
        // then copied as plain text.
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('[')) {
            literal.append(QLatin1Char('['));
            i += 2;
            continue;
        }
        // A "]" outside an expression is copied as it stands; only a "[" with no "]" after it is
        // an error.
        const qsizetype end = text.indexOf(QLatin1Char(']'), i + 1);
        if (end < 0)
            throw EReportError(QStringLiteral("报表中的文本 \"%1\" 有误: \"[\" 之后缺少 \"]\".").arg(text));
        const QString inside = text.mid(i + 1, end - i - 1);
        // Only the first colon splits the name from the format, so "[Time:hh:mm]" binds Time with
        // the format "hh:mm". With no colon, left(-1) keeps the whole expression and the object's
        // format applies. The format is not trimmed.
        const qsizetype colon = inside.indexOf(QLatin1Char(':'));
        TPart part = Bind(inside.left(colon).trimmed(), colon < 0 ? format : inside.mid(colon + 1), sources);
        if (part.Kind == pkLiteral) {
            literal += part.Literal;
        } else {
            if (!literal.isEmpty())
                m_parts.append({pkLiteral, literal});
            literal.clear();
            m_parts.append(std::move(part));
        }
        i = end + 1;
    }
    if (!literal.isEmpty())
        m_parts.append({pkLiteral, literal});
}

TReportText::TPart TReportText::Bind(const QString &expression, const QString &format, const TReportSources &sources) const
{
    const auto fail = [&](const QString &why) {
        throw EReportError(QStringLiteral("报表中的文本 \"%1\" 有误: %2").arg(m_text, why));
    };
    const auto dataSet = [&](const QString &name) {
        const TReportData *data = sources.DataSet(name);
        if (!data)
            fail(QStringLiteral("没有名为 %1 的数据集.").arg(name));
        return data;
    };
    const auto field = [&](const QString &qualified, TPartKind kind) {
        const qsizetype dot = qualified.indexOf(QLatin1Char('.'));
        if (dot < 0)
            fail(QStringLiteral("\"%1\" 应写成 数据集.字段 的形式.").arg(qualified));
        TPart part{kind, QString(), format};
        part.Data = dataSet(qualified.left(dot).trimmed());
        part.Field = FieldIndex(part.Data, qualified.mid(dot + 1).trimmed());
        if (part.Field < 0)
            fail(QStringLiteral("数据集 %1 中没有字段 %2.").arg(qualified.left(dot).trimmed(), qualified.mid(dot + 1).trimmed()));
        return part;
    };

    if (expression.isEmpty())
        fail(QStringLiteral("\"[]\" 中没有内容."));
    // SUM and COUNT are tried first because the later tests would misread their arguments:
    // "SUM(d1.Fund)" has a dot and would be taken as a field of a data set "SUM(d1".
    if (const auto argument = CallArgument(expression, QStringLiteral("SUM")))
        return field(*argument, pkSum);
    // COUNT takes a data set name, not a field, so its part carries only the data set.
    if (const auto argument = CallArgument(expression, QStringLiteral("COUNT"))) {
        TPart part{pkCount, QString(), format};
        part.Data = dataSet(*argument);
        return part;
    }
    static const QList<QPair<QString, TPartKind>> keywords = {
        {QStringLiteral("Page"), pkPage},
        {QStringLiteral("TotalPages"), pkTotalPages},
        {QStringLiteral("Date"), pkDate},
        {QStringLiteral("Time"), pkTime},
        {QStringLiteral("Line"), pkLine},
    };
    for (const auto &[keyword, kind] : keywords) {
        if (expression.compare(keyword, Qt::CaseInsensitive) == 0)
            return {kind, QString(), format};
    }
    // "u.name" reads the user data set and is fixed now, before the generic field test, which
    // would look for a data set "u". Any other dotted name is a field, and a bare name is a
    // variable.
    const qsizetype dot = expression.indexOf(QLatin1Char('.'));
    if (dot >= 0 && expression.left(dot).trimmed().compare(QLatin1String("u"), Qt::CaseInsensitive) == 0)
        return {pkLiteral, TDisplayFormat::Apply(sources.UserField(expression.mid(dot + 1).trimmed()), format)};
    if (dot >= 0)
        return field(expression, pkField);
    if (!sources.HasVariable(expression))
        fail(QStringLiteral("没有名为 %1 的变量.").arg(expression));
    return {pkLiteral, TDisplayFormat::Apply(sources.Variable(expression), format)};
}

QString TReportText::Evaluate(const TContext &context) const
{
    QString text;
    for (const TPart &part : m_parts) {
        switch (part.Kind) {
        case pkLiteral:
            text += part.Literal;
            break;
        case pkField: {
            // A field of a data set other than the band's prints that set's first row; an empty
            // data set prints nothing, because row 0 is then out of range.
            const int row = part.Data == context.Current ? context.Row : 0;
            if (row < part.Data->RowCount())
                text += TDisplayFormat::Apply(part.Data->Value(row, part.Field), part.Format);
            break;
        }
        case pkPage:
            text += TDisplayFormat::Apply(context.Page, part.Format);
            break;
        case pkTotalPages:
            text += TDisplayFormat::Apply(context.TotalPages, part.Format);
            break;
        case pkDate:
            text += TDisplayFormat::Apply(context.Now.date(), part.Format);
            break;
        case pkTime:
            text += TDisplayFormat::Apply(context.Now.time(), part.Format);
            break;
        case pkLine:
            text += TDisplayFormat::Apply(context.Line, part.Format);
            break;
        case pkSum:
            // With PageRows, the sum covers this data set's rows on the page, and a data set
            // missing from the hash gives an empty list, so 0. Without PageRows, the total over
            // all rows is cached in the mutable Total and reused on every page.
            if (context.PageRows) {
                text += TDisplayFormat::Apply(Sum(part, context.PageRows->value(part.Data)), part.Format);
            } else {
                if (!part.Total)
                    part.Total = Sum(part, AllRows(part.Data));
                text += TDisplayFormat::Apply(*part.Total, part.Format);
            }
            break;
        case pkCount:
            // In a per-page band this counts the page's rows of the data set, else all of its
            // rows: 12 rows with 5 on this page print 5 in a per-page band and 12 elsewhere.
            text += TDisplayFormat::Apply(context.PageRows ? int(context.PageRows->value(part.Data).size()) : part.Data->RowCount(), part.Format);
            break;
        }
    }
    return text;
}

QList<int> TReportText::AllRows(const TReportData *data) const
{
    // The indices 0 to RowCount-1, so 3 rows give {0, 1, 2}.
    QList<int> rows(data->RowCount());
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

double TReportText::Sum(const TPart &part, const QList<int> &rows) const
{
    double sum = 0;
    for (const int row : rows)
        sum += part.Data->Value(row, part.Field).toDouble();
    return sum;
}
