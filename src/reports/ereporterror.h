#pragma once

#include "core/eerror.h"

// A template that cannot be read or printed: broken bytes, a newer format, a text naming a data
// set, field or variable the printing screen does not hand over. The text is for the operator.
class EReportError : public EError
{
public:
    using EError::EError;
};
