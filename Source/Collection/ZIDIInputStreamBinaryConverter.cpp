/*
 * Turns the raw fields of a binary record into numbers, with one converter class for each field
 * layout. MakeInputStreamBinaryConverter picks the class for a probe type, and its GetValueFromPtr
 * then reads SizeInBytes bytes from the pointer it is given, without any length check. A value of
 * NaN means that the field holds no reading.
 */
#include "Collection/ZIDIInputStreamBinaryConverter.h"

#include "Base/GUtils.h"

#include <cmath>

double ZIDIInputStreamBinaryConverterFourBytesToTime::GetValueFromPtr(const unsigned char* pField)
{
    // The cast to a signed type comes first, so 0xFFFFFFFF gives -0.0001 and not a huge time.
    return static_cast<double>(static_cast<int32_t>(DoubleWord(pField))) / 10000.0;
}

double ZIDIInputStreamBinaryConverterTwoBytesToVoltage::GetValueFromPtr(const unsigned char* pField)
{
    // The low four bits are dropped: 0xFFF0 gives 4095, and 4095 times the factor is 5 V.
    return static_cast<double>(Word(pField) >> 4) * 0.001221001221001221;
}

double ZIDIInputStreamBinaryConverterTwoBytesTo10Voltage::GetValueFromPtr(const unsigned char* pField)
{
    // Count 0 gives -10 V and count 4095 gives 20 - 10 = 10 V.
    return static_cast<double>(Word(pField) >> 4) * 0.004884004884004884 - 10.0;
}

double ZIDIInputStreamBinaryConverterTwoBytesToMeters::GetValueFromPtr(const unsigned char* pField)
{
    return static_cast<double>(Word(pField));
}

double ZIDIInputStreamBinaryConverterFourBytesToPhotogate::GetValueFromPtr(const unsigned char* pField)
{
    const uint32_t nCount = DoubleWord(pField);
    if (!m_bSecondaryConversion)
        return static_cast<double>(nCount);
    // Tested before scaling, since all ones would otherwise pass as about 1718 seconds.
    if (nCount == 0xFFFFFFFFu)
        return std::nan("");
    return static_cast<double>(nCount) * 0.0000004;
}

double ZIDIInputStreamBinaryConverterFourBytesToUnsignedCount::GetValueFromPtr(const unsigned char* pField)
{
    return static_cast<double>(DoubleWord(pField));
}

double ZIDIInputStreamBinaryConverterFourBytesToSignedCount::GetValueFromPtr(const unsigned char* pField)
{
    return static_cast<double>(static_cast<int32_t>(DoubleWord(pField)));
}

double ZIDIInputStreamBinaryConverterUndersample::GetValueFromPtr(const unsigned char* pField)
{
    if (++m_nCount >= m_nN)
        m_nCount = 0;
    const double fValue = m_pWrapped->GetValueFromPtr(pField);
    // The limits themselves are valid readings: 20 and 60000 pass, 19 and 60001 become NaN.
    return fValue > 60000 || fValue < 20 ? std::nan("") : fValue;
}

ZIDIInputStreamBinaryConverter* MakeInputStreamBinaryConverter(EProbeType eProbeType)
{
    switch (eProbeType)
    {
    case kProbeTypeTime:
        return new ZIDIInputStreamBinaryConverterFourBytesToTime();
    case kProbeTypeAnalog5V:
    case kProbeTypeHeatPulser:
    case kProbeTypeAnalogOut:
        // Three probe types share this layout, so the converter is told which one it stands for
        // and ProbeType answers that.
        return new ZIDIInputStreamBinaryConverterTwoBytesToVoltage(eProbeType);
    case kProbeTypeAnalog10V:
        return new ZIDIInputStreamBinaryConverterTwoBytesTo10Voltage();
    case kProbeTypeMD:
        return new ZIDIInputStreamBinaryConverterTwoBytesToMeters();
    case kProbeTypePhotogate:
        return new ZIDIInputStreamBinaryConverterFourBytesToPhotogate();
    case kProbeTypeDigitalCount:
        return new ZIDIInputStreamBinaryConverterFourBytesToUnsignedCount();
    case kProbeTypeRotary:
        return new ZIDIInputStreamBinaryConverterFourBytesToSignedCount();
    default:
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No converter for the probe type");
        return nullptr;
    }
}
