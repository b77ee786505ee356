/*
 * Compiles a filter text against a data set's fields into a tree and then tests rows with it.
 * TParser first splits the whole text into tokens. It then descends through or, and, not and
 * single conditions, resolving each name to a field and fixing for each comparison whether it
 * compares numbers, date-time stamps or text; it also reduces simple like patterns to a plain
 * string test. Any error throws EDatabaseError out of the constructor, so no half-built tree is
 * kept. Evaluate walks the tree for one physical row using three-valued logic, and Matches accepts
 * a row only when the result is True.
 */
#include "core/tfilterexpression.h"

#include "core/edatabaseerror.h"
#include "core/tdataset.h"
#include "core/tlikepattern.h"

#include <QList>

// SQL's three-valued logic: a comparison with NULL is unknown, and "not unknown" stays unknown.
enum class TFilterExpression::TTruth : unsigned char { False, True, Unknown };

namespace {

// One lexical unit: quoted texts lose their quotes and bracketed names their brackets, and
// position is the offset of the token's first character in the filter text.
struct TToken
{
    enum Kind { Name, Number, Text, Symbol, End };
    Kind kind;
    QString text;
    qsizetype position;

    // Keywords such as and, or, not, like, is and null are Name tokens matched without regard to
    // case, so a bracketed name spelled like a keyword, e.g. [and], is also taken as that keyword.
    bool IsWord(QStringView word) const { return kind == Name && text.compare(word, Qt::CaseInsensitive) == 0; }
    bool IsSymbol(QStringView symbol) const { return kind == Symbol && text == symbol; }
};

// How a Compare node reads its operands: as doubles, as 64-bit date-time stamps, or as strings.
enum class TMode { Number, Stamp, Text };
enum class TOperator { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };
// Like patterns with % only at their ends are tested with a plain string call instead of the
// general matcher.
enum class TLikeShape { Exact, Contains, StartsWith, EndsWith, General };

} // namespace

// A node of the compiled tree. And and Or use left and right, and Not uses only left. Compare,
// Like and IsNull use the operands a and b, with mode, op, shape and negate read only by the kinds
// that need them.
struct TFilterExpression::TNode
{
    enum Kind { And, Or, Not, Compare, Like, IsNull };

    // Either a field, read for each row, or a constant: text holds its literal spelling, while
    // number and stamp hold converted values once ParseOperand, ChooseMode or Convert has set
    // them.
    struct TOperand
    {
        const TField *field = nullptr;
        double number = 0;
        qint64 stamp = 0;
        QString text;
    };

    Kind kind;
    std::unique_ptr<TNode> left;
    std::unique_ptr<TNode> right;
    TOperand a;
    TOperand b;
    TMode mode = TMode::Text;
    TOperator op = TOperator::Equal;
    TLikeShape shape = TLikeShape::General;
    // Set for "is not null" and "not like".
    bool negate = false;
};

namespace {

using TNode = TFilterExpression::TNode;
using TOperand = TFilterExpression::TNode::TOperand;

// Recursive-descent parser. The constructor tokenizes at once, so a bad character fails before any
// parsing starts; it holds references to the text and the data set, so it must not outlive them.
class TParser
{
public:
    TParser(const QString &text, const TDataSet &dataSet) : m_text(text), m_dataSet(dataSet) { Tokenize(); }

    // After the top-level or-expression every token must be used up; e.g. "a = 1 b" stops at b and
    // fails.
    std::unique_ptr<TNode> Parse()
    {
        auto root = ParseOr();
        if (Peek().kind != TToken::End)
            Fail(QStringLiteral("多余的内容 \"%1\"").arg(Peek().text));
        return root;
    }

private:
    [[noreturn]] void Fail(const QString &reason) const
    {
        // The message carries the reason followed by the whole expression.
        throw EDatabaseError(QStringLiteral("过滤条件错误: %1\r\n%2").arg(reason, m_text));
    }

