#pragma once

class QBXDictionary;

// Something the data server asks to describe itself; each description is new and owned by the caller.
class QBXPropertyProvider
{
public:
    QBXPropertyProvider() = default;
    virtual ~QBXPropertyProvider();

    virtual QBXDictionary* BriefDescription() = 0;
    virtual QBXDictionary* DetailedDescription() = 0;
};
