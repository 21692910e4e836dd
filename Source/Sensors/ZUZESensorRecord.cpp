/*
 * Builds a sensor record whose two column names start from resource strings, not blanks.
 */
#include "Sensors/ZUZESensorRecord.h"

#include "Base/QBXResourceStrings.h"

ZUZESensorRecord::ZUZESensorRecord()
    : ColumnName(QBXResourceStrings::StringValueForKey(L"IDSX_DATA")),
      DefaultColumnShortName(QBXResourceStrings::StringValueForKey(L"IDSX_SHORT_DATA"))
{
}
