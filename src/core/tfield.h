#pragma once

#include "core/ttextcolumn.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

class TDataSet;

// Column kinds of declared fields.
enum class TFieldKind { Integer, String, FixedString, Float, DateTime, Boolean, Memo, Blob };

// Where a field's values come from: the rows (data), the data set's CalcFields (calculated), or
// another data set through a key (lookup).
enum class TFieldRole { Data, Calculated, Lookup };

// One column of a TDataSet. A field is created and owned by its data set (TDataSet::AddField
// and friends) and keeps its values itself, one typed vector per column, so that loading,
// filtering and sorting never touch a QVariant per cell.
//
// The typed readers and writers work on the data set's current row. A NULL reads as 0, empty
// text, a null QDateTime or false; AsVariant keeps it as a null QVariant. Writers need the data
// set in edit or insert state; setting an empty text to a non-text field stores NULL, and a text
// the kind cannot take raises EConvertError. Text is never cut to Size: Size is the maximum
// length offered by input controls.
class TField
{
public:
    TField(const TField &) = delete;
    TField &operator=(const TField &) = delete;

    TDataSet *DataSet() const { return m_dataSet; }
    // Position in the data set's field list.
    int Index() const { return m_index; }
    const QString &FieldName() const { return m_name; }
    TFieldKind Kind() const { return m_kind; }
    TFieldRole Role() const { return m_role; }
    bool IsCalculated() const { return m_role == TFieldRole::Calculated; }
    bool IsLookup() const { return m_role == TFieldRole::Lookup; }
    bool IsText() const;
    bool IsNumeric() const;

    // The grid header; a "|" splits it into a two-level header. Empty means the field name.
    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption) { m_caption = caption; }
    QString DisplayLabel() const { return m_caption.isEmpty() ? m_name : m_caption; }
    // Maximum length of text; 0 for the other kinds.
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // Post refuses a row whose required field is NULL or empty text.
    bool Required() const { return m_required; }
    void SetRequired(bool required) { m_required = required; }
    // Refuses writes through the typed writers; loading and calculation still fill it.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Whether an operator may change the value: not read-only and not calculated.
    bool CanModify() const { return !m_readOnly && m_role != TFieldRole::Calculated; }
    // Column width the grids start with, in pixels.
    int DisplayWidth() const { return m_displayWidth; }
    void SetDisplayWidth(int width) { m_displayWidth = width; }
    // A TDisplayFormat format: "0.00", "#,##0.00", "0.00;(0.00)", "yyyy-mm-dd hh:nn". Empty: the
    // default text (dates without a time part show only the date).
    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &format) { m_displayFormat = format; }

    // Lookup fields: the key field of this data set, the set looked into, its key and result.
    TField *KeyField() const { return m_keyField; }
    TDataSet *LookupDataSet() const { return m_lookupSet; }
    TField *LookupKeyField() const { return m_lookupKey; }
    TField *LookupResultField() const { return m_lookupResult; }

    // The current row.
    bool IsNull() const;
    int AsInteger() const;
    double AsFloat() const;
    QString AsString() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    QVariant AsVariant() const;
    // The text a grid shows: DisplayFormat applied.
    QString DisplayText() const;

    void SetAsInteger(int value);
    void SetAsFloat(double value);
    // Converts for the kind; for a lookup field, finds the text among the lookup results and
    // sets the key field.
    void SetAsString(const QString &value);
    void SetAsDateTime(const QDateTime &value);
    void SetAsBoolean(bool value);
    void SetAsBytes(const QByteArray &value);
    // A null QVariant stores NULL; other values are converted for the kind.
    void SetAsVariant(const QVariant &value);
    void Clear();

    // Any visible row (0 .. RecordCount-1) without moving the current row, for grids.
    QVariant ValueAt(int row) const;
    QString AsStringAt(int row) const;
    QString DisplayTextAt(int row) const;

    // The stored form of date-times: a count of milliseconds that ignores time zones, so that
    // values compare and sort as plain numbers.
    static qint64 DateTimeToStored(const QDateTime &value);
    static QDateTime StoredToDateTime(qint64 stored);
    // "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss[.zzz]" (also with "T").
    static bool ParseDateTime(QStringView text, qint64 &stored);

private:
    friend class TDataSet;
    friend class TFilterExpression;
    friend class TSortOrder;

    TField(TDataSet *dataSet, int index, TFieldKind kind, TFieldRole role, const QString &name);

    // Physical-row access for the engine; lookups resolve through their key.
    bool NullAt(int physical) const;
    double NumberAt(int physical) const;
    qint64 IntAt(int physical) const;
    QString TextAt(int physical) const;
    // The text of a text field without a copy; only for data and calculated text fields.
    const QString &StoredText(int physical) const { return m_texts.At(size_t(physical)); }
    QVariant VariantAt(int physical) const;
    QString DisplayTextOf(int physical) const;
    const TField *ResolveLookup(int physical, int &lookupRow) const;
    const TField *CurrentSource(int &row) const;
    double CurrentNumber() const;

    // Storage, used by data and calculated fields.
    void AppendNull();
    void AppendLoaded(const QVariant &value);
    void Reserve(size_t rows);
    void ClearRows();
    void Store(int physical, const QVariant &value);
    void StoreNull(int physical);
    QVariant Converted(const QVariant &value) const;
    void Write(const QVariant &value);

    TDataSet *m_dataSet;
    int m_index;
    TFieldKind m_kind;
    TFieldRole m_role;
    QString m_name;
    QString m_caption;
    int m_size = 0;
    bool m_visible = true;
    bool m_required = false;
    bool m_readOnly = false;
    int m_displayWidth = 64;
    QString m_displayFormat;

    TField *m_keyField = nullptr;
    TDataSet *m_lookupSet = nullptr;
    TField *m_lookupKey = nullptr;
    TField *m_lookupResult = nullptr;
    mutable QHash<QString, int> m_lookupRows;
    mutable quint64 m_lookupVersion = ~quint64(0);

    // One of these holds the values, by kind: integers, booleans and date-times as numbers.
    std::vector<qint64> m_ints;
    std::vector<double> m_floats;
    TTextColumn m_texts;
    std::vector<QByteArray> m_blobs;
    std::vector<bool> m_nulls;
};
