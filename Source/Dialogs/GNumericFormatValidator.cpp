/*
 * Creates the single validator on first request and deletes it on demand; a request after that
 * makes a new one.
 */
#include "Dialogs/GNumericFormatValidator.h"

GNumericFormatValidator* GNumericFormatValidator::s_pValidator = nullptr;

GNumericFormatValidator* GNumericFormatValidator::GetNumericValidator()
{
    if (s_pValidator == nullptr)
        s_pValidator = new GNumericFormatValidator();
    return s_pValidator;
}

void GNumericFormatValidator::DestroyNumericValidator()
{
    delete s_pValidator;
    s_pValidator = nullptr;
}
