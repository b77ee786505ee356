#pragma once

#include "core/tdeleidset.h"

// The upgrade scripts of the `upgrade` table, edited in memory and written by SaveRows in one
// transaction; a row that cannot be written is shown by its label.
class TUpgradeSet : public TDeleIdSet
{
    Q_OBJECT

public:
    explicit TUpgradeSet(QObject *parent = nullptr);

    // Loads every script.
    void OpenAll();
    // A new row with the label and an empty script, made the current row.
    void AddVersion(const QString &version);
    // Changes the label of the current row.
    void RenameVersion(const QString &version);
    // Writes the script into the current row.
    void SetScript(const QString &script);
    TField *VersionFld() const { return m_version; }
    TField *SqlTextFld() const { return m_sqlText; }

protected:
    int DeleteStored(int id) override;
    int UpdateStored(int id) override;
    int InsertNew(int id) override;
    QString ChangedMeanwhile() const override;
    QString NotInserted() const override;

private:
    TField *m_version;
    TField *m_sqlText;
};
