/*
 * Turns a column description into plain text lines and back. No line names its field, so position
 * alone ties the two together, and a field added, dropped or moved in one operator needs the same
 * change in the other. Reading goes through a small helper that fetches one line per field and
 * remembers when the text has run out.
 */
#include "Acquisition/SRemoteColumnInfo.h"

#include "Base/GTextUtils.h"

#include <limits>

namespace
{
// An int prints as 1 or 0 even on a stream set to boolalpha, which would write a bool as a word
// that the reader's number parse doesn't take for 1.
int Bit(bool b)
{
    return b ? 1 : 0;
}

// Reads the description's lines in order; once one is missing the rest keep their values.
class SLineReader
{
public:
    explicit SLineReader(std::wistream& in) : m_In(in) {}

    // The local keeps the field untouched unless a line was read; an empty line counts as read and
    // clears the text.
    void Text(cppstring* pText)
    {
        cppstring sLine;
        if (Next(&sLine))
            *pText = sLine;
    }
    // A template because the fields differ in type: int32_t for the precision, uint64_t for the
    // display interval.
    template <typename TInteger> void Integer(TInteger* pValue)
    {
        cppstring sLine;
        if (Next(&sLine))
            *pValue = static_cast<TInteger>(GTextUtils::CPPStringToLong(sLine));
    }
    // A line that is no number ("nan" as the writer puts it, or a device's garbage) is none, never 0.
    void Real(double* pValue)
    {
        cppstring sLine;
        double fValue = 0.0;
        if (Next(&sLine))
            *pValue = GTextUtils::IsStringRealNumber(sLine, &fValue)
                          ? fValue
                          : std::numeric_limits<double>::quiet_NaN();
    }
    // A line that is present overwrites the default, so "0" clears m_bDecimalPlaces, which starts
    // out true.
    void Flag(bool* pValue)
    {
        cppstring sLine;
        if (Next(&sLine))
            *pValue = GTextUtils::CPPStringToLong(sLine) == 1;
    }

private:
    // With a text of 10 lines, the tenth fills m_bDecimalPlaces, the eleventh call fails, and
    // m_nPrecision and all later fields keep their values.
    bool Next(cppstring* pLine)
    {
        if (m_bEnded)
            return false;
        if (GTextUtils::OSGetLine(&m_In, pLine))
            return true;
        m_bEnded = true;
        // Lets the caller see the shortfall by testing the stream after the read.
        m_In.setstate(std::ios_base::failbit);
        return false;
    }

    std::wistream& m_In;
    bool m_bEnded = false;
};
} // namespace

std::wostream& operator<<(std::wostream& out, const SRemoteColumnInfo& info)
{
    // Reals follow the stream's precision: at the default of 6 digits, 0.123456789 is stored as
    // 0.123457.
    out << info.m_sName << L"\n"
        << info.m_sShortName << L"\n"
        << info.m_sUnits << L"\n"
        << info.m_sFormula << L"\n"
        << info.m_nCalibrationKind << L"\n"
        << info.m_fOffset << L"\n"
        << info.m_fSlope << L"\n"
        << info.m_fK2 << L"\n"
        << info.m_fK3 << L"\n"
        << Bit(info.m_bDecimalPlaces) << L"\n"
        << info.m_nPrecision << L"\n"
        << Bit(info.m_bAutoDecimal) << L"\n"
        << Bit(info.m_bForceScientific) << L"\n"
        << info.m_nDisplayInterval << L"\n"
        << Bit(info.m_bDisplayIntervalAuto) << L"\n"
        << Bit(info.m_bTime) << L"\n"
        << Bit(info.m_bBase) << L"\n"
        << Bit(info.m_bGraph) << L"\n"
        << Bit(info.m_bFlag) << L"\n"
        << Bit(info.m_bZero) << L"\n"
        << Bit(info.m_bCalculated) << L"\n"
        << Bit(info.m_bZeroAtTimeZero) << L"\n"
        << info.m_fZeroOffset << L"\n"
        << info.m_nGeoRole << L"\n";
    for (bool bSpare : info.m_bSpare)
        out << Bit(bSpare) << L"\n";
    return out;
}

std::wistream& operator>>(std::wistream& in, SRemoteColumnInfo& info)
{
    SLineReader reader(in);
    reader.Text(&info.m_sName);
    reader.Text(&info.m_sShortName);
    reader.Text(&info.m_sUnits);
    reader.Text(&info.m_sFormula);
    reader.Integer(&info.m_nCalibrationKind);
    reader.Real(&info.m_fOffset);
    reader.Real(&info.m_fSlope);
    reader.Real(&info.m_fK2);
    reader.Real(&info.m_fK3);
    reader.Flag(&info.m_bDecimalPlaces);
    reader.Integer(&info.m_nPrecision);
    reader.Flag(&info.m_bAutoDecimal);
    reader.Flag(&info.m_bForceScientific);
    reader.Integer(&info.m_nDisplayInterval);
    reader.Flag(&info.m_bDisplayIntervalAuto);
    reader.Flag(&info.m_bTime);
    reader.Flag(&info.m_bBase);
    reader.Flag(&info.m_bGraph);
    reader.Flag(&info.m_bFlag);
    reader.Flag(&info.m_bZero);
    reader.Flag(&info.m_bCalculated);
    reader.Flag(&info.m_bZeroAtTimeZero);
    reader.Real(&info.m_fZeroOffset);
    reader.Integer(&info.m_nGeoRole);
    // The spare lines must be consumed too, or a description following in the same stream would
    // start nine lines early.
    for (bool& bSpare : info.m_bSpare)
        reader.Flag(&bSpare);
    return in;
}
