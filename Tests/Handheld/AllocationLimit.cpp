// This executable's operators new and delete, which refuse what an allocation limit does not allow.
#include "Support/StAllocationLimitOperators.h"
