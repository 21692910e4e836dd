#pragma once

// The checker of numbers typed into dialogs. So far only the singleton itself.
class GNumericFormatValidator
{
public:
    GNumericFormatValidator(const GNumericFormatValidator&) = delete;
    GNumericFormatValidator& operator=(const GNumericFormatValidator&) = delete;

    // The one validator, made on first use.
    static GNumericFormatValidator* GetNumericValidator();
    static void DestroyNumericValidator();

private:
    GNumericFormatValidator() = default;
    ~GNumericFormatValidator() = default;

    static GNumericFormatValidator* s_pValidator;
};