    // Scans left to right and always ends the list with an End token positioned at the text's
    // length, which Peek and Take rely on.
    void Tokenize()
    {
        const QString &s = m_text;
        qsizetype i = 0;
        while (i < s.size()) {
            const QChar c = s[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == u'\'' || c == u'#') {
                // A doubled quote inside a quoted text is one quote.
                const QChar quote = c;
                QString value;
                qsizetype j = i + 1;
                for (;; ++j) {
                    if (j >= s.size())
                        Fail(QStringLiteral("引号没有结束"));
                    if (s[j] == quote) {
                        // Only single quotes double up; in a #...# literal the next # always ends
                        // the literal.
                        if (quote == u'\'' && j + 1 < s.size() && s[j + 1] == u'\'') {
                            value += quote;
                            ++j;
                            continue;
                        }
                        break;
                    }
                    value += s[j];
                }
                // The token's position is that of its opening quote.
                m_tokens.append({TToken::Text, value, i});
                i = j + 1;
            } else if (c == u'[') {
                // A bracketed name runs to the first ], so it may hold blanks and any character
                // except ].
                const qsizetype close = s.indexOf(u']', i);
                if (close < 0)
                    Fail(QStringLiteral("方括号没有结束"));
                m_tokens.append({TToken::Name, s.mid(i + 1, close - i - 1), i});
                i = close + 1;
            } else if (c.isDigit() || (c == u'.' && i + 1 < s.size() && s[i + 1].isDigit())) {
                qsizetype j = i;
                while (j < s.size() && (s[j].isDigit() || s[j] == u'.'))
                    ++j;
                // Optional exponent: e or E, an optional sign, then digits, e.g. 1.5e-3.
                if (j < s.size() && (s[j] == u'e' || s[j] == u'E')) {
                    ++j;
                    if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
                        ++j;
                    while (j < s.size() && s[j].isDigit())
                        ++j;
                }
                m_tokens.append({TToken::Number, s.mid(i, j - i), i});
                i = j;
            } else if (c.isLetter() || c == u'_') {
                qsizetype j = i;
                // After the first letter or underscore, a bare name may go on with letters,
                // digits, underscores and dots.
                while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'.'))
                    ++j;
                m_tokens.append({TToken::Name, s.mid(i, j - i), i});
                i = j;
            } else {
                // Two-character symbols are listed first so that "<=" is not read as "<" followed
                // by "=".
                static const QStringList symbols = {QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<="),
                                                    QStringLiteral(">="), QStringLiteral("="),  QStringLiteral("<"),
                                                    QStringLiteral(">"),  QStringLiteral("("),  QStringLiteral(")"),
                                                    QStringLiteral("-")};
                const auto found = std::find_if(symbols.cbegin(), symbols.cend(),
                                                [&](const QString &symbol) { return QStringView(s).mid(i).startsWith(symbol); });
                if (found == symbols.cend())
                    Fail(QStringLiteral("无法识别的符号 \"%1\"").arg(c));
                m_tokens.append({TToken::Symbol, *found, i});
                i += found->size();
            }
        }
        m_tokens.append({TToken::End, QString(), s.size()});
    }

    // Both clamp to the last token, the End marker, so reading past the end keeps returning End
    // instead of going out of range.
    const TToken &Peek(qsizetype ahead = 0) const { return m_tokens[qMin(m_next + ahead, m_tokens.size() - 1)]; }
    const TToken &Take() { return m_tokens[qMin(m_next++, m_tokens.size() - 1)]; }

    std::unique_ptr<TNode> Binary(TNode::Kind kind, std::unique_ptr<TNode> left, std::unique_ptr<TNode> right)
    {
        auto node = std::make_unique<TNode>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // Lowest precedence: or binds looser than and, and both group to the left, so "a or b or c"
    // becomes ((a or b) or c).
    std::unique_ptr<TNode> ParseOr()
    {
        auto node = ParseAnd();
        while (Peek().IsWord(u"or")) {
            Take();
            node = Binary(TNode::Or, std::move(node), ParseAnd());
        }
        return node;
    }

    std::unique_ptr<TNode> ParseAnd()
    {
        auto node = ParseNot();
        while (Peek().IsWord(u"and")) {
            Take();
            node = Binary(TNode::And, std::move(node), ParseNot());
        }
        return node;
    }

    // Prefix not recurses into itself, so "not not x" nests twice; the infix "x not like y" is
    // handled in ParsePrimary, where not follows an operand.
    std::unique_ptr<TNode> ParseNot()
    {
        if (Peek().IsWord(u"not")) {
            Take();
            return Binary(TNode::Not, ParseNot(), nullptr);
        }
        return ParsePrimary();
    }

    std::unique_ptr<TNode> ParsePrimary()
    {
        // A parenthesised group restarts at the lowest precedence.
        if (Peek().IsSymbol(u"(")) {
            Take();
            auto node = ParseOr();
            if (!Take().IsSymbol(u")"))
                Fail(QStringLiteral("缺少右括号"));
            return node;
        }
        // Otherwise a single condition: an operand, then "is [not] null", "[not] like", or a
        // comparison symbol with a second operand.
        auto node = std::make_unique<TNode>();
        node->a = ParseOperand();
        const TToken &next = Peek();
        if (next.IsWord(u"is")) {
            Take();
            node->kind = TNode::IsNull;
            if (Peek().IsWord(u"not")) {
                Take();
                node->negate = true;
            }
            if (!Take().IsWord(u"null"))
                Fail(QStringLiteral("is 后面应是 null"));
            // Checked after the keywords are consumed, so "5 is null" fails here rather than at
            // compile of a later token.
            if (!node->a.field)
                Fail(QStringLiteral("is null 只能用于字段"));
            return node;
        }
        // A not here counts only when like follows; otherwise the token falls through to the
        // operator check, which then fails.
        if (next.IsWord(u"not") && Peek(1).IsWord(u"like")) {
            Take();
            node->negate = true;
        }
        if (Peek().IsWord(u"like")) {
            Take();
            node->kind = TNode::Like;
            node->b = ParseOperand();
            ShapeLike(*node);
            return node;
        }
        static const QList<std::pair<QString, TOperator>> operators = {
            {QStringLiteral("="), TOperator::Equal},      {QStringLiteral("<>"), TOperator::NotEqual},
            {QStringLiteral("!="), TOperator::NotEqual},  {QStringLiteral("<"), TOperator::Less},
            {QStringLiteral(">"), TOperator::Greater},    {QStringLiteral("<="), TOperator::LessEqual},
            {QStringLiteral(">="), TOperator::GreaterEqual}};
        const auto op = std::find_if(operators.cbegin(), operators.cend(),
                                     [&](const auto &entry) { return next.IsSymbol(entry.first); });
        // At the End token the message says the condition is incomplete; otherwise it names the
        // unexpected token.
        if (op == operators.cend())
            Fail(next.kind == TToken::End ? QStringLiteral("条件不完整") : QStringLiteral("应是比较符号, 而不是 \"%1\"").arg(next.text));
        Take();
        node->kind = TNode::Compare;
        node->op = op->second;
        node->b = ParseOperand();
        ChooseMode(*node);
        return node;
    }

    // Reads one field, number or text. A leading minus is allowed only before a number; both the
    // negated double and the signed spelling are kept, because ChooseMode and Convert work from
    // the spelling.
    TOperand ParseOperand()
    {
        TOperand operand;
        const TToken &token = Take();
        bool negative = false;
        const TToken *value = &token;
        if (token.IsSymbol(u"-")) {
            negative = true;
            value = &Take();
            if (value->kind != TToken::Number)
                Fail(QStringLiteral("负号后面应是数字"));
        }
        switch (value->kind) {
        case TToken::Name:
            // An unknown field name fails while compiling rather than while rows are tested.
            operand.field = m_dataSet.FindField(value->text);
            if (!operand.field)
                Fail(QStringLiteral("字段 %1 不存在").arg(value->text));
            break;
        case TToken::Number: {
            bool ok = false;
            operand.number = value->text.toDouble(&ok);
            if (!ok)
                Fail(QStringLiteral("无效的数字 %1").arg(value->text));
            if (negative)
                operand.number = -operand.number;
            operand.text = negative ? QLatin1Char('-') + value->text : value->text;
            break;
        }
        case TToken::Text:
            operand.text = value->text;
            break;
        default:
            Fail(value->kind == TToken::End ? QStringLiteral("条件不完整") : QStringLiteral("应是字段或值, 而不是 \"%1\"").arg(value->text));
        }
        return operand;
    }

    // For a lookup field the kind of its result field decides; Boolean counts as a number.
    static bool IsNumberField(const TField *field)
    {
        const TFieldKind kind = field->Role() == TFieldRole::Lookup ? field->LookupResultField()->Kind() : field->Kind();
        return kind == TFieldKind::Integer || kind == TFieldKind::Float || kind == TFieldKind::Boolean;
    }

    static bool IsStampField(const TField *field)
    {
        const TFieldKind kind = field->Role() == TFieldRole::Lookup ? field->LookupResultField()->Kind() : field->Kind();
        return kind == TFieldKind::DateTime;
    }

    // Converts a constant for comparing with a field of the given mode.
    void Convert(TOperand &constant, TMode mode, const TField *field)
    {
        if (mode == TMode::Number && !constant.text.isEmpty()) {
            bool ok = false;
            // Blanks around a number are accepted, e.g. ' 12 ' gives 12; for a Boolean field the
            // words true and false, in any case, give 1 and 0.
            const double number = constant.text.trimmed().toDouble(&ok);
            if (ok) {
                constant.number = number;
            } else if (field->Kind() == TFieldKind::Boolean
                       && (constant.text.compare(u"true", Qt::CaseInsensitive) == 0
                           || constant.text.compare(u"false", Qt::CaseInsensitive) == 0)) {
                constant.number = constant.text.compare(u"true", Qt::CaseInsensitive) == 0 ? 1 : 0;
            } else {
                Fail(QStringLiteral("'%1' 不能与数值字段 %2 比较").arg(constant.text, field->FieldName()));
            }
        } else if (mode == TMode::Stamp && !TField::ParseDateTime(constant.text, constant.stamp)) {
            Fail(QStringLiteral("'%1' 不是有效的日期时间值").arg(constant.text));
        }
    }

    // Two fields compare as numbers only when both are numeric and as stamps only when both are
    // date-times; otherwise they compare as text. With one field, its kind decides and the
    // constant is converted to match. With two constants, both must parse as numbers to compare
    // numerically, e.g. '10' > '9' holds as numbers, while 'a' > '9' compares as text.
    void ChooseMode(TNode &node)
    {
        const TField *fa = node.a.field;
        const TField *fb = node.b.field;
        if (fa && fb) {
            if (IsNumberField(fa) && IsNumberField(fb))
                node.mode = TMode::Number;
            else if (IsStampField(fa) && IsStampField(fb))
                node.mode = TMode::Stamp;
            else
                node.mode = TMode::Text;
            return;
        }
        const TField *field = fa ? fa : fb;
        if (!field) {
            bool okA = false, okB = false;
            node.a.text.toDouble(&okA);
            node.b.text.toDouble(&okB);
            node.mode = okA && okB ? TMode::Number : TMode::Text;
            if (node.mode == TMode::Number) {
                node.a.number = node.a.text.toDouble();
                node.b.number = node.b.text.toDouble();
            }
            return;
        }
        node.mode = IsNumberField(field) ? TMode::Number : IsStampField(field) ? TMode::Stamp : TMode::Text;
        // The constant is whichever side is not the field.
        Convert(fa ? node.b : node.a, node.mode, field);
    }

    void ShapeLike(TNode &node)
    {
        // Only a field compared against a constant pattern is reduced; a field used as the
        // pattern, or a constant on the left, goes to the general matcher for each row.
        if (node.b.field || !node.a.field) {
            node.shape = TLikeShape::General;
            return;
        }
        const QString &pattern = node.b.text;
        const bool leading = pattern.startsWith(u'%');
        // The size check stops a lone '%' from counting as both leading and trailing.
        const bool trailing = pattern.size() > 1 && pattern.endsWith(u'%');
        const QString core = pattern.mid(leading ? 1 : 0, pattern.size() - (leading ? 1 : 0) - (trailing ? 1 : 0));
        // Examples: '%abc%' becomes Contains 'abc', 'abc%' StartsWith, '%abc' EndsWith and 'abc'
        // Exact; any % or _ inside the core keeps General. A lone '%' becomes StartsWith with an
        // empty pattern, which matches every non-null value.
        if (core.contains(u'%') || core.contains(u'_') || pattern == u"%") {
            node.shape = pattern == u"%" ? TLikeShape::StartsWith : TLikeShape::General;
            if (pattern == u"%")
                node.b.text.clear();
            return;
        }
        node.b.text = core;
        node.shape = leading && trailing ? TLikeShape::Contains
                     : leading           ? TLikeShape::EndsWith
                     : trailing          ? TLikeShape::StartsWith
                                         : TLikeShape::Exact;
    }

    const QString &m_text;
    const TDataSet &m_dataSet;
    QList<TToken> m_tokens;
    // Index of the next token Take will return.
    qsizetype m_next = 0;
};

