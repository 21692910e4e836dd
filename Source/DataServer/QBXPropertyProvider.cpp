/*
 * Defines the provider's destructor out of line, with default behaviour.
 */
#include "DataServer/QBXPropertyProvider.h"

QBXPropertyProvider::~QBXPropertyProvider() = default;
