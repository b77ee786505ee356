#pragma once

#include "core/trecordset.h"

// The report templates of one report group (the screen that prints them), by title.
class TRepSet : public TRecordSet
{
    Q_OBJECT

public:
    explicit TRepSet(QObject *parent = nullptr);

    void OpenGroup(int groupId);

    TField *IdField() const { return m_id; }
    TField *TitleField() const { return m_title; }

private:
    TField *m_id;
    TField *m_title;
};