// Maps a three-way order (negative, zero, positive) to the operator's result.
bool Compare(int order, TOperator op)
{
    switch (op) {
    case TOperator::Equal:
        return order == 0;
    case TOperator::NotEqual:
        return order != 0;
    case TOperator::Less:
        return order < 0;
    case TOperator::Greater:
        return order > 0;
    case TOperator::LessEqual:
        return order <= 0;
    case TOperator::GreaterEqual:
        return order >= 0;
    }
    return false;
}

template<typename T>
int Order(T a, T b)
{
    // Three-way order built only from operator<.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// The text of an operand: data text fields hand out their stored value without a copy.
const QString &TFilterExpression::OperandText(const TField *field, const QString &constant, int physical, QString &buffer)
{
    // For a constant, the caller's own text is returned.
    if (!field)
        return constant;
    if (field->Role() != TFieldRole::Lookup && field->IsText())
        return field->StoredText(physical);
    // Lookup and non-text fields are rendered into the caller's buffer, so the returned reference
    // is valid only as long as that buffer.
    buffer = field->TextAt(physical);
    return buffer;
}

// And yields False as soon as either side is False, even when the other is Unknown, and Or yields
// True in the same way; otherwise any Unknown makes the result Unknown. The right side is not
// evaluated when the left already decides.
TFilterExpression::TTruth TFilterExpression::Evaluate(const TNode &node, int physical)
{
    const auto truth = [](bool value) { return value ? TTruth::True : TTruth::False; };
    switch (node.kind) {
    case TNode::And: {
        const TTruth left = Evaluate(*node.left, physical);
        if (left == TTruth::False)
            return TTruth::False;
        const TTruth right = Evaluate(*node.right, physical);
        if (right == TTruth::False)
            return TTruth::False;
        return left == TTruth::True && right == TTruth::True ? TTruth::True : TTruth::Unknown;
    }
    case TNode::Or: {
        const TTruth left = Evaluate(*node.left, physical);
        if (left == TTruth::True)
            return TTruth::True;
        const TTruth right = Evaluate(*node.right, physical);
        if (right == TTruth::True)
            return TTruth::True;
        return left == TTruth::False && right == TTruth::False ? TTruth::False : TTruth::Unknown;
    }
    case TNode::Not:
        switch (Evaluate(*node.left, physical)) {
        case TTruth::False:
            return TTruth::True;
        case TTruth::True:
            return TTruth::False;
        default:
            return TTruth::Unknown;
        }
    case TNode::IsNull:
        // is null never yields Unknown; negate flips the test for "is not null".
        return truth(node.a.field->NullAt(physical) != node.negate);
    case TNode::Compare: {
        // A null field on either side makes the comparison Unknown, so neither = nor <> selects
        // that row.
        if ((node.a.field && node.a.field->NullAt(physical)) || (node.b.field && node.b.field->NullAt(physical)))
            return TTruth::Unknown;
        switch (node.mode) {
        case TMode::Number: {
            const double a = node.a.field ? node.a.field->NumberAt(physical) : node.a.number;
            const double b = node.b.field ? node.b.field->NumberAt(physical) : node.b.number;
            return truth(Compare(Order(a, b), node.op));
        }
        case TMode::Stamp: {
            const qint64 a = node.a.field ? node.a.field->IntAt(physical) : node.a.stamp;
            const qint64 b = node.b.field ? node.b.field->IntAt(physical) : node.b.stamp;
            return truth(Compare(Order(a, b), node.op));
        }
        case TMode::Text: {
            QString bufferA, bufferB;
            const QString &a = OperandText(node.a.field, node.a.text, physical, bufferA);
            const QString &b = OperandText(node.b.field, node.b.text, physical, bufferB);
            // Text comparison is case-sensitive, unlike like.
            return truth(Compare(a.compare(b), node.op));
        }
        }
        return TTruth::Unknown;
    }
    case TNode::Like: {
        // Checked before negate, so "not like" against a null is still Unknown.
        if ((node.a.field && node.a.field->NullAt(physical)) || (node.b.field && node.b.field->NullAt(physical)))
            return TTruth::Unknown;
        QString bufferA, bufferB;
        const QString &text = OperandText(node.a.field, node.a.text, physical, bufferA);
        const QString &pattern = OperandText(node.b.field, node.b.text, physical, bufferB);
        bool matches = false;
        switch (node.shape) {
        case TLikeShape::Exact:
            matches = text.compare(pattern, Qt::CaseInsensitive) == 0;
            break;
        case TLikeShape::Contains:
            matches = text.contains(pattern, Qt::CaseInsensitive);
            break;
        case TLikeShape::StartsWith:
            matches = text.startsWith(pattern, Qt::CaseInsensitive);
            break;
        case TLikeShape::EndsWith:
            matches = text.endsWith(pattern, Qt::CaseInsensitive);
            break;
        case TLikeShape::General:
            matches = TLikePattern::Matches(text, pattern);
            break;
        }
        return truth(matches != node.negate);
    }
    }
    return TTruth::Unknown;
}

TFilterExpression::TFilterExpression(const QString &text, const TDataSet &dataSet)
{
    TParser parser(text, dataSet);
    // A parse error throws here, so no object is created.
    m_root = parser.Parse();
}

TFilterExpression::~TFilterExpression() = default;

bool TFilterExpression::Matches(int physical) const
{
    // Only True passes; Unknown rows are left out just like False ones.
    return Evaluate(*m_root, physical) == TTruth::True;
}
