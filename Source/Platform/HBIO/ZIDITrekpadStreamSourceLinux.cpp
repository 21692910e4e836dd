// The platform half of the stream source: the sheet shown while a new Bluetooth link is made.
#include "Handheld/ZIDITrekpadStreamSource.h"
#include "Platform/UI/QBXModalProgressView.h"

int64_t ZIDITrekpadStreamSource::OSOpenUnderConnectingSheet(const cppstring& sMessage,
                                                            const std::function<int64_t()>& open)
{
    QBXModalProgressView sheet(sMessage, cppstring(), 1.0, nullptr, nullptr);
    sheet.PresentModally(nullptr);
    const int64_t nResult = open();
    sheet.Dismiss();
    return nResult;
}
