#pragma once

#include "core/trecordset.h"

// The pick lists of table `options`, one row per list. Nothing but Count reads or changes them.
class TPickListSet : public TRecordSet
{
    Q_OBJECT

public:
    explicit TPickListSet(QObject *parent = nullptr);

    // The number of lists; opens the set first when it is not open.
    int Count();
    // Makes sure that at least `count` lists exist, appending empty ones under the keys after
    // the largest in use; never removes one.
    void SetCount(int count);

    TField *KeyFld() const { return m_key; }
    TField *LabelFld() const { return m_label; }
    TField *ListFld() const { return m_list; }

private:
    void OpenIfClosed();

    TField *m_key;
    TField *m_label;
    TField *m_list;
};
