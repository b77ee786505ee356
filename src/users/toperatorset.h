#pragma once

#include "core/trecordset.h"

#include <QStringList>
#include <optional>

// Every operator but "sa", read once when the set is made. Each change is written to the
// database and then mirrored into the loaded rows, so the operator list never re-reads the
// table, and a rollback of the transaction a change ran in makes it read the table again.
// Passwords are stored as hashes.
class TOperatorSet : public TRecordSet
{
    Q_OBJECT

public:
    explicit TOperatorSet(QObject *parent = nullptr);

    TField *UserIdField() const { return m_userId; }
    TField *PasswdField() const { return m_passwd; }
    TField *NameField() const { return m_name; }
    TField *ContactField() const { return m_contact; }
    TField *NoteField() const { return m_note; }
    TField *RightsField() const { return m_rights; }

    // The login names in the order the database returned them.
    QStringList LoginIds() const;

    // A database error (a login name already taken...) propagates and no row is added.
    void AddOperator(const QString &loginId, const QString &password, const QString &rights, const QString &note,
                     const QString &contact, const QString &name);
    // Without a password the stored one stays as it is; the login name never changes. Raises
    // EError when the write fails or the operator is no longer in the table.
    void UpdateOperator(const QString &loginId, const std::optional<QString> &password, const QString &rights,
                        const QString &note, const QString &contact, const QString &name);
    void DeleteOperator(const QString &loginId);

private:
    // The values of the row being edited or appended, then Post; without a hash the stored
    // password stays.
    void PostValues(const std::optional<QString> &hash, const QString &rights, const QString &note,
                    const QString &contact, const QString &name);
    void FollowRollback();

    TField *m_userId;
    TField *m_passwd;
    TField *m_name;
    TField *m_contact;
    TField *m_note;
    TField *m_rights;
};
