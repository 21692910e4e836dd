#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Objects/GStdObject.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

class GDataSource;

// The base of every named piece of data in the data world: columns and function models. It carries
// what graphs, tables, meters and dialogs show of an object (names, colour, precision, the source that
// computes it, its latest value) and writes and reads these as tags inside its class's element.
class GQBXData : public GStdObject
{
public:
    GQBXData(EStdObjectType eType, GStdObject* pParent);
    ~GQBXData() override;

    // -- Document tags (the named-object tags); the derived class opens and closes its element.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;

    // -- Slots of the named-object family.
    // Copies the named-data settings of another GQBXData (not the live value).
    virtual void Copy(GStdObject* pOther);
    // Removes the object's data; nothing here.
    virtual void DeleteData();
    virtual cppstring GetInfoString();
    // True when the precision changed.
    virtual bool SetPrecision(int32_t nPrecision);
    // --

    // The name without separators and double quotes (the blank name when nothing is left). With
    // bAnnounce a change is broadcast and sent to the application object as message 91.
    void SetName(const cppstring& sName, bool bAnnounce);
    void SetShortName(const cppstring& sShortName);
    const cppstring& GetName() const { return m_sName; }
    const cppstring& GetShortName() const { return m_sShortName; }
    // The data set's name when the parent is a data set, else empty.
    cppstring GetParentName() const;
    // Data-set name, separator, name; the separator stands even without a data-set name.
    cppstring GetFullName() const;
    cppstring GetFullNameWithSpaces() const;

    GDataSource* GetDataSourcePtr() const;
    EStdObjectType GetDataSourceType() const;

    // A finite value that differs from the live value becomes it; NaN and infinities are ignored.
    void SetLiveDataValue(double fValue)
    {
        if (!std::isfinite(fValue))
            return;
        if (fValue != m_fLiveValue || !std::isfinite(m_fLiveValue))
        {
            m_fLiveValue = fValue;
            m_bLiveReadoutStale = true;
        }
    }
    // No live value now: the readout shows none.
    void ClearLiveDataValue()
    {
        if (std::isnan(m_fLiveValue))
            return;
        m_fLiveValue = std::numeric_limits<double>::quiet_NaN();
        m_bLiveReadoutStale = true;
    }
    // Follows a renumbered data source.
    void ChangeOldIDToNewID(const SStdIDPair* pPair);

    int32_t GetPrecision() const { return m_nPrecision; }
    bool IsPrecisionDecimal() const { return m_bPrecisionIsDecimal; }
    bool IsAutomaticDecimal() const { return m_bAutomaticDecimal; }

    // -- Fields, in the order of the named-object settings.
    cppstring m_sName;
    SColor m_Color;
    uint64_t m_nDataSourceID = 0;
    cppstring m_sShortName;
    bool m_bThickLines = false;
    // Decimal places with m_bPrecisionIsDecimal, else significant figures.
    int32_t m_nPrecision = 0;
    bool m_bPrecisionIsDecimal = true;
    // Raise the places to fit new values; only with decimal places (kept so by reading and copying).
    bool m_bAutomaticDecimal = true;
    double m_fLiveValue;
    // Something the live readout shows may have changed; the readout texts are rebuilt on request.
    bool m_bLiveReadoutStale = false;
    // --
};
