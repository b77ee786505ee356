#pragma once

#include "core/tqueryset.h"

// The receipt types, kept in materialsintype by whoever runs the database; the program adds none.
class TMintypeSet : public TQuerySet
{
    Q_OBJECT

public:
    explicit TMintypeSet(QObject *parent = nullptr);

    // Reads every type again.
    void OpenTypes();

    TField *IdFld() const { return m_id; }
    TField *NameFld() const { return m_name; }

private:
    TField *m_id;
    TField *m_name;
};
