#pragma once

#include "Base/QBXTypes.h"

// One name of a function or constant as stored in files (English) and as shown to the user.
struct TranslationPair
{
    cppstring m_sEnglishName;
    cppstring m_sLocalName;
};
