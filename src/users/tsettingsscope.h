#pragma once

#include <memory>

class TCompany;
class TKeyValue2;
class TPickListSet;

// The process-wide company record, settings and pick lists, new and empty, installed for the
// lifetime of this object and removed again.
// The start-up holds one for the whole run; tests hold one per test. Needs `Database` only
// when the objects are used.
class TSettingsScope
{
public:
    TSettingsScope();
    ~TSettingsScope();
    TSettingsScope(const TSettingsScope &) = delete;
    TSettingsScope &operator=(const TSettingsScope &) = delete;

private:
    std::unique_ptr<TCompany> m_company;
    std::unique_ptr<TKeyValue2> m_settings;
    std::unique_ptr<TPickListSet> m_pickLists;
};
