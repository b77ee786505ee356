/*
 * Creates a new company record, settings store and pick-list set, and points the process-wide
 * globals at them for as long as the scope lives.
 */
#include "users/tsettingsscope.h"

#include "core/tglobals.h"
#include "users/tcompany.h"
#include "users/tkeyvalue2.h"
#include "users/tpicklistset.h"

TSettingsScope::TSettingsScope()
    : m_company(std::make_unique<TCompany>()), m_settings(std::make_unique<TKeyValue2>()),
      m_pickLists(std::make_unique<TPickListSet>())
{
    CurrentCompany = m_company.get();
    Settings = m_settings.get();
    PickLists = m_pickLists.get();
    ProductSearchField = -1;
    MaterialSearchField = -1;
}

TSettingsScope::~TSettingsScope()
{
    // The destructor body runs before the members are destroyed, so the globals are cleared while
    // the objects still exist.
    CurrentCompany = nullptr;
    Settings = nullptr;
    PickLists = nullptr;
}
