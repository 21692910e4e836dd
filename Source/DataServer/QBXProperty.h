#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>

// The base of the property tree, the data server's typed model of what it publishes as JSON. So far the
// kinds and the reading of values; writing JSON comes with the data server.
class QBXProperty
{
public:
    enum EType : int32_t
    {
        kTypeValue = 1,
        kTypeArray = 2,
        kTypeDictionary = 3,
        kTypeRealArray = 4,
        kTypeData = 5,
    };
    enum ENumericType : int32_t
    {
        kNumericText = 0,
        kNumericBool = 1,
        kNumericInt = 2,
        kNumericUInt = 3,
        kNumericReal = 4,
        kNumericNull = 5,
    };

    QBXProperty() = default;
    virtual ~QBXProperty();
    QBXProperty(const QBXProperty&) = delete;
    QBXProperty& operator=(const QBXProperty&) = delete;

    virtual EType GetType() const = 0;
    // Of a value; 0 for the other kinds.
    virtual ENumericType GetNumericType() const { return kNumericText; }
    virtual bool IsNumber() const { return false; }
    virtual cppstring GetString() const { return cppstring(); }
    virtual bool GetBool() const { return false; }
    virtual uint32_t GetUInt() const { return 0; }
    virtual double GetDouble() const { return 0.0; }
};
