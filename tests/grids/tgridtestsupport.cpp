/*
 * Swaps this session's rights in as current and restores the previous ones on destruction.
 */
#include "grids/tgridtestsupport.h"

TGridSession::TGridSession() : m_previousRights(TRightsCheck::SetCurrent(&m_rights)) {}

TGridSession::~TGridSession()
{
    TRightsCheck::SetCurrent(m_previousRights);
}
