#include "OlderInterfaces/GTIImport.h"

int64_t GTIImport::OnFileImportTIImport(bool)
{
    return -1;
}
