#pragma once

#include "Base/QBXTypes.h"

// The record of the one-line entry dialog: its window title, and the text it starts with and gives back.
struct SSimpleEdit
{
    cppstring m_sTitle;
    cppstring m_sText;
};
