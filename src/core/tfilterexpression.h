#pragma once

#include <QString>
#include <memory>

class TDataSet;
class TField;

// A filter expression of TDataSet compiled against its fields: each comparison knows at
// compile time whether it compares numbers, date-times or text, so testing a row reads the
// typed columns directly. See TDataSet::SetFilter for the language.
class TFilterExpression
{
public:
    // Raises EDatabaseError naming what is wrong and the expression.
    TFilterExpression(const QString &text, const TDataSet &dataSet);
    ~TFilterExpression();
    TFilterExpression(const TFilterExpression &) = delete;
    TFilterExpression &operator=(const TFilterExpression &) = delete;

    bool Matches(int physical) const;

    // The compiled tree, opaque outside the implementation.
    struct TNode;

private:
    enum class TTruth : unsigned char;
    static TTruth Evaluate(const TNode &node, int physical);
    static const QString &OperandText(const TField *field, const QString &constant, int physical, QString &buffer);

    std::unique_ptr<TNode> m_root;
};
