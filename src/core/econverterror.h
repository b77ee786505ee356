#pragma once

#include "core/eerror.h"

// A typed value that cannot be converted (a port that is not a number, "12a" as an integer).
class EConvertError : public EError
{
public:
    using EError::EError;
};
