#pragma once

#include "Base/QBXTypes.h"

// A date-and-time layout named by short keys ("date_s", "time24_s", "sec_f3", ...) mixed with other
// text, so that the core never spells a platform pattern itself.
class QBXDateFormat
{
public:
    explicit QBXDateFormat(const cppstring& sFormat);
    QBXDateFormat(const QBXDateFormat&) = default;
    QBXDateFormat& operator=(const QBXDateFormat&) = default;
    virtual ~QBXDateFormat();

    // The format with every key replaced by its Unicode date pattern; other text passes through.
    virtual cppstring OSGetLocaleFormat() const;
    // The current time written in the format.
    virtual cppstring GetUserDisplayableExample() const;

    const cppstring& GetFormat() const { return m_sFormat; }

private:
    cppstring m_sFormat;
};
