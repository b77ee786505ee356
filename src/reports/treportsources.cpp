/*
 * Keeps the data sets in the order added, so a data set's name is its index with "d" before it.
 * Variables are kept as name-value pairs and searched in order without letter case.
 */
#include "reports/treportsources.h"

QString TReportSources::AddDataSet(const TReportData *data)
{
    m_dataSets.append(data);
    return QStringLiteral("d%1").arg(m_dataSets.size() - 1);
}

const TReportData *TReportSources::DataSet(const QString &name) const
{
    // "D2" is accepted as well as "d2". A lone "d", or any other first letter, answers nullptr.
    if (name.size() < 2 || name.at(0).toLower() != QLatin1Char('d'))
        return nullptr;
    bool ok = false;
    // Example: "d2" with three data sets gives index 2. "d+2" parses, but its text differs from
    // "2", and "d3" is out of range, so both answer nullptr.
    const int index = name.mid(1).toInt(&ok);
    // "d01" is not a name the report ever hands out.
    if (!ok || index < 0 || index >= m_dataSets.size() || QString::number(index) != name.mid(1))
        return nullptr;
    return m_dataSets.at(index);
}

QStringList TReportSources::DataSetNames() const
{
    QStringList names;
    for (int i = 0; i < m_dataSets.size(); ++i)
        names.append(QStringLiteral("d%1").arg(i));
    return names;
}

void TReportSources::AddVariable(const QString &name, const QString &value)
{
    if (name.isEmpty())
        return;
    m_variables.append({name, value.isEmpty() ? QStringLiteral(" ") : value});
}

bool TReportSources::HasVariable(const QString &name) const
{
    return VariableIndex(name) >= 0;
}

QString TReportSources::Variable(const QString &name) const
{
    const int index = VariableIndex(name);
    return index < 0 ? QString() : m_variables.at(index).second;
}

QString TReportSources::UserField(const QString &name) const
{
    const int index = VariableIndex(name);
    // An unknown field answers its own name, whereas Variable answers an empty string.
    return index < 0 ? name : m_variables.at(index).second;
}

int TReportSources::VariableIndex(const QString &name) const
{
    // Linear search where the first match wins, so a later duplicate name is never read.
    for (int i = 0; i < m_variables.size(); ++i) {
        if (m_variables.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
