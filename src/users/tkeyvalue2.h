#pragma once

#include "core/trecordset.h"

#include <QList>
#include <QPair>

// Settings that survive a restart, one `keyvalue` row per numeric key with one column per value
// type. The whole table is read on the first access and kept; a key asked for that has no row
// gets one, so every read answers a value (0, empty text or false before anything was stored).
// Instances share the table, not their rows: another instance's writes show here only after
// this one is closed and opened again. A rollback of the transaction a write ran in makes the
// instance read the table again.
class TKeyValue2 : public TRecordSet
{
    Q_OBJECT

public:
    // The keys in use outside the caption keys.
    static constexpr int FeedbackPromptKey = 0;
    static constexpr int DailyTipPromptKey = 1;
    static constexpr int GetStartPromptKey = 2;
    static constexpr int ProductSearchFieldKey = 101;
    static constexpr int MaterialSearchFieldKey = 102;

    explicit TKeyValue2(QObject *parent = nullptr);

    // Positions on the key's row, creating it when it is missing.
    void LocateKey(int key);

    int GetInt(int key);
    QString GetStr(int key);
    bool GetBool(int key);

    // Each setter writes all four value columns: the value in its own column, the others
    // cleared, and Vbool true for the integer and text setters.
    void SetInt(int key, int value);
    void SetStr(int key, const QString &text);
    void SetBool(int key, bool value);
    // SetStr for every pair, in order, in one transaction: all are stored or none.
    void SetStrs(const QList<QPair<int, QString>> &texts);

    bool FeedbackPrompt() { return GetBool(FeedbackPromptKey); }
    void SetFeedbackPrompt(bool value) { SetBool(FeedbackPromptKey, value); }
    bool DailyTipPrompt() { return GetBool(DailyTipPromptKey); }
    void SetDailyTipPrompt(bool value) { SetBool(DailyTipPromptKey, value); }
    bool GetStartPrompt() { return GetBool(GetStartPromptKey); }
    void SetGetStartPrompt(bool value) { SetBool(GetStartPromptKey, value); }

    TField *KeyIdFld() const { return m_keyId; }
    TField *VintFld() const { return m_vint; }
    TField *VstrFld() const { return m_vstr; }
    TField *VfloatFld() const { return m_vfloat; }
    TField *VboolFld() const { return m_vbool; }

private:
    bool OpenAndFind(int key);
    void StoreValues(int key, const QString &vstr, int vint, double vfloat, bool vbool);
    void FollowRollback();

    TField *m_keyId;
    TField *m_vint;
    TField *m_vstr;
    TField *m_vfloat;
    TField *m_vbool;
};
